/*
 * Describes the grids sg_0 to sg_34 as data: size, fixed rows, widths, captions, merged cells and
 * cell rules. Small helpers make single rules, osnovna gives the shared starting set, and a
 * builder per grid, or per family of like grids, adds its own. napravi lines the descriptions up
 * so that the index is the grid number; opisiGridova builds them once and opisGrida picks one.
 * Other code addresses the cells by column and row, so an inserted row or column changes what
 * those addresses mean. The last functions give the option lists and the rate captions.
 */
#include "forms/income/doh_2024/doh_2024_tablice.h"

#include <initializer_list>

#include "forms/income/doh_2024/doh_osnovice_godine.h"

namespace veltrano::doh {
namespace {

using E = CellEditor;
using A = CellAlign;

// Without a length, fromUtf16 reads up to the closing zero, so the text must end with one, as the
// literals here do.
QString S(const char16_t* t) {
    return QString::fromUtf16(t);
}
// Two caption lines joined by LF CR.
QString S2(const char16_t* a, const char16_t* b) {
    return S(a) + kLfCr + S(b);
}

// Takes two corners, column before row, both inside the range: Z(2, 3, 2, 8) is six cells of
// column 2. The spojevi lists of the builders look alike but hold a corner, a width and a height:
// {0, 9, 4, 1} joins columns 0 to 3 of row 9.
CellRange Z(int c1, int r1, int c2, int r2) {
    return {c1, r1, c2, r2};
}
CellRange C(int c, int r) {
    return CellRange::cell(c, r);
}

// The rule kinds of the grids' tables.
CellRule uredi(CellRange r, E editor, int duljina = 0) {
    // A length of 0 sets no maxLength. Amounts go right, dates and digits go to the centre, and
    // other editors leave the alignment to the rest of the grid's rules.
    CellRule p{.range = r, .canEdit = true, .editor = editor};
    if (duljina > 0) p.maxLength = duljina;
    if (editor == E::Float) p.align = A::Right;
    if (editor == E::Date || editor == E::Digits) p.align = A::Center;
    return p;
}
CellRule tekst(CellRange r, int duljina = 0) {
    return uredi(r, E::Plain, duljina);
}
CellRule iznos(CellRange r) {
    return uredi(r, E::Float);
}
CellRule datum(CellRange r) {
    return uredi(r, E::Date);
}
CellRule znamenke(CellRange r, int duljina) {
    return uredi(r, E::Digits, duljina);
}
CellRule popis(CellRange r, const QStringList& stavke, int duljina = 0) {
    // List cells are centred by default; a grid that wants them left adds a poravnaj after this
    // rule, as sg_33 does for the kind of person.
    CellRule p{.range = r, .canEdit = true, .editor = E::List, .items = stavke, .align = A::Center};
    if (duljina > 0) p.maxLength = duljina;
    return p;
}
// Shown with "%.2n", right-aligned.
CellRule prikaz(CellRange r) {
    // Sets how a value looks, not whether it can be edited. Amount cells that take entries
    // therefore appear in two rules, one from iznos and one from prikaz, and both ranges have to
    // be changed together.
    return {.range = r, .align = A::Right, .displayFormat = QStringLiteral("%.2n")};
}
CellRule zakljucaj(CellRange r) {
    // Locks cells that a wider rule may have opened, so it stands behind the editing rules in the
    // builders.
    return {.range = r, .canEdit = false};
}
CellRule podebljaj(CellRange r) {
    return {.range = r, .bold = true};
}
CellRule plavo(CellRange r) {
    return {.range = r, .background = kSvijetloPlava};
}
CellRule srebrno(CellRange r) {
    return {.range = r, .background = kSrebrna};
}
CellRule poravnaj(CellRange r, A a) {
    return {.range = r, .align = a};
}

const QStringList& daNe() {
    static const QStringList l{QStringLiteral("DA"), QStringLiteral("NE")};
    return l;
}

// An end index of 1,048,576, far beyond the grids described here: a range up to it covers the rest
// of a row or column whatever the grid's size, and need not change when rows are added.
constexpr int kSvi = 1 << 20;

// The rules every grid starts with: captions raised where they say so,
// header rows centred, row numbers right-aligned.
std::vector<CellRule> osnovna(int fiksnihRedaka, bool brojeviRedaka = true) {
    // The first rule covers the whole grid, and what follows narrows it. Without fixed rows the
    // centring rule is left out, as its range would end at row -1. Grids whose column 0 holds
    // captions instead of numbers pass false, so that the captions are not pushed to the right.
    std::vector<CellRule> p{{.range = Z(0, 0, kSvi, kSvi), .superscript = true}};
    if (fiksnihRedaka > 0) p.push_back(poravnaj(Z(0, 0, kSvi, fiksnihRedaka - 1), A::Center));
    if (brojeviRedaka) p.push_back(poravnaj(Z(0, fiksnihRedaka, 0, kSvi), A::Right));
    return p;
}

void dodaj(std::vector<CellRule>& u, std::initializer_list<CellRule> p) {
    // Appends in the written order behind what osnovna gave. The ranges overlap on purpose, with
    // the general rule ahead of its exceptions, so a new rule belongs after the wider one it
    // narrows.
    u.insert(u.end(), p.begin(), p.end());
}

// "1." to "n." in column 0 from row `prvi`.
void brojevi(std::vector<TekstCelije>& t, int prvi, int koliko, int stupac = 0, bool tocka = true) {
    // Row and number run together: a start row of 3 and a count of 20 put "1." in row 3 and "20."
    // in row 22. With tocka false the point is left out.
    for (int i = 0; i < koliko; ++i)
        t.push_back({stupac, prvi + i, QString::number(i + 1) + (tocka ? u"." : u"")});
}

// A caption grid of labels in column 0 and values in column 1.
OpisGrida natpisi(const QString& ime, int sirina0, int sirina1, const QStringList& redovi) {
    // The number of captions sets the number of rows, and a caption's place in the list is its
    // row. Adding one in the middle moves the cells below it, for this table and for the code that
    // addresses them.
    OpisGrida g{.ime = ime,
                .stupaca = 2,
                .redaka = static_cast<int>(redovi.size()),
                .fiksnihStupaca = 1,
                .sirine = {sirina0, sirina1}};
    for (int r = 0; r < redovi.size(); ++r) g.tekstovi.push_back({0, r, redovi[r]});
    g.pravila = osnovna(0, false);
    return g;
}

OpisGrida sg_0() {
    // The row numbers are fixed points for the 2016 loader: it writes the branch code to row 2,
    // the year to row 3, place, street and house number to rows 7 to 9 and the phone to row 11,
    // and it converts row 14 to DA or NE.
    OpisGrida g = natpisi(
        QStringLiteral("sg_0"), 300, 435,
        {S(u"RH MF PU PODRUČNI URED"), S(u"RH MF PU ISPOSTAVA"), S(u"RH MF PU Šifra ispostave"),
         S(u"Godina"), S(u"Ime"), S(u"Prezime"), S(u"Ime roditelja"), S(u"Adresa - mjesto"),
         S(u"Adresa - ulica"), S(u"Adresa - kućni broj"), S(u"Adresa - dodatak kućnog broja"),
         S(u"Telefon"), S(u"Adresa elektroničke pošte"), S(u"OIB"),
         S(u"Potpomognuta područja <SUP>1</SUP> i područje Grada Vukovara (zaokružiti): DA / NE"),
         S(u"Broj radnika"), S(u"Šifra PU"),
         S(u"<SUP>1</SUP> područja jedinica lokalne samouprave razvrstanih u I. skupinu po "
           u"stupnju razvijenosti prema posebnom propisu o regionalnom razvoju Republike "
           u"Hrvatske")});
    // Start values of column 1, not captions: both offices ask for a choice, and the
    // supported-area answer starts as NE.
    g.tekstovi.push_back({1, 0, S(u"Odaberite ...")});
    g.tekstovi.push_back({1, 1, S(u"Odaberite ...")});
    g.tekstovi.push_back({1, 14, S(u"NE")});
    // Row 17 is a footnote, so it spans both columns and is left out of the text range, which ends
    // at row 16.
    g.spojevi = {{0, 17, 2, 1}};
    // The header's own pickers, masks and hints come with its entry handlers.
    dodaj(g.pravila, {tekst(Z(1, 0, 1, 16)), zakljucaj(Z(0, 17, 1, 17))});
    return g;
}

OpisGrida sg_1() {
    // Rows 2 to 4 are three periods of residence and row 5 is the footnote. The words "od" and
    // "do" fill columns 1 and 3, which leaves columns 2 and 4 for the dates; the move from last
    // year's document replaces the year in columns 2 to 4 of these rows.
    OpisGrida g{.ime = QStringLiteral("sg_1"),
                .stupaca = 11,
                .redaka = 6,
                .fiksnihRedaka = 2,
                .sirine = {45, 30, 80, 30, 80, 110, 90, 110, 55, 60, 95}};
    g.tekstovi = {{0, 0, S(u"1.5. PREBIVALIŠTE/UOBIČAJENO BORAVIŠTE TIJEKOM GODINE")},
                  {0, 1, S(u"R. br.")},
                  {1, 1, S(u"Razdoblje")},
                  {5, 1, S(u"Država")},
                  {6, 1, S(u"Mjesto")},
                  {7, 1, S(u"Ulica")},
                  {8, 1, S(u"Kućni broj")},
                  {9, 1, S(u"Dodatak kućnom broju")},
                  {10, 1, S(u"Potpom. područja i područje Grada Vukovara<SUP>2</SUP>")},
                  {0, 5, S(u"<SUP>2</SUP> upisuje se oznaka P1")}};
    brojevi(g.tekstovi, 2, 3);
    for (int r = 2; r <= 4; ++r) {
        g.tekstovi.push_back({1, r, S(u"od")});
        g.tekstovi.push_back({3, r, S(u"do")});
    }
    g.spojevi = {{0, 0, 9, 1}, {1, 1, 4, 1}, {0, 5, 11, 1}};
    g.pravila = osnovna(2);
    // Columns 5 to 9 are opened as text first; the rules for columns 8 and 9 then add lengths of
    // 10 and 4. The locks come near the end, over the headings, the words between the dates and
    // the footnote.
    dodaj(g.pravila,
          {tekst(Z(5, 2, 9, 4)), tekst(Z(8, 2, 8, 4), 10), tekst(Z(9, 2, 9, 4), 4),
           datum(Z(2, 2, 2, 4)), datum(Z(4, 2, 4, 4)), popis(Z(10, 2, 10, 4), {S(u"-"), S(u"P1")}),
           podebljaj(Z(0, 0, kSvi, 0)), poravnaj(Z(1, 2, 1, 4), A::Center),
           poravnaj(Z(3, 2, 3, 4), A::Center), zakljucaj(Z(0, 0, kSvi, 1)),
           zakljucaj(Z(1, 0, 1, kSvi)), zakljucaj(Z(3, 0, 3, kSvi)), zakljucaj(Z(0, 5, kSvi, 5)),
           poravnaj(Z(0, 5, kSvi, 5), A::Left)});
    // Marks the cells that hold a country, here column 5 of the three period rows, apart from the
    // editing rules.
    g.drzave = {Z(5, 2, 5, 4)};
    return g;
}

OpisGrida sg_2() {
    // Rows 2 and 3 are the two disability periods. Columns 2 and 4 hold the dates, 5 the HRVI
    // answer, 7 the answer for I, 9 the one for I* and 10 the percentage. Tocka_1_6_Ispravna reads
    // all of these but the percentage, and the button that copies disabilities decides by column
    // 7, so the columns cannot move alone.
    OpisGrida g{.ime = QStringLiteral("sg_2"),
                .stupaca = 11,
                .redaka = 5,
                .fiksnihRedaka = 2,
                .sirine = {45, 30, 85, 30, 85, 60, 35, 60, 35, 60, 110}};
    g.tekstovi = {
        {0, 0, S(u"1.6. INVALID I HRVATSKI RATNI VOJNI INVALID IZ DOMOVINSKOG RATA (HRVI)")},
        {0, 1, S(u"R. br.")},
        {1, 1, S(u"Razdoblje invalidnosti")},
        {5, 1, S(u"HRVI")},
        {6, 1, S2(u"oznaka invalidnosti<SUP>3</SUP>", u"(zaokružiti)")},
        {10, 1, S2(u"postotak invalidnosti", u"(ispunjava HRVI)")},
        {0, 4,
         S(u"<SUP>3</SUP> oznaka invalidnosti: I* - 100% invalidnost ili pravo na tuđu pomoć i "
           u"njegu zbog invalidnosti")}};
    brojevi(g.tekstovi, 2, 2);
    // The letters in columns 6 and 8 label the answer to their right, which is why those columns
    // are locked below.
    for (int r = 2; r <= 3; ++r) {
        g.tekstovi.push_back({1, r, S(u"od")});
        g.tekstovi.push_back({3, r, S(u"do")});
        g.tekstovi.push_back({6, r, S(u"I")});
        g.tekstovi.push_back({8, r, S(u"I*")});
    }
    g.spojevi = {{0, 0, 11, 1}, {1, 1, 4, 1}, {6, 1, 4, 1}, {0, 4, 11, 1}};
    g.pravila = osnovna(2);
    dodaj(g.pravila,
          {datum(Z(2, 2, 2, 3)), datum(Z(4, 2, 4, 3)), popis(Z(5, 2, 5, 3), daNe(), 2),
           popis(Z(7, 2, 7, 3), daNe(), 2), popis(Z(9, 2, 9, 3), daNe(), 2), iznos(Z(10, 2, 10, 3)),
           prikaz(Z(10, 2, 10, 3)), podebljaj(Z(0, 0, kSvi, 0)), poravnaj(Z(1, 2, 8, 3), A::Center),
           zakljucaj(Z(0, 0, kSvi, 1)), zakljucaj(Z(1, 0, 1, kSvi)), zakljucaj(Z(3, 0, 3, kSvi)),
           zakljucaj(Z(6, 0, 6, kSvi)), zakljucaj(Z(8, 0, 8, kSvi)), zakljucaj(Z(0, 4, kSvi, 4)),
           poravnaj(Z(0, 4, kSvi, 4), A::Left)});
    return g;
}

OpisGrida sg_3() {
    // The account comes first, then the representative. Rows 3, 4 and 8 are headings without a
    // value; they are joined over both columns and locked, although the wide text rule below
    // covers them too.
    OpisGrida g =
        natpisi(QStringLiteral("sg_3"), 265, 490,
                {S(u"1.7. BROJ RAČUNA:"), S(u"OTVOREN U (NAZIV I SJEDIŠTE)"),
                 S(u"Unos podataka o opunomoćeniku / poreznom savjetniku"),
                 S(u"1.8. PODACI O OPUNOMOĆENIKU / POREZNOM SAVJETNIKU"),
                 S(u"1.8.1. NAZIV / IME I PREZIME"), S(u"NAZIV"), S(u"IME"), S(u"PREZIME"),
                 S(u"1.8.2. ADRESA SJEDIŠTA / PREBIVALIŠTA / BORAVIŠTA"), S(u"MJESTO"), S(u"ULICA"),
                 S(u"KBR"), S(u"DODATAK KBR"), S(u"1.8.3. OIB")});
    g.spojevi = {{0, 3, 2, 1}, {0, 4, 2, 1}, {0, 8, 2, 1}};
    // Column 1 is opened as text from top to bottom, then single cells are narrowed: a DA/NE list
    // in row 2, short texts for the house number and its addition, and eleven digits for the OIB
    // in row 13.
    dodaj(g.pravila,
          {tekst(Z(1, 0, 1, 13)), popis(C(1, 2), daNe()), tekst(C(1, 11), 10), tekst(C(1, 12), 4),
           znamenke(C(1, 13), 11), podebljaj(Z(0, 0, kSvi, 0)), podebljaj(Z(0, 2, kSvi, 2)),
           zakljucaj(Z(0, 3, kSvi, 4)), zakljucaj(Z(0, 8, kSvi, 8))});
    return g;
}

OpisGrida sg_4() {
    // Rows 3 to 22 hold twenty family members below a title and a two-row heading. The 2016 loader
    // takes a name in column 1 as the sign of a used row and then fills the period in columns 5
    // and 6.
    OpisGrida g{.ime = QStringLiteral("sg_4"),
                .stupaca = 9,
                .redaka = 23,
                .fiksnihRedaka = 3,
                .fiksnihStupaca = 1,
                .sirine = {40, 150, 90, 95, 70, 80, 80, 95, 90}};
    g.tekstovi = {{0, 0, S(u"2. PODACI O UZDRŽAVANIM ČLANOVIMA UŽE OBITELJI")},
                  {0, 1, S(u"R. br.")},
                  {1, 1, S(u"IME I PREZIME")},
                  {2, 1, S(u"SRODSTVO")},
                  {3, 1, S(u"OIB")},
                  {4, 1, S(u"INVALID (I ili I*)")},
                  {5, 1, S(u"RAZDOBLJE KORIŠTENJA")},
                  {5, 2, S(u"od")},
                  {6, 2, S(u"do")},
                  {7, 1, S(u"OSOBNI ODBITAK DIJELI SE S OSOBOM")},
                  {7, 2, S(u"OIB")},
                  {8, 2, S(u"POSTOTAK OSOBNOG ODBITKA")}};
    brojevi(g.tekstovi, 3, 20);
    // Single headings span rows 1 and 2; the period and the shared allowance span two columns
    // instead, because row 2 splits them into their parts.
    g.spojevi = {{0, 0, 9, 1}, {0, 1, 1, 2}, {1, 1, 1, 2}, {2, 1, 1, 2},
                 {3, 1, 1, 2}, {4, 1, 1, 2}, {5, 1, 2, 1}, {7, 1, 2, 1}};
    g.pravila = osnovna(3);
    // Dates and numbers only in the first seven rows; the rest take text.
    dodaj(g.pravila, {tekst(Z(1, 3, 8, 22)), znamenke(Z(3, 3, 3, 9), 11),
                      znamenke(Z(7, 3, 7, 9), 11), datum(Z(5, 3, 6, 9)), iznos(Z(8, 3, 8, 9)),
                      popis(Z(4, 3, 4, 22), {QString(), S(u"I"), S(u"I*")}), prikaz(Z(8, 3, 8, 9)),
                      podebljaj(Z(0, 0, kSvi, 0))});
    return g;
}

OpisGrida sg_5() {
    // natpisi makes a grid with fixed captions in column 0; the next lines turn it into one with a
    // fixed title row instead. osnovna was called there without header rows, so the title's
    // centring is added by hand.
    OpisGrida g = natpisi(QStringLiteral("sg_5"), 575, 180,
                          {S(u"3. PODACI O UVEĆANJU OSOBNOG ODBITKA ZA"),
                           S(u"3.1. PLAĆENE DOPRINOSE ZA ZDRAVSTVENO OSIGURANJE U TUZEMSTVU"),
                           S(u"3.2. DANA DAROVANJA"), S(u"3.3. UKUPNO (3.1. +3.2.)")});
    g.fiksnihRedaka = 1;
    g.fiksnihStupaca = 0;
    g.tekstovi.push_back({1, 0, S(u"IZNOS (u eurima i centima)")});
    // The total in row 3 is among the amounts for its format, then coloured and locked. Rows 1 and
    // 2 stay open for entry.
    dodaj(g.pravila, {poravnaj(Z(0, 0, kSvi, 0), A::Center), iznos(Z(1, 1, 1, 3)),
                      prikaz(Z(1, 1, 1, 3)), podebljaj(Z(0, 0, kSvi, 0)), plavo(C(1, 3)),
                      zakljucaj(Z(0, 0, 0, kSvi)), zakljucaj(C(1, 3))});
    return g;
}

OpisGrida sg_6() {
    // Holds nothing but the headings of section 4 in one locked column, so it has no value cells.
    OpisGrida g{.ime = QStringLiteral("sg_6"), .stupaca = 1, .redaka = 4, .sirine = {755}};
    g.tekstovi = {
        {0, 0, S2(u"4. PODACI O DOHOTKU I PLAĆENOM PREDUJMU POREZA", u" (u eurima i centima)")},
        {0, 1, S(u"4.1. DOHODAK OD NESAMOSTALNOG RADA")},
        {0, 2, S(u"4.2. DRUGI DOHODAK")},
        {0, 3, S(u"4.3. DOHODAK OD SAMOSTALNE DJELATNOSTI")}};
    g.pravila = osnovna(0, false);
    dodaj(g.pravila, {podebljaj(Z(0, 0, kSvi, kSvi)), zakljucaj(Z(0, 0, kSvi, kSvi))});
    return g;
}

// 4.1.1, 4.1.2 and 4.1.5: payers in rows 3 to 8, totals in row 9.
OpisGrida placaTuzemna(int broj) {
    // Meant for grids 7, 8 and 11. A number other than 7 and 8 gets the title of 4.1.5, but the
    // pension wording of the headings depends on 11 alone.
    const bool mirovina = broj == 11;
    const QString ukupno = broj == 7   ? S(u"UKUPNO 4.1.1.")
                           : broj == 8 ? S(u"UKUPNO 4.1.2.")
                                       : S(u"UKUPNO 4.1.5.");
    // Grid 8 has one row more than the other two, row 10 below the total; it is joined and locked
    // further down and gets no text here.
    OpisGrida g{.ime = QStringLiteral("sg_") + QString::number(broj),
                .stupaca = 6,
                .redaka = broj == 8 ? 11 : 10,
                .fiksnihRedaka = 3,
                .fiksnihStupaca = 1,
                .sirine = {45, 130, 150, 150, 140, 140}};
    const QString naslov =
        broj == 7   ? S(u"4.1.1. PLAĆA OSTVARENA U TUZEMSTVU IZVAN POTPOMOGNUTIH PODRUČJA I "
                        u"PODRUČJA GRADA VUKOVARA")
        : broj == 8 ? S(u"4.1.2. PLAĆA OSTVARENA U TUZEMSTVU ZA VRIJEME BORAVKA NA POTPOMOGNUTIM "
                        u"PODRUČJIMA I/ILI NA PODRUČJU GRADA VUKOVARA")
                    : S(u"4.1.5. MIROVINA OSTVARENA U TUZEMSTVU (prema potvrdama isplatitelja)");
    // The printed column numbers start at 1 and the grid's columns at 0. The caption "5 (3-4)"
    // therefore speaks of grid column 4, taken from column 2 less column 3: 1,000.00 of receipts
    // and 200.00 of contributions make 800.00.
    g.tekstovi = {
        {0, 0, naslov},
        {0, 1, S(u"R. br.")},
        {1, 1, mirovina ? S(u"OIB ISPLATITELJA") : S(u"OIB POSLODAVCA / ISPLATITELJA")},
        {2, 1, mirovina ? S(u"UKUPNI IZNOS MIROVINE") : S(u"UKUPNI IZNOS PRIMITKA")},
        {3, 1, mirovina ? S(u"OBVEZNI DOPRINOSI IZ MIROVINE") : S(u"OBVEZNI DOPRINOSI IZ PLAĆE")},
        {4, 1, S(u"DOHODAK")},
        {5, 1, S(u"UPLAĆENI POREZ")},
        {0, 2, S(u"1")},
        {1, 2, S(u"2")},
        {2, 2, S(u"3")},
        {3, 2, S(u"4")},
        {4, 2, broj == 8 ? S(u"5") : S(u"5 (3-4)")},
        {5, 2, S(u"6")},
        {0, 9, ukupno}};
    brojevi(g.tekstovi, 3, 6);
    // The total's caption takes columns 0 to 3, so that just income in column 4 and tax in column
    // 5 are totalled.
    g.spojevi = {{0, 0, 6, 1}, {0, 9, 4, 1}};
    if (broj == 8) g.spojevi.push_back({0, 10, 6, 1});
    g.pravila = osnovna(3);
    dodaj(g.pravila,
          {znamenke(Z(1, 3, 1, 8), 11), iznos(Z(2, 3, 5, 8)), iznos(Z(4, 9, 5, 9)),
           prikaz(Z(2, 3, 5, 8)), prikaz(Z(4, 9, 5, 9)), podebljaj(Z(0, 0, kSvi, 1)),
           podebljaj(Z(0, 9, kSvi, 9)), poravnaj(C(0, 9), A::Center), zakljucaj(Z(1, 9, 3, 9))});
    // Grid 7 alone has its income column locked, together with its totals; in the other two those
    // cells stay open as far as these rules go.
    if (broj == 7)
        dodaj(g.pravila, {plavo(Z(4, 3, 4, 8)), plavo(Z(4, 9, 5, 9)), zakljucaj(Z(4, 3, 4, 9)),
                          zakljucaj(C(5, 9))});
    if (broj == 8) g.pravila.push_back(zakljucaj(Z(0, 10, kSvi, 10)));
    return g;
}

// 4.1.3, 4.1.4, 4.1.6 and 4.2.2: countries of source, income and the taxes.
OpisGrida placaInozemna(int broj) {
    // Serves grids 9, 10, 12 and 16. Grids 10 and 12 carry a sixth column with a share in percent
    // and a footnote for it; grid 16 has six data rows instead of four.
    const bool udio = broj == 10 || broj == 12;
    const int podataka = broj == 16 ? 6 : 4;
    // The data start in row 4, so the total falls in row 8, or in row 10 for grid 16. The row
    // count follows from it: grid 10 has 10 rows with its footnote, grid 9 has 9 and grid 16 has
    // 11.
    const int ukupno = 4 + podataka;
    OpisGrida g{.ime = QStringLiteral("sg_") + QString::number(broj),
                .stupaca = udio ? 6 : 5,
                .redaka = ukupno + (udio ? 2 : 1),
                .fiksnihRedaka = 4,
                .fiksnihStupaca = 1,
                .sirine = udio ? std::vector<int>{45, 210, 130, 130, 130, 110}
                               : std::vector<int>{45, 250, 150, 155, 155}};
    QString naslov, redUkupno;
    switch (broj) {
        case 9:
            naslov =
                S2(u"4.1.3. PLAĆA OSTVARENA IZ INOZEMSTVA ILI U INOZEMSTVU IZVAN "
                   u"POTPOMOGNUTIH PODRUČJA I PODRUČJA GRADA VUKOVARA",
                   u"(prema potvrdama inozemnih isplatitelja i vlastitim evidencijama)");
            redUkupno = S(u"UKUPNO 4.1.3.");
            break;
        case 10:
            naslov =
                S2(u"4.1.4. PLAĆA OSTVARENA IZ INOZEMSTVA ZA VRIJEME BORAVKA NA "
                   u"POTPOMOGNUTIM PODRUČJIMA I/ILI NA PODRUČJU GRADA VUKOVARA",
                   u"(prema potvrdama inozemnih isplatitelja i vlastitim evidencijama)");
            redUkupno = S(u"UKUPNO 4.1.4.");
            break;
        case 12:
            naslov =
                S(u"4.1.6. MIROVINA OSTVARENA U INOZEMSTVU (prema potvrdama inozemnih "
                  u"isplatitelja i rješenju Porezne uprave)");
            redUkupno = S(u"UKUPNO 4.1.6.");
            break;
        // Grid 16 comes in here; another number would get its title as well.
        default:
            naslov =
                S(u"4.2.2. DRUGI DOHODAK OSTVAREN U INOZEMSTVU (prema potvrdama "
                  u"isplatitelja i vlastitim evidencijama)");
            redUkupno = S(u"UKUPNO 4.2.2.");
            break;
    }
    g.tekstovi = {{0, 0, naslov},
                  {0, 1, S(u"R. br.")},
                  {1, 1, S(u"DRŽAVA IZVORA")},
                  {2, 1, S(u"DOHODAK")},
                  {3, 1, S(u"UPLAĆENI POREZ")},
                  {3, 2, S(u"TUZEMNI")},
                  {4, 2, S(u"INOZEMNI")},
                  {0, 3, S(u"1")},
                  {1, 3, S(u"2")},
                  {2, 3, S(u"3")},
                  {3, 3, S(u"4")},
                  {4, 3, S(u"5")},
                  {0, ukupno, redUkupno}};
    brojevi(g.tekstovi, 4, podataka);
    g.spojevi = {{0, 0, g.stupaca, 1}, {0, 1, 1, 2}, {1, 1, 1, 2},
                 {2, 1, 1, 2},         {3, 1, 2, 1}, {0, ukupno, 2, 1}};
    // The last column with numbers is 5 where there is a share and 4 elsewhere, so the amount
    // rules below fit both shapes.
    const int zadnji = udio ? 5 : 4;
    if (udio) {
        g.tekstovi.push_back(
            {5, 1, broj == 10 ? S(u"UDIO u %<SUP>1</SUP>") : S(u"UDIO u %<SUP>2</SUP>")});
        g.tekstovi.push_back({5, 3, S(u"6")});
        // The footnote takes the row behind the total, the second of the two rows that were added
        // to the row count for grids with a share.
        g.tekstovi.push_back(
            {0, ukupno + 1,
             broj == 10 ? S(u"<SUP>1</SUP> iznos pod ukupno 4.1.4. stupac 3 / sveukupni dohodak "
                            u"pod 5. u %")
                        : S(u"<SUP>2</SUP> iznos pod ukupno 4.1.6. stupac 3 / sveukupni dohodak "
                            u"pod 5. u %")});
        g.spojevi.push_back({5, 1, 1, 2});
        g.spojevi.push_back({0, ukupno + 1, 6, 1});
    }
    g.pravila = osnovna(4);
    dodaj(g.pravila, {iznos(Z(2, 4, zadnji, ukupno)), prikaz(Z(2, 4, zadnji, ukupno)),
                      podebljaj(Z(0, 0, kSvi, 2)), podebljaj(Z(0, ukupno, kSvi, ukupno)),
                      poravnaj(C(0, ukupno), A::Center), zakljucaj(C(1, ukupno))});
    // The range ends one row above the total, where column 1 belongs to the joined caption and is
    // locked.
    g.drzave = {Z(1, 4, 1, ukupno - 1)};
    if (udio) {
        // The share belongs to the total, so its cells beside the single countries are greyed.
        // Rows 4 to 7 can be written out because both grids with a share have four data rows; a
        // different number there has to be followed here.
        g.pravila.push_back(srebrno(Z(5, 4, 5, 7)));
        g.pravila.push_back(poravnaj(Z(0, ukupno + 1, kSvi, ukupno + 1), A::Left));
        g.pravila.push_back(zakljucaj(Z(0, ukupno + 1, kSvi, ukupno + 1)));
    }
    if (broj == 10) g.pravila.push_back(zakljucaj(Z(5, 4, 5, 7)));
    return g;
}

// 4.1.7, 4.2.3 and 5.: one row of income and taxes paid.
OpisGrida ukupno(int broj) {
    // Meant for grids 13, 17 and 24, and any other number gets the title of 24. The values lie in
    // row 2: income in column 1, domestic tax in 2 and foreign tax in 3. Grid 24 gives its title
    // more width and its income less.
    OpisGrida g{.ime = QStringLiteral("sg_") + QString::number(broj),
                .stupaca = 4,
                .redaka = 3,
                .fiksnihRedaka = 2,
                .fiksnihStupaca = 1,
                .sirine = {broj == 24 ? 455 : 305, broj == 24 ? 100 : 150, 100, 100}};
    const QString naslov =
        broj == 13   ? S(u"4.1.7. UKUPAN DOHODAK OD NESAMOSTALNOG RADA, UPLAĆENI POREZ "
                         u"(4.1.1.+4.1.2.+4.1.3.+4.1.4.+4.1.5.+4.1.6.)")
        : broj == 17 ? S(u"4.2.3. UKUPAN DRUGI DOHODAK, UPLAĆENI POREZ (4.2.1.+4.2.2.)")
                     : S2(u"5. SVEUKUPNO DOHODAK, UPLAĆENI POREZ (u eurima i centima)",
                          u"( 4.1.7. + 4.2.3. + 4.3.3.)");
    g.tekstovi = {{0, 0, naslov},
                  {1, 0, S(u"DOHODAK")},
                  {2, 0, S(u"UPLAĆENI POREZ")},
                  {2, 1, S(u"TUZEMNI")},
                  {3, 1, S(u"INOZEMNI")}};
    // The title fills column 0 over all three rows, beside the headings and the value row, so row
    // 2 has no caption of its own.
    g.spojevi = {{0, 0, 1, 3}, {1, 0, 1, 2}, {2, 0, 2, 1}};
    g.pravila = osnovna(2, false);
    // osnovna has centred the fixed rows, the title with them; this rule, being later, sets the
    // title to the left again.
    dodaj(g.pravila, {poravnaj(C(0, 0), A::Left), iznos(Z(1, 2, 3, 2)), prikaz(Z(1, 2, 3, 2)),
                      podebljaj(Z(0, 0, kSvi, 2))});
    return g;
}

OpisGrida sg_14() {
    // Rows 3 to 5 take the degree, the income and its share, all as amounts. Row 6 holds both
    // footnotes in one joined cell and is set left and locked.
    OpisGrida g{.ime = QStringLiteral("sg_14"),
                .stupaca = 4,
                .redaka = 7,
                .fiksnihRedaka = 3,
                .fiksnihStupaca = 1,
                .sirine = {60, 235, 235, 225}};
    g.tekstovi = {
        {0, 0,
         S(u"4.1.8. OSTVARENI DOHODAK OD NESAMOSTALNOG RADA (PLAĆE I MIROVINE) NA KOJI SE NE "
           u"PLAĆA POREZ NA DOHODAK PREMA STUPNJU INVALIDNOSTI HRVI")},
        {0, 1, S(u"R. br.")},
        {1, 1, S(u"STUPANJ INVALIDNOSTI HRVI")},
        {2, 1, S(u"IZNOS DOHOTKA<SUP>3</SUP>")},
        {3, 1, S(u"UDIO u %<SUP>4</SUP>")},
        {0, 2, S(u"1")},
        {1, 2, S(u"2")},
        {2, 2, S(u"3")},
        {3, 2, S(u"4")},
        {0, 6,
         S2(u"<SUP>3</SUP> iznos dohotka pod 4.1.7.",
            u"<SUP>4</SUP> iznos pod 4.1.8. stupac 3 / sveukupni dohodak pod 5. u %")}};
    brojevi(g.tekstovi, 3, 3);
    g.spojevi = {{0, 0, 4, 1}, {0, 6, 4, 1}};
    g.pravila = osnovna(3);
    dodaj(g.pravila, {iznos(Z(1, 3, 3, 5)), prikaz(Z(1, 3, 3, 5)), podebljaj(Z(0, 0, kSvi, 1)),
                      poravnaj(Z(0, 6, kSvi, 6), A::Left), zakljucaj(Z(0, 6, kSvi, 6))});
    return g;
}

OpisGrida sg_15() {
    // Nine kinds of other income fill rows 3 to 11, with their descriptions locked in column 1. By
    // the caption "6 (3-4-5)", grid column 5 is column 2 less columns 3 and 4: 1,000.00 less
    // 300.00 and 100.00 makes 600.00.
    OpisGrida g{.ime = QStringLiteral("sg_15"),
                .stupaca = 7,
                .redaka = 13,
                .fiksnihRedaka = 3,
                .fiksnihStupaca = 1,
                .sirine = {40, 225, 100, 95, 100, 100, 95}};
    g.tekstovi = {
        {0, 0, S(u"4.2.1. DRUGI DOHODAK OSTVAREN U TUZEMSTVU (prema potvrdama isplatitelja)")},
        {0, 1, S(u"R. br.")},
        {1, 1, S(u"DRUGI DOHODAK PO OSNOVI")},
        {2, 1, S(u"PRIMICI")},
        {3, 1, S(u"IZDACI")},
        {4, 1, S(u"OBVEZNI DOPRINOSI IZ PRIMITAKA")},
        {5, 1, S(u"DOHODAK")},
        {6, 1, S(u"UPLAĆENI POREZ")},
        {0, 2, S(u"1")},
        {1, 2, S(u"2")},
        {2, 2, S(u"3")},
        {3, 2, S(u"4")},
        {4, 2, S(u"5")},
        {5, 2, S(u"6 (3-4-5)")},
        {6, 2, S(u"7")},
        {1, 3, S(u"PRIMITAKA ČLANOVA SKUPŠTINA I NADZORNIH ODBORA")},
        {1, 4, S(u"AUTORSKIH NAKNADA")},
        {1, 5,
         S(u"umjetničkih, artističkih, zabavnih, sportskih, književnih, likovnih djelatnosti, "
           u"te djelatnosti u svezi s tiskom, radiom, televizijom i zabavnim priredbama "
           u"NEREZIDENATA")},
        {1, 6,
         S(u"primitaka trgovačkih putnika, agenata, akvizitera, športskih sudaca i delegata i "
           u"dr.")},
        {1, 7,
         S(u"primitaka u naravi, nagrada učenicima, stipendija, nagrada, naknada iznad "
           u"propisanih iznosa")},
        {1, 8,
         S(u"primitaka učenika i studenata za rad preko posrednika za zapošljavanje učenika i "
           u"studenata iznad propisanih iznosa")},
        {1, 9, S(u"NAKNADA UMJETNIKA I KULTURNIH DJELATNIKA (za isporučeno umjetničko djelo)")},
        {1, 10, S(u"PRIMITAKA PROFESIONALNIH NOVINARA, UMJETNIKA I ŠPORTAŠA")},
        {1, 11, S(u"OSTALIH PRIMITAKA")},
        {0, 12, S(u"UKUPNO 4.2.1.")}};
    brojevi(g.tekstovi, 3, 9);
    g.spojevi = {{0, 0, 7, 1}, {0, 12, 5, 1}};
    g.pravila = osnovna(3);
    // The cells for contributions in rows 8 and 10 are greyed and locked after the whole block was
    // opened, so these exceptions have to stay behind the wide rule. The total in row 12 covers
    // income and tax, columns 5 and 6.
    dodaj(g.pravila, {iznos(Z(2, 3, 6, 11)), iznos(Z(5, 12, 6, 12)), prikaz(Z(2, 3, 6, 11)),
                      prikaz(Z(5, 12, 6, 12)), podebljaj(Z(0, 0, kSvi, 1)),
                      podebljaj(Z(0, 12, kSvi, 12)), poravnaj(Z(1, 3, 1, 11), A::Left),
                      poravnaj(C(0, 12), A::Center), srebrno(C(4, 8)), srebrno(C(4, 10)),
                      zakljucaj(Z(1, 0, 1, kSvi)), zakljucaj(C(4, 8)), zakljucaj(C(4, 10))});
    return g;
}

OpisGrida sg_18() {
    // Two tables share this grid: domestic income in rows 8 to 10 and foreign income in rows 13 to
    // 15, each with its own headings. Rows 16 to 18 follow with the year's total, the loss brought
    // forward and the final income.
    OpisGrida g{.ime = QStringLiteral("sg_18"),
                .stupaca = 9,
                .redaka = 19,
                .fiksnihRedaka = 7,
                .fiksnihStupaca = 1,
                .sirine = {45, 105, 150, 115, 110, 85, 85, 90, 90}};
    // Columns 5 and 6 carry the same formula, "(2-3+5)", and split the result by its sign:
    // 1,000.00 less 200.00 plus 300.00 is 1,100.00 and belongs under income, while a negative
    // result belongs under loss. In grid columns the formula is 1 less 2 plus 4.
    g.tekstovi = {
        {0, 0,
         S(u"4.3. DOHODAK OD SAMOSTALNE DJELATNOSTI OBRTA, SLOBODNIH ZANIMANJA, POLJOPRIVREDE I "
           u"ŠUMARSTVA I DJELATNOSTI KOJE SE OPOREZUJU KAO SAMOSTALNA DJELATNOST (prema pregledu "
           u"primitaka i izdataka)")},
        {0, 1, S(u"OIB POREZNOG OBVEZNIKA:")},
        {0, 2, S(u"4.3.1. DOHODAK/ GUBITAK OSTVAREN U TEKUĆOJ GODINI")},
        {0, 3, S(u"4.3.1.1. TUZEMNI DOHODAK")},
        {0, 4, S(u"R br.")},
        {1, 4, S(u"DOHODAK/ GUBITAK POJEDINCA")},
        {2, 4,
         S2(u"UMANJENJA DOHOTKA /UVEĆANJE GUBITKA POJEDINCA ", u"(ukupno. pod 4.3.5.stup.3)")},
        {3, 4, S(u"ZAJEDNIČKI DOHODAK")},
        {3, 5, S(u"OIB nositelja zajedničke djelatnosti")},
        {4, 5, S(u"IZNOS DOHOTKA/ GUBITKA")},
        {5, 4, S2(u"GUBITAK ", u"(< 0)")},
        {6, 4, S2(u"DOHODAK ", u"(> ili = 0)")},
        {7, 4, S(u"UPLAĆENI POREZ")},
        {7, 6, S(u"TUZEMNI")},
        {8, 6, S(u"INOZEMNI")},
        {0, 7, S(u"1")},
        {1, 7, S(u"2")},
        {2, 7, S(u"3")},
        {3, 7, S(u"4")},
        {4, 7, S(u"5")},
        {5, 7, S2(u"6 ", u"(2-3+5)")},
        {6, 7, S2(u"7 ", u"(2-3+5)")},
        {7, 7, S(u"8")},
        {8, 7, S(u"9")},
        {0, 11, S(u"4.3.1.2. INOZEMNI DOHODAK")},
        {0, 12, S(u"R br.")},
        {1, 12, S(u"DRŽAVA IZVORA")},
        {0, 16, S(u"UKUPNO 4.3.1.")},
        {0, 17, S2(u"4.3.2. UMANJENJE ZA PRENESENI GUBITAK", u" (4.3.6. stup. 4)")},
        {0, 18, S(u"4.3.3. UKUPNO DOHODAK (4.3.1. stup. 7. - 4.3.2.), UPLAĆENI POREZ")}};
    brojevi(g.tekstovi, 8, 3);
    brojevi(g.tekstovi, 13, 3);
    // In the foreign table columns 1 to 4 are joined into one cell for the country, because the
    // split by person and joint business applies to the domestic rows.
    g.spojevi = {{0, 0, 9, 1},  {0, 1, 9, 1},  {0, 2, 9, 1},  {0, 3, 9, 1},  {0, 4, 1, 3},
                 {1, 4, 1, 3},  {2, 4, 1, 3},  {3, 4, 2, 1},  {3, 5, 1, 2},  {4, 5, 1, 2},
                 {5, 4, 1, 3},  {6, 4, 1, 3},  {7, 4, 2, 2},  {0, 11, 9, 1}, {1, 12, 4, 1},
                 {5, 12, 4, 1}, {1, 13, 4, 1}, {1, 14, 4, 1}, {1, 15, 4, 1}, {0, 16, 5, 1},
                 {0, 17, 5, 1}, {0, 18, 5, 1}};
    // Seven rows are fixed, so row 7 with the column numbers is not centred by this call and gets
    // a rule of its own below.
    g.pravila = osnovna(7);
    // Order counts most in this list: rows 11 and 12 are centred as a whole before the title in
    // row 11 goes back to the left, and the grey cells of rows 17 and 18 are locked after the
    // amounts of columns 5 to 8 were opened.
    dodaj(g.pravila, {iznos(Z(1, 8, 2, 10)),
                      znamenke(Z(3, 8, 3, 10), 11),
                      iznos(Z(4, 8, 8, 10)),
                      iznos(Z(5, 13, 8, 18)),
                      prikaz(Z(1, 8, 2, 10)),
                      prikaz(Z(4, 8, 8, 10)),
                      prikaz(Z(5, 13, 8, 18)),
                      poravnaj(Z(0, 7, kSvi, 7), A::Center),
                      podebljaj(Z(0, 0, kSvi, 6)),
                      podebljaj(Z(0, 11, kSvi, 12)),
                      podebljaj(Z(0, 16, kSvi, 18)),
                      poravnaj(Z(0, 0, kSvi, 3), A::Left),
                      poravnaj(Z(0, 11, kSvi, 12), A::Center),
                      poravnaj(C(0, 11), A::Left),
                      poravnaj(Z(0, 16, 0, 18), A::Left),
                      srebrno(C(5, 12)),
                      srebrno(C(5, 17)),
                      srebrno(C(7, 17)),
                      srebrno(C(8, 17)),
                      srebrno(C(5, 18)),
                      zakljucaj(Z(0, 11, kSvi, 12)),
                      zakljucaj(Z(1, 16, 4, 18)),
                      zakljucaj(C(5, 17)),
                      zakljucaj(C(5, 18)),
                      zakljucaj(C(7, 17)),
                      zakljucaj(C(8, 17))});
    // The country sits in column 1, the first cell of the joined area in the three foreign rows.
    g.drzave = {Z(1, 13, 1, 15)};
    return g;
}

OpisGrida sg_19() {
    // A single caption with one amount beside it, so the grid has neither a title row nor a total.
    OpisGrida g = natpisi(QStringLiteral("sg_19"), 515, 240,
                          {S(u"4.3.4. PREDUJAM POREZA NA DOHODAK ZA SLJEDEĆE POREZNO RAZDOBLJE")});
    dodaj(g.pravila, {iznos(C(1, 0)), prikaz(C(1, 0)), podebljaj(C(0, 0))});
    return g;
}

OpisGrida sg_20() {
    // Four kinds of reduction in rows 3 to 6 and their total in row 7. The caption of column 3 in
    // 4.3.1 refers to this total as the amount that lowers a person's income.
    OpisGrida g{.ime = QStringLiteral("sg_20"),
                .stupaca = 3,
                .redaka = 8,
                .fiksnihRedaka = 3,
                .fiksnihStupaca = 1,
                .sirine = {45, 510, 200}};
    g.tekstovi = {{0, 0, S(u"4.3.5. UMANJENJA DOHOTKA POJEDINCA")},
                  {0, 1, S(u"R. br.")},
                  {1, 1, S(u"UMANJENJE DOHOTKA ZA")},
                  {2, 1, S(u"IZNOS")},
                  {0, 2, S(u"1")},
                  {1, 2, S(u"2")},
                  {2, 2, S(u"3")},
                  {1, 3, S(u"PLAĆE NOVOZAPOSLENIH OSOBA")},
                  {1, 4,
                   S(u"DRŽAVNA POTPORA MALE VRIJEDNOSTI ZA IZVOĐENJE PRAKTIČNE NASTAVE I VJEŽBE "
                     u"NAUKOVANJA U SUSTAVU VEZANIH OBRTA")},
                  {1, 5, S(u"DRŽAVNE POTPORE ZA OBRAZOVANJE I IZOBRAZBU")},
                  {1, 6, S(u"IZDATKE ISTRAŽIVANJA I RAZVOJA")},
                  {0, 7, S(u"UKUPNO 4.3.5.")}};
    brojevi(g.tekstovi, 3, 4);
    g.spojevi = {{0, 0, 3, 1}, {0, 7, 2, 1}};
    g.pravila = osnovna(3);
    // Column 2 is open from row 3 down to the total. The last rule locks columns 0 and 1 over
    // their full height, since the descriptions belong to the form.
    dodaj(g.pravila,
          {iznos(Z(2, 3, 2, 7)), prikaz(Z(2, 3, 2, 7)), podebljaj(Z(0, 0, kSvi, 1)),
           podebljaj(Z(0, 7, kSvi, 7)), podebljaj(Z(1, 3, 1, 6)), poravnaj(Z(1, 3, 1, 6), A::Left),
           poravnaj(C(0, 7), A::Center), zakljucaj(Z(0, 0, 1, kSvi))});
    return g;
}

OpisGrida sg_21() {
    // Six years of losses in rows 3 to 8. By its caption the last column is either the loss
    // brought forward less what was used, or that loss plus the current year's: 500.00 with 200.00
    // used leaves 300.00, and 500.00 with a new loss of 100.00 gives 600.00.
    OpisGrida g{.ime = QStringLiteral("sg_21"),
                .stupaca = 6,
                .redaka = 9,
                .fiksnihRedaka = 3,
                .fiksnihStupaca = 1,
                .sirine = {45, 80, 155, 155, 160, 160}};
    g.tekstovi = {{0, 0, S(u"4.3.6. GUBITAK OD SAMOSTALNE DJELATNOSTI ZA PRIJENOS")},
                  {0, 1, S(u"R. br.")},
                  {1, 1, S(u"GODINA")},
                  {2, 1, S(u"IZNOS PRENESENOG GUBITKA")},
                  {3, 1, S(u"UMANJENJE GUBITKA U TEKUĆOJ GODINI")},
                  {4, 1, S(u"IZNOS GUBITKA U TEKUĆOJ GODINI (POD 4.3.1. STUP. 6)")},
                  {5, 1, S(u"GUBITAK ZA PRIJENOS")},
                  {0, 2, S(u"1")},
                  {1, 2, S(u"2")},
                  {2, 2, S(u"3")},
                  {3, 2, S(u"4")},
                  {4, 2, S(u"5")},
                  {5, 2, S(u"6 {(3-4) ili (3+5)}")}};
    brojevi(g.tekstovi, 3, 6);
    g.spojevi = {{0, 0, 6, 1}};
    QStringList godine;
    // The years offered run from 2013 to 2024 and are written out here, not taken from kGodina, so
    // a form for another year needs new limits.
    for (int y = 2013; y <= 2024; ++y) godine << QString::number(y);
    g.pravila = osnovna(3);
    // The year cells take four digits; row 3 then gets the list instead, by the narrower rule that
    // follows.
    dodaj(g.pravila, {znamenke(Z(1, 3, 1, 8), 4), popis(C(1, 3), godine, 4), iznos(Z(2, 3, 5, 8)),
                      prikaz(Z(2, 3, 5, 8)), podebljaj(Z(0, 0, kSvi, 1))});
    return g;
}

OpisGrida sg_22() {
    // The two areas are fixed rows with locked captions; entries go to column 2 for the income and
    // column 3 for its share in percent.
    OpisGrida g{.ime = QStringLiteral("sg_22"),
                .stupaca = 4,
                .redaka = 5,
                .fiksnihRedaka = 3,
                .fiksnihStupaca = 1,
                .sirine = {45, 300, 200, 210}};
    g.tekstovi = {
        {0, 0,
         S(u"4.3.7. DOHODAK OD SAMOSTALNE DJELATNOSTI OSTVAREN NA POTPOMOGNUTIM PODRUČJIMA I "
           u"PODRUČJU GRADA VUKOVARA ZA KOJI SU PROPISANE OLAKŠICE")},
        {0, 1, S(u"R. br.")},
        {1, 1, S(u"POTPOMOGNUTA PODRUČJA I PODRUČJE GRADA VUKOVARA")},
        {2, 1, S(u"IZNOS DOHOTKA")},
        {3, 1, S(u"UDIO (4.3.7. stup.3. / sveukupni dohodak pod 5.) u %")},
        {0, 2, S(u"1")},
        {1, 2, S(u"2")},
        {2, 2, S(u"3")},
        {3, 2, S(u"4")},
        {0, 3, S(u"1.")},
        {1, 3, S(u"POTPOMOGNUTA PODRUČJA")},
        {0, 4, S(u"2.")},
        {1, 4, S(u"GRAD VUKOVAR")}};
    g.spojevi = {{0, 0, 4, 1}};
    g.pravila = osnovna(3);
    dodaj(g.pravila, {iznos(Z(2, 3, 3, 4)), prikaz(Z(2, 3, 3, 4)), podebljaj(Z(0, 0, kSvi, 1)),
                      podebljaj(Z(0, 3, 1, 4)), poravnaj(Z(1, 3, 1, 4), A::Left),
                      zakljucaj(Z(0, 0, 1, kSvi))});
    return g;
}

OpisGrida sg_23() {
    // Rows 2 to 6 take up to five periods of each activity, side by side, and rows 7 to 15 the
    // calculation, with its values in column 7. The printed number is the row less 4, so "6."
    // stands in row 10. By its caption that row is 4. / 3. * 5.: with 12 and 6 months and an
    // income of 10,000.00 it is 5,000.00.
    OpisGrida g{.ime = QStringLiteral("sg_23"),
                .stupaca = 8,
                .redaka = 16,
                .fiksnihRedaka = 2,
                .sirine = {110, 90, 50, 90, 50, 90, 50, 140}};
    g.tekstovi = {
        {0, 0, S(u"4.3.8. OBRAČUN DOPRINOSA PO OSNOVI OBAVLJANJA DRUGE DJELATNOSTI")},
        {0, 1, S(u"1. RAZDOBLJE OBAVLJANJA SAMOSTALNE DJELATNOSTI")},
        {4, 1, S(u"2. RAZDOBLJE OBAVLJANJA DRUGE DJELATNOSTI")},
        {0, 7, S(u"3.")},
        {1, 7, S(u"BROJ MJESECI OBAVLJANJA SAMOSTALNE DJELATNOSTI<SUP>1</SUP>")},
        {0, 8, S(u"4.")},
        {1, 8, S(u"BROJ MJESECI OBAVLJANJA DRUGE DJELATNOSTI<SUP>2</SUP>")},
        {0, 9, S(u"5.")},
        {1, 9, S2(u"IZNOS DOHOTKA<SUP>3</SUP>", u" (zbroj stupca 2. i 5. pod 4.3.1.)")},
        {0, 10, S(u"6.")},
        {1, 10, S2(u"IZNOS DOHOTKA OD DRUGE DJELATNOSTI", u" (r.br. 4. / r.br. 3. * r.br. 5.)")},
        {0, 11, S(u"7.")},
        {1, 11, S(u"IZNOS NAJVIŠE OSNOVICE ZA MJESECE OBAVLJANJA DRUGE DJELATNOSTI<SUP>4</SUP>")},
        {0, 12, S(u"8.")},
        {1, 12, S(u"IZNOS OSNOVICE ZA OBRAČUN DOPRINOSA<SUP>5</SUP>")},
        {0, 13, S(u"9.")},
        {1, 13,
         S2(u"IZNOS DOPRINOSA ZA MIROVINSKO OSIGURANJE NA TEMELJU GENERACIJSKE SOLIDARNOSTI ",
            u"(r.br. 8. * propisana stopa iz članka 13. Zakona o doprinosima)")},
        {0, 14, S(u"10.")},
        {1, 14,
         S2(u"IZNOS DOPRINOSA ZA MIROVINSKO OSIGURANJE NA TEMELJU INDIVIDUALNE KAPITALIZIRANE "
            u"ŠTEDNJE ",
            u"(r.br. 8. * propisana stopa iz članka 17. Zakona o doprinosima)")},
        {0, 15, S(u"11.")},
        {1, 15,
         S2(u"IZNOS DOPRINOSA ZA ZDRAVSTVENO OSIGURANJE ",
            u"(r.br. 8. * propisana stopa iz članka 14. Zakona o doprinosima)")}};
    // The words go to columns 0, 2, 4 and 6, each to the left of its date. The pairs 1 and 3, and
    // 5 and 7, are the ones that datumiTekuceGodine fills.
    for (int r = 2; r <= 6; ++r)
        for (int c : {0, 4}) {
            g.tekstovi.push_back({c, r, S(u"Od")});
            g.tekstovi.push_back({c + 2, r, S(u"Do")});
        }
    g.spojevi = {{0, 0, 8, 1}, {0, 1, 4, 1}, {4, 1, 4, 1}};
    // Six columns are joined for the description, from 1 to 6, which leaves column 7 free for the
    // value.
    for (int r = 7; r <= 15; ++r) g.spojevi.push_back({1, r, 6, 1});
    g.pravila = osnovna(2, false);
    // The format with two decimals starts at row 9, because rows 7 and 8 hold numbers of months
    // and not amounts.
    dodaj(g.pravila,
          {poravnaj(Z(0, 2, kSvi, 6), A::Center), datum(Z(1, 2, 1, 6)), datum(Z(3, 2, 3, 6)),
           datum(Z(5, 2, 5, 6)), datum(Z(7, 2, 7, 6)), podebljaj(Z(0, 0, kSvi, 1)),
           podebljaj(Z(1, 7, 1, 15)), poravnaj(Z(0, 7, 0, 15), A::Right),
           poravnaj(Z(7, 7, 7, 15), A::Right), prikaz(Z(7, 9, 7, 15)), plavo(Z(7, 7, 7, 15))});
    return g;
}

OpisGrida sg_25() {
    // Eight kinds of relief in rows 3 to 10, with the amount in column 2 and no total row.
    OpisGrida g{.ime = QStringLiteral("sg_25"),
                .stupaca = 3,
                .redaka = 11,
                .fiksnihRedaka = 3,
                .sirine = {55, 500, 200}};
    g.tekstovi = {
        {0, 0, S(u"6. PODACI O OLAKŠICAMA, OSLOBOĐENJIMA I POTICAJIMA")},
        {0, 1, S(u"R. br.")},
        {1, 1, S(u"OPIS")},
        {2, 1, S(u"IZNOS (u eurima i centima)")},
        {0, 2, S(u"1")},
        {1, 2, S(u"2")},
        {2, 2, S(u"3")},
        {1, 3,
         S(u"NEOPOREZIVI PRIMICI UMJETNIKA (članak 20. Zakona o pravima samostalnih umjetnika i "
           u"poticanju kulturnog i umjetničkog stvaralaštva)")},
        {1, 4,
         S(u"NEOPOREZIVI DIO UMJETNIČKOG HONORARA (članak 22. Zakona o pravima samostalnih "
           u"umjetnika i poticanju kulturnog i umjetničkog stvaralaštva)")},
        {1, 5, S(u"POREZNO PRIZNATI IZDACI REPREZENTACIJE (čl. 33. st. 1. t. 1. Zakona)")},
        {1, 6,
         S(u"UMANJENJE POREZA ZA UMIROVLJENIKE I OSOBE KOJE BORAVE NA POTPOMOGNUTIM PODRUČJIMA "
           u"I GRADU VUKOVARU (čl. 46. st. 1. Zakona)")},
        {1, 7, S(u"UMANJENJE POREZA ZA OLAKŠICU HRVI (čl. 42. st. 1. Zakona)")},
        {1, 8,
         S(u"UMANJENJE POREZA ZA OLAKŠICE NA POTPOMOGNUTIM PODRUČJIMA I PODRUČJU GRADA "
           u"VUKOVARA (čl. 43. Zakona)")},
        {1, 9, S(u"UMANJENJE POREZA FIZIČKIM OSOBAMA DO 25 GODINA ŽIVOTA (čl. 46. st. 2. Zakona)")},
        {1, 10,
         S(u"UMANJENJE POREZA FIZIČKIM OSOBAMA OD 26 DO 30 GODINA ŽIVOTA (čl. 46. st. 2. "
           u"Zakona)")}};
    brojevi(g.tekstovi, 3, 8);
    g.spojevi = {{0, 0, 3, 1}};
    g.pravila = osnovna(3);
    // All eight cells are opened as text, and rows 3 to 8 are then made amounts. Rows 9 and 10,
    // the reductions by age, keep the plain editor and get no number format.
    dodaj(g.pravila, {tekst(Z(2, 3, 2, 10)), iznos(Z(2, 3, 2, 8)), prikaz(Z(2, 3, 2, 8)),
                      podebljaj(Z(0, 0, kSvi, 1)), poravnaj(Z(1, 3, 1, 10), A::Left),
                      zakljucaj(Z(0, 0, 1, kSvi))});
    return g;
}

OpisGrida slobodanTekst(int broj, const QString& naslov, int redaka) {
    // The row count includes the title: 11 leaves ten lines to write in and 4 leaves three. The
    // text range is open-ended, so a new count needs no other change.
    OpisGrida g{.ime = QStringLiteral("sg_") + QString::number(broj),
                .stupaca = 1,
                .redaka = redaka,
                .fiksnihRedaka = 1,
                .sirine = {755}};
    g.tekstovi = {{0, 0, naslov}};
    g.pravila = osnovna(1, false);
    dodaj(g.pravila, {tekst(Z(0, 1, 0, kSvi)), podebljaj(Z(0, 0, kSvi, 0))});
    return g;
}

OpisGrida sg_28() {
    // Rows 4 to 15 are the months, so month m is in row m + 3; both routines that write the
    // coefficients rely on it. With a coefficient of 1.20 the captions give an increase of 1.2 *
    // 560.00 = 672.00 and a monthly allowance of 560.00 + 672.00 = 1,232.00.
    OpisGrida g{.ime = QStringLiteral("sg_28"),
                .stupaca = 5,
                .redaka = 19,
                .fiksnihRedaka = 4,
                .fiksnihStupaca = 1,
                .sirine = {95, 155, 170, 165, 170}};
    // The basic allowance of 560.00 is part of two captions as plain text. The amounts in column 1
    // come from elsewhere, so a new allowance has to be entered in both places.
    g.tekstovi = {
        {0, 0, S(u"9. UTVRĐIVANJE POREZA ZA ______ GODINU")},
        {0, 1, S(u"9.1. IZNOS DIJELA OSOBNOG ODBITKA ZA POREZNOG OBVEZNIKA I UZDRŽAVANE ČLANOVE")},
        {0, 2, S(u"MJESEC")},
        {1, 2, S(u"IZNOS OSNOVNOG OSOBNOG ODBITKA")},
        {2, 2, S(u"UKUPAN KOEFICIJENT UVEĆANJA OSNOVNOG OSOBNOG ODBITKA")},
        {3, 2, S(u"IZNOS UVEĆANJA OSNOVNOG OSOBNOG ODBITKA")},
        {4, 2, S(u"UKUPAN MJESEČNI IZNOS OSOBNOG ODBITKA")},
        {0, 3, S(u"1")},
        {1, 3, S(u"2") + kLfCr + S(u"(560.00)")},
        {2, 3, S(u"3")},
        {3, 3, S(u"4") + kLfCr + S(u"(st. 3*560.00)")},
        {4, 3, S2(u"5", u"(st. 2 + st. 4)")},
        {0, 16, S(u"UKUPNO 9.1.")},
        {0, 17,
         S(u"9.2. IZNOS DIJELA OSOBNOG ODBITKA ZA PLAĆENE DOPRINOSE ZA ZDRAVSTVENO OSIGURANJE U "
           u"TUZEMSTVU I DANA DAROVANJA (pod 3.3.)")},
        {0, 18, S(u"9.3. UKUPNO GODIŠNJI OSOBNI ODBITAK (9.1. + 9.2.)")}};
    const char16_t* mjeseci[12] = {u"I.",   u"II.",   u"III.", u"IV.", u"V.",  u"VI.",
                                   u"VII.", u"VIII.", u"IX.",  u"X.",  u"XI.", u"XII."};
    for (int i = 0; i < 12; ++i) g.tekstovi.push_back({0, 4 + i, S(mjeseci[i])});
    g.spojevi = {{0, 0, 5, 1}, {0, 1, 5, 1}, {0, 16, 4, 1}, {0, 17, 4, 1}, {0, 18, 4, 1}};
    g.pravila = osnovna(4);
    // The twelve months are open in columns 1 to 4, the three sums below them in column 4 alone;
    // the columns joined with the captions of those sums are locked.
    dodaj(g.pravila, {iznos(Z(1, 4, 4, 15)), iznos(Z(4, 16, 4, 18)), prikaz(Z(1, 4, 4, 15)),
                      prikaz(Z(4, 16, 4, 18)), podebljaj(Z(0, 0, kSvi, 1)),
                      podebljaj(Z(0, 17, kSvi, 18)), poravnaj(Z(0, 4, 0, 15), A::Center),
                      poravnaj(Z(0, 16, 0, 18), A::Left), zakljucaj(Z(1, 16, 3, 18))});
    return g;
}

// 9.4 to 9.7: a caption and a value per row under the title.
OpisGrida izracun(int broj, const QStringList& redovi, int redaka) {
    // redaka may be larger than the number of captions: the rows beyond them are real cells that
    // other code can use, but prikazanihRedaka keeps them out of the rows shown. There must not be
    // fewer rows than captions.
    OpisGrida g;
    g.ime = QStringLiteral("sg_") + QString::number(broj);
    g.stupaca = 2;
    g.redaka = redaka;
    g.fiksnihRedaka = 1;
    g.fiksnihStupaca = 1;
    g.sirine = {515, 240};
    for (int r = 0; r < redovi.size(); ++r) g.tekstovi.push_back({0, r, redovi[r]});
    g.prikazanihRedaka = static_cast<int>(redovi.size());
    g.spojevi = {{0, 0, 2, 1}};
    g.pravila = osnovna(1, false);
    const int zadnji = static_cast<int>(redovi.size()) - 1;
    // Amount editing reaches to the end of column 1, working rows included, while the format with
    // two decimals stops at the last row that has a caption.
    dodaj(g.pravila,
          {iznos(Z(1, 1, 1, kSvi)), prikaz(Z(1, 1, 1, zadnji)), podebljaj(Z(0, 0, kSvi, 0))});
    // Grid 30 has five decimals as its general format; its captioned values still carry the
    // two-decimal rule from above.
    if (broj == 30) g.format = QStringLiteral("%.5f");
    return g;
}

OpisGrida sg_33() {
    // Twenty person rows, 2 to 21, under a two-row heading. Column 5 is the total that the monthly
    // pass adds up, and it is made from columns 2, 3 and 4; the order of columns is therefore
    // shared with the coefficient code and the 2016 loader.
    OpisGrida g{.ime = QStringLiteral("sg_33"),
                .stupaca = 8,
                .redaka = 22,
                .fiksnihRedaka = 2,
                .fiksnihStupaca = 1,
                .sirine = {55, 140, 90, 100, 90, 80, 100, 100}};
    g.tekstovi = {{0, 0, S(u"Red. br.")},
                  {1, 0, S(u"Osoba")},
                  {2, 0, S(u"Faktor")},
                  {3, 0, S(u"Postotak osobnog odbitka")},
                  {4, 0, S(u"Faktor za invalida")},
                  {5, 0, S(u"Ukupni faktor")},
                  {6, 0, S(u"Vrijeme boravka")},
                  {6, 1, S(u"od")},
                  {7, 1, S(u"do")}};
    brojevi(g.tekstovi, 2, 20, 0, false);
    // The start values repeat what osobaPocetno writes on a reset: a share of 100 and the whole
    // year. The dates are literals here, while the reset builds them from kGodina, so a change of
    // year touches both.
    for (int r = 2; r <= 21; ++r) {
        g.tekstovi.push_back({3, r, S(u"100")});
        g.tekstovi.push_back({6, r, S(u"01.01.2024")});
        g.tekstovi.push_back({7, r, S(u"31.12.2024")});
    }
    g.spojevi = {{0, 0, 1, 2}, {1, 0, 1, 2}, {2, 0, 1, 2}, {3, 0, 1, 2},
                 {4, 0, 1, 2}, {5, 0, 1, 2}, {6, 0, 2, 1}};
    g.pravila = osnovna(2);
    // The kinds come from vrsteOsoba, so the list and the texts that FaktorOsobe looks up can be
    // kept alike. popis centres them, and the last rule sets them left.
    dodaj(g.pravila,
          {popis(Z(1, 2, 1, 21), vrsteOsoba()), iznos(Z(2, 2, 5, 21)), prikaz(Z(2, 2, 5, 21)),
           datum(Z(6, 2, 7, 21)), podebljaj(Z(0, 0, kSvi, 1)), poravnaj(Z(1, 2, 1, 21), A::Left)});
    return g;
}

OpisGrida sg_34() {
    // The first row asks whether a foreign account is used and starts as NE; the nine rows below
    // describe that account.
    OpisGrida g = natpisi(
        QStringLiteral("sg_34"), 200, 400,
        {S(u"Odabirem inozemni račun"), S(u"Broj računa"), S(u"Naziv banke / sjedište"),
         S(u"SWIFT/BIC banke primatelja"), S(u"Ime i prezime/Naziv primatelja"), S(u"Država"),
         S(u"Porezni broj države"), S(u"Mjesto"), S(u"Ulica"), S(u"Kućni broj")});
    g.tekstovi.push_back({1, 0, S(u"NE")});
    // The account's own pickers, masks and hints come with its entry handlers.
    g.pravila.push_back(tekst(Z(1, 0, 1, 9)));
    return g;
}

std::vector<OpisGrida> napravi() {
    // The place in this vector is the grid number, and nothing checks it: a description left out
    // or put in the middle would give all later numbers the wrong grid. New ones belong at the
    // end, in the order of their numbers.
    std::vector<OpisGrida> v;
    v.push_back(sg_0());
    v.push_back(sg_1());
    v.push_back(sg_2());
    v.push_back(sg_3());
    v.push_back(sg_4());
    v.push_back(sg_5());
    v.push_back(sg_6());
    v.push_back(placaTuzemna(7));
    v.push_back(placaTuzemna(8));
    v.push_back(placaInozemna(9));
    v.push_back(placaInozemna(10));
    v.push_back(placaTuzemna(11));
    v.push_back(placaInozemna(12));
    v.push_back(ukupno(13));
    v.push_back(sg_14());
    v.push_back(sg_15());
    v.push_back(placaInozemna(16));
    v.push_back(ukupno(17));
    v.push_back(sg_18());
    v.push_back(sg_19());
    v.push_back(sg_20());
    v.push_back(sg_21());
    v.push_back(sg_22());
    v.push_back(sg_23());
    v.push_back(ukupno(24));
    v.push_back(sg_25());
    v.push_back(slobodanTekst(26, S(u"7. POPIS PRILOŽENIH ISPRAVA"), 11));
    v.push_back(slobodanTekst(
        27, S(u"8. NAPOMENE POREZNOG OBVEZNIKA / OPUNOMOĆENIKA / POREZNOG SAVJETNIKA"), 4));
    v.push_back(sg_28());
    v.push_back(izracun(29,
                        {S(u"9.4. UTVRĐIVANJE GODIŠNJE POREZNE OSNOVICE"),
                         S(u"9.4.1. SVEUKUPNI GODIŠNJI DOHODAK (pod 5.)"),
                         S(u"9.4.2. UKUPNI GODIŠNJI OSOBNI ODBITAK (pod 9.3.) < ili = 9.4.1."),
                         S(u"9.4.3. GODIŠNJA POREZNA OSNOVICA (9.4.1. - 9.4.2.)")},
                        4));
    // Rows 8 to 10 hold what the calculation window and the print use.
    QStringList n30{S(u"9.5. UTVRĐIVANJE GODIŠNJEG POREZA"),
                    S(u"9.5.1. GODIŠNJA POREZNA OSNOVICA (9.4.3.)")};
    // nasloviStopa fills rows 2 to 5. With two captions before and two after there are eight, so
    // the last three of the eleven rows stay without a caption and out of the rows shown.
    n30 << nasloviStopa(S(u"20,00"), S(u"30,00"), S(u"20"), S(u"30"));
    n30 << S(u"9.5.6. UKUPNI GODIŠNJI POREZ (9.5.4. + 9.5.5.)")
        << S(u"9.5.7. PROSJEČNA POREZNA STOPA {9.5.6. / 5. DOH * 100");
    v.push_back(izracun(30, n30, 11));
    // Rows 15 and 16 hold the young taxpayers' reductions.
    v.push_back(izracun(
        31,
        {S(u"9.6. UTVRĐIVANJE RAZLIKE POREZA"),
         S(u"9.6.1. UMANJENJE POREZA OD SAMOSTALNE DJELATNOSTI NA PODRUČJU GRADA VUKOVARA <3>"),
         S(u"9.6.2. UMANJENJE POREZA OD SAMOSTALNE DJELATNOSTI NA POTPOMOGNUTOM PODRUČJU PRVE "
           u"SKUPINE <4>"),
         S(u"9.6.3. UKUPNO UMANJENJE POREZA OD SAMOSTALNE DJELATNOSTI (9.6.1.+ 9.6.2.)"),
         S(u"9.6.4. UMANJENJE ZA OLAKŠICU HRVI<5>"),
         S(u"9.6.5. UMANJENJE IZ ČL. 84. ST. 5. PRAVILNIKA"),
         S(u"9.6.6. UMANJENJE ZA 50% RAZMJERNOG DIJELA POREZNE OBVEZE KOJA SE ODNOSI NA MIROVINU "
           u"IZ ČL. 41. ST. 1 ZAKONA"),
         S(u"9.6.7. UMANJENJE ZA 50% RAZMJERNOG DIJELA POREZNE OBVEZE KOJA SE ODNOSI NA DOHODAK "
           u"OSTVAREN U VUKOVARU I NA PODRUČJIMA I. SKUPINE PO STUPNJU RAZVIJENOSTI IZ ČL. 46. "
           u"ST. 1 ZAKONA"),
         S(u"9.6.8. GODIŠNJA OBVEZA POREZA NAKON PROPISANIH UMANJENJA (9.5.8. - 9.6.3. - 9.6.4. - "
           u"9.6.5. - 9.6.6. - 9.6.7.)"),
         S(u"9.6.9. UPLAĆENI PREDUJAM POREZA U TUZEMSTVU (pod 5.)"),
         S(u"9.6.10. UKUPNO UPLAĆENI POREZ U INOZEMSTVU (pod 5.)"),
         S(u"9.6.11. UPLAĆENI POREZ U INOZEMSTVU KOJI SE MOŽE ODBITI ([( 4.1.3. + 4.1.4. + 4.1.6. "
           u"+ 4.2.2. + 4.3.1. ) * 9.5.9 ] < ili = 9.6.10)"),
         S(u"9.6.12. UKUPNO UPLAĆENI POREZ (9.6.9.+ 9.6.11.)"),
         S(u"9.6.13. RAZLIKA POREZA ZA UPLATU (9.6.8. - 9.6.12.)"),
         S(u"9.6.14. RAZLIKA POREZA ZA POVRAT (9.6.12. - 9.6.9.)")},
        17));
    v.push_back(izracun(
        32,
        {S(u"9.7. UTVRĐIVANJE PREDUJMA POREZA NA DOHODAK OD SAMOSTALNE DJELATNOSTI ZA SLJEDEĆE "
           u"POREZNO RAZDOBLJE"),
         S(u"9.7.1. UDIO DOHOTKA OD SAMOSTALNE DJELATNOSTI U SVEUKUPNOM DOHOTKU (4.3.3. stupac 7 / "
           u"sveukupni dohodak pod 5.) u postotku"),
         S(u"9.7.2. PREDUJAM POREZA NA DOHODAK (9.6.8. * 9.7.1. / broj mjeseci obavljanja "
           u"djelatnosti)")},
        3));
    v.push_back(sg_33());
    v.push_back(sg_34());
    return v;
}

}  // namespace

const std::vector<OpisGrida>& opisiGridova() {
    // Built at the first call and kept until the program ends, so references to the descriptions
    // stay valid. The language makes sure that two threads calling at once do not build it twice.
    static const std::vector<OpisGrida> v = napravi();
    return v;
}

const OpisGrida& opisGrida(int broj) {
    // at throws std::out_of_range for a number without a grid; a negative number becomes a huge
    // index in the cast and ends the same way.
    return opisiGridova().at(static_cast<size_t>(broj));
}

QStringList vrsteOsoba() {
    // The texts must equal those in the table of FaktorOsobe, letter by letter, or the chosen kind
    // gets a factor of 0. The first item is a prompt and has no entry there, so choosing it gives
    // 0 as well.
    QStringList l{S(u"Odabrati..."), S(u"Uža obitelj")};
    for (int i = 1; i <= 12; ++i) l << QString::number(i) + S(u". dijete");
    l << S(u"Invalidnost <100%") << S(u"Invalidnost =100%");
    return l;
}

QStringList nasloviStopa(const QString& niza, const QString& visa, const QString& nizaUZagradi,
                         const QString& visaUZagradi) {
    // Returns four captions, in the order of rows 2 to 5 of grid 30. Each rate comes in two
    // spellings, one for the sentence and one for the brackets: with "20,00" and "20", the third
    // reads "... PO STOPI 20,00% (9.5.2. * 20%)". The limit of 50.400,00 is part of the text and
    // does not follow the arguments.
    return {
        S(u"9.5.2. DIO POREZNE OSNOVICE DO 50.400,00 EURA ZA PRIMJENU STOPE ") + niza + u'%',
        S(u"9.5.3. DIO POREZNE OSNOVICE ZA PRIMJENU STOPE ") + visa + S(u"% (9.5.1. - 9.5.2.)"),
        S(u"9.5.4. GODIŠNJI POREZ PO STOPI ") + niza + S(u"% (9.5.2. * ") + nizaUZagradi + S(u"%)"),
        S(u"9.5.5. GODIŠNJI POREZ PO STOPI ") + visa + S(u"% (9.5.3. * ") + visaUZagradi +
            S(u"%)")};
}

QStringList stavke_cb_428_7() {
    // Passes on the list kept with the year's bases, so new bases are entered there and not here.
    return stavkeOsnovica();
}

QStringList stavke_cb_428_9() {
    // After the prompt, each item starts with its figure, then ">" and the case it applies to.
    // Figures use a decimal comma, as in "7,5", and a new item should keep that shape.
    return {S(u"Odabrati..."),
            S(u"20>samo na temelju generacijske solidarnosti"),
            S(u"15>osiguranik i individualne kapitalizirane štednje"),
            S(u"10>iznimka (poljoprivrednik, druga djelatnost), samo na temelju generacijske "
              u"solidarnosti"),
            S(u"5>iznimka (poljoprivrednik), osiguranik i individualne kapitalizirane štednje"),
            S(u"7,5>iznimka (druga djelatnost), osiguranik i individualne kapitalizirane "
              u"štednje")};
}

QStringList stavke_cb_428_10() {
    // The shape is that of the list above, with the lower figure for a second activity given as
    // the exception.
    return {S(u"Odabrati..."), S(u"5>na temelju individualne kapitalizirane štednje"),
            S(u"2,5>iznimka (druga djelatnost)")};
}

QStringList stavke_cb_428_11() {
    // The first figure is the general one for health insurance, and the second is the exception
    // for the cases named in its text.
    return {S(u"Odabrati..."), S(u"16,5> doprinos za zdravstveno osiguranje"),
            S(u"7,5>iznimka (poljoprivrednik, svećenik - druga djelatnost)")};
}

}  // namespace veltrano::doh
