/*
 * Builds the fields of the eleven pages as blocks of rows and decides what kind of control each
 * numbered field is. Page functions list captions and field numbers; tablica and polja turn a
 * number into a control name, ask vrstaPolja for its kind and izracunato whether it is read-only.
 * blokoviStranice makes the blocks afresh on each call, and dodajPolja puts the fields of all
 * pages into the registry. The number is thus the key shared by the layout, both lookups and the
 * code that fills controls by name, so it has to be changed in all of them together.
 */
#include <QSet>
#include <algorithm>
#include <array>

#include "forms/income/doh_2016/doh_2016.h"
#include "forms/income/doh_2016/doh_2016_godine.h"
#include "platform/controls/controls.h"

// The pages of the return and the sheets as tables: each table row a line of
// the printed form, its fields in the columns of the form.
namespace veltrano::doh2016 {
namespace {

using S = QString;
using K = ControlKind;

// Joins prefix and number without padding: ("DOH1_", 6) gives "DOH1_6". klijent and servis in
// doh_2016_opis.cpp spell out the same names, so the form cannot change on one side alone.
QString ime(const char* prefiks, int n) {
    return QString::fromLatin1(prefiks) + QString::number(n);
}

bool u(int n, std::initializer_list<int> brojevi) {
    return std::find(brojevi.begin(), brojevi.end(), n) != brojevi.end();
}

// Fields the return computes; the user types into the others.
bool izracunato(const QString& prefiks, int n) {
    // Built once, on the first call, and only read afterwards. The set holds full names because a
    // number means different fields under different prefixes: DOH4_5 is in it, DOH2_5 is not. A
    // prefix without entries, such as DOH1_ or DOH7_, gives false for every number.
    static const QSet<QString> polja = [] {
        QSet<QString> s;
        const auto dodaj = [&s](const char* p, std::initializer_list<int> b) {
            for (int n : b) s.insert(ime(p, n));
        };
        dodaj("DOH2_", {177});
        dodaj("DOH3_", {4,   11,  18, 122, 128, 134, 22,  25,  28,  72, 76,
                        140, 146, 78, 79,  148, 149, 150, 152, 153, 155});
        dodaj("DOH4_",
              {1,   5,   10,  15,  108, 109, 111, 113, 114, 52,  53,  119, 120, 125, 130, 135,
               140, 145, 150, 155, 157, 159, 181, 182, 183, 184, 185, 186, 187, 188, 189});
        dodaj("DOH6_", {2,  154, 160, 166, 168, 169, 21, 22, 76, 77,
                        81, 82,  86,  87,  191, 192, 23, 24, 97, 98});
        dodaj("DOH5_", {60, 66, 72, 78, 84, 90, 96, 102, 104, 105, 124, 125, 129});
        dodaj("DOH10_", {1, 2});
        dodaj("epom_F_", {32, 33, 34, 35, 36, 37, 15, 16, 18});
        dodaj("dpom_F_", {9, 10, 11, 12, 14, 48, 53, 15, 44, 45});
        return s;
    }();
    return polja.contains(prefiks + QString::number(n));
}

// A line of a table: its caption, then its fields column by column (0 leaves
// the column empty).
struct Red {
    QString oznaka;
    // The position of an entry is its column, so leading zeros move a field to the right. tablica
    // can do without trailing zeros, but stranicaDpom cuts its rows at fixed positions and needs
    // them.
    std::vector<int> polja;
};

// Makes one field for each number above zero. The caption goes to the first field present,
// wherever it stands: {0, 0, 0, 22, 25} under DOH3_ gives DOH3_22 in column 4 with the caption and
// DOH3_25 in column 5 without. A row of zeros adds nothing, and its caption is lost.
BlokPolja tablica(const QString& naslov, const char* prefiks, const QStringList& stupci,
                  const std::vector<Red>& redovi) {
    BlokPolja b{naslov, {}, stupci};
    const QString p = QString::fromLatin1(prefiks);
    for (const Red& r : redovi) {
        bool prvi = true;
        int stupac = 0;
        for (int n : r.polja) {
            // Counted before the test for 0, so an empty cell still takes up its column.
            ++stupac;
            if (n <= 0) continue;
            FieldRow f{prvi ? r.oznaka : QString(), ime(prefiks, n), vrstaPolja(p, n)};
            f.column = stupac;
            f.readOnly = izracunato(p, n);
            if (f.kind == K::Edit && p == u"DOH1_" && n == 6) f.maxLength = 11;
            b.polja.push_back(std::move(f));
            prvi = false;
        }
    }
    return b;
}

// A block of one field a line.
BlokPolja polja(const QString& naslov, const char* prefiks,
                const std::vector<std::pair<QString, int>>& redovi) {
    // No headings are given, and f.column keeps its default. Unlike tablica there is no test for
    // 0, so each pair yields a field.
    BlokPolja b{naslov, {}};
    const QString p = QString::fromLatin1(prefiks);
    for (const auto& [oznaka, n] : redovi) {
        FieldRow f{oznaka, ime(prefiks, n), vrstaPolja(p, n)};
        f.readOnly = izracunato(p, n);
        b.polja.push_back(std::move(f));
    }
    return b;
}

// "Izračun razlike" of the allowance of the assisted areas, on pages 7 and 8.
FieldRow razlikaOdbitka(const QString& gumb) {
    // FieldRow is filled by position: caption, control name, kind, hint. The caller passes the
    // control name because each of the two pages has its own button, Button7 and Button6.
    return {S("Razlika osobnog odbitka:"), gumb, K::Button,
            S("Izračun:\nTočka 6. pod 7. RAZLIKA OSOBNOG ODBITKA \n(čl. 36. st. 1. i 2. Zakona u "
              "odnosu na čl. 54. Zakona)")};
}

// The button "Obrasci" at the head of the return and of each sheet: the list
// of saved documents of the kind its page shows.
FieldRow obrasci(const QString& ime) {
    // The names passed in, fcShapeBtn1 to fcShapeBtn3, have to match gumbObrasci, which stranica()
    // in doh_2016_opis.cpp sets for the same page. The parameter hides the function ime in this
    // body.
    return {QString(), ime, K::Button, HintObrasci()};
}

std::vector<BlokPolja> stranica0() {
    std::vector<BlokPolja> b;
    b.push_back({S("Odabir"),
                 {obrasci(S("fcShapeBtn1")),
                  {S("Osoba iz baze klijenata:"), S("cb_baza_1"), K::Combo,
                   S("Popuni:\nIme i prezime\nIme roditelja\nAdresa\nOIB\niz padajuće liste.\n"
                     "Lista sadrži podatke iz baze klijenata.")},
                  {S("Banka:"), S("cb_ziro_1"), K::Combo},
                  {S("Popis poreznih ispostava:"), S("lb_ispostave"), K::Button,
                   S("Otvara popis područnih ureda i ispostava Porezne uprave.")},
                  {S("Godišnja pravila 2016.:"), S("Button8"), K::Button,
                   S("1. Otvorite stariju prijavu.\n2. Kliknite na gumb \"2016.\".\n"
                     "3. Na stranici \"Izračun\" kliknite \"Potvrdi promjenu\".\n"
                     "4. Provjerite rezultat.")}}});
    // The numbers do not follow the order of the form: the surname is 45 and the OIB 6. Fields 1,
    // 2, 4, 6, 8, 45 and 46 are overwritten when klijent fills in a client. The kinds come from
    // vrstaPolja: 51 and 52 are dates, 67 and 68 radio groups.
    b.push_back(polja(S("1. OPĆI PODACI O POREZNOM OBVEZNIKU"), "DOH1_",
                      {{S("Područni ured:"), 1},
                       {S("Ispostava:"), 2},
                       {S("Prijava poreza na dohodak za godinu:"), 3},
                       {S("1.1. Ime:"), 4},
                       {S("Prezime:"), 45},
                       {S("Ime roditelja:"), 46},
                       {S("1.2. Adresa prebivališta/uobičajenog boravišta:"), 8},
                       {S("1.3. OIB:"), 6},
                       {S("Telefon:"), 10},
                       {S("1.4. Umirovljenik (potvrdi)"), 68},
                       {S("Razdoblje umirovljenja od:"), 51},
                       {S("do:"), 52},
                       {S("1.5. PPDS i druga područja (1) (označiti):"), 67}}));
    // Under DOH1_ only 51 and 52 count as dates, so the Od and Do columns here, and in the next
    // table, are plain text.
    b.push_back(tablica(
        S("1.6. PROMJENA PREBIVALIŠTA/UOBIČAJENOG BORAVIŠTA"), "DOH1_",
        {S("Red. br."), S("Od"), S("Do"), S("Država"), S("Mjesto"), S("Ulica"), S("Kućni broj")},
        {{S("1."), {11, 12, 13, 14, 15, 16, 48}},
         {S("2."), {17, 18, 19, 20, 21, 22, 49}},
         {S("3."), {23, 24, 25, 26, 27, 28, 50}}}));
    b.push_back(tablica(
        S("1.7. INVALIDNOST"), "DOH1_",
        {S("Red. br."), S("Od"), S("Do"), S("HRVI DA/NE"), S("Postotak"), S("I"), S("I*")},
        {{S("1."), {53, 54, 55, 56, 57, 63, 64}}, {S("2."), {58, 59, 60, 61, 62, 65, 66}}}));
    b.push_back(polja(S("1.8. i 1.9."), "DOH1_",
                      {{S("1.8. Broj računa:"), 35},
                       {S("Banka (naziv i sjedište):"), 39},
                       {S("1.9. Opunomoćenik/porezni savjetnik:"), 41},
                       {S("Adresa:"), 43},
                       {S("OIB:"), 44}}));
    return b;
}

// Builds the allowance page. Its names are put together here and not by ime(), and vrstaPolja and
// izracunato are not asked, so the kind or read-only state of a DOH9_ field is changed in this
// function.
std::vector<BlokPolja> stranica1() {
    std::vector<BlokPolja> b;
    // The page's three instructions stand beside the choices they name.
    b.push_back({S("Izračun osobnog odbitka"),
                 {{S("1. U donjoj tablici odaberite redni broj"), S("RGoSoD"), K::RadioGroup},
                  {S("2. Odaberite subjekta iz \"Obveznik\""), S("DOH9_3"), K::Combo},
                  {S("3. Odaberite područje iz \"Izvan PPDS\""), S("DOH9_4"), K::Combo},
                  {S("Izračun:"), S("Button1"), K::Button},
                  {QString(), S("Button2"), K::Button},
                  {QString(), S("Button3"), K::Button},
                  {QString(), S("Button4"), K::Button,
                   S("Postavi datume za odabranog subjekta:\nod: 01.01.11\ndo: 31.12.11")}}});
    BlokPolja osobe{
        S("Osobe"),
        {},
        {S("Osoba"), S("Faktor"), S("Postotak\nosob.\nodbitka"), S("Faktor za\ninvalida"),
         S("Ukupni\nfaktor"), S("Područje"), S("od"), S("do")}};
    for (int r = 1; r <= 17; ++r)
        for (int c = 1; c <= 8; ++c) {
            // Column first, then row: the factor of the third person, c = 2 and r = 3, is
            // DOH9_2_3. Swapping the two arg calls would name another cell, DOH9_3_2, with no
            // error at this point.
            const QString n = S("DOH9_%1_%2").arg(c).arg(r);
            // Columns 1 and 6 are labels, 7 and 8 dates, 2 to 5 amounts. Of these only column 5,
            // the total factor, is read-only.
            const K k = c == 1 || c == 6 ? K::Label : c >= 7 ? K::Date : K::Amount;
            FieldRow f{c == 1 ? QString::number(r) + u'.' : QString(), n, k};
            f.column = c;
            f.readOnly = c == 5;
            if (c == 4)
                f.hint = r == 1 ? S("0,30 - invalid\n0,00 - nije invalid")
                                : S("0,25 - invalid\n0,00 - nije invalid");
            osobe.polja.push_back(std::move(f));
        }
    b.push_back(std::move(osobe));
    // DOH9_8 is never shown, as its visibleWhen gives false, yet it stays in the block and so
    // reaches the registry through dodajPolja. Its values are given by position, with blanks and
    // defaults up to visibleWhen; a member inserted into FieldRow would shift them.
    b.push_back(
        {S("Izračun osobnog odbitka za umirovljenike:"),
         {{S("Vrsta obveznika"), S("DOH9_5"), K::RadioGroup},
          {S("Iznos mirovine:"), S("DOH9_1"), K::Amount, S("Upisati iznos na godišnjoj razini")},
          {S("Osobni odbitak umirovljenika:"), S("DOH9_2"), K::Amount, S("I. - XII. mj.")},
          {QString(), S("DOH9_8"), K::Amount, {}, false, 0, false, [](const ControlRegistry&) {
               return false;
           }}}});
    // Heading c stands at index c - 1. The blanks for 8 to 11 belong to hidden columns and keep
    // heading 12 at its index.
    static const std::array<const char*, 12> kStupci = {"Uk. faktor\nizvan PPDS",
                                                        "Uk. faktor\nna PPDS",
                                                        "Osnovni\nosob.\nodbitak",
                                                        "Faktor na\nP1",
                                                        "Iznos osn.\nosob. odb.\nna P1",
                                                        "Faktor na\nP2",
                                                        "Iznos osn.\nosob. odb.\nna P2",
                                                        "",
                                                        "",
                                                        "",
                                                        "",
                                                        "Iznos \nmjesečnog\nosobnog\nodbitka"};
    // Factors and amounts side by side would not fit: two tables of the months.
    for (const auto& [naslov, stupci] : std::vector<std::pair<QString, std::vector<int>>>{
             {S("Mjesečni izračun: faktori"), {1, 2, 4, 6, 8, 10}},
             {S("Mjesečni izračun: iznosi"), {3, 5, 7, 9, 11, 12}}}) {
        // Each month column from 1 to 12 is in exactly one of the two lists, so the two blocks
        // hold 12 × 12 = 144 fields. A column left out of both would never reach the registry.
        BlokPolja mjeseci{naslov, {}, {}};
        for (int c : stupci) mjeseci.stupci << S::fromUtf8(kStupci[static_cast<size_t>(c - 1)]);
        for (int m = 1; m <= 12; ++m) {
            int stupac = 0;
            for (int c : stupci) {
                // c is the column number in the name, stupac the place in this block. Among the
                // amounts c = 12 stands sixth, so July is DOH9_m_12_7 in column 6; the hidden c =
                // 9 and c = 11 still take places 4 and 5.
                FieldRow f{stupac == 0 ? QString::number(m) + u'.' : QString(),
                           S("DOH9_m_%1_%2").arg(c).arg(m), K::Amount};
                f.column = ++stupac;
                // The areas P3 and P4 are no more.
                if (c >= 8 && c <= 11) f.visibleWhen = [](const ControlRegistry&) { return false; };
                mjeseci.polja.push_back(std::move(f));
            }
        }
        b.push_back(std::move(mjeseci));
    }
    return b;
}

std::vector<BlokPolja> stranica2() {
    std::vector<BlokPolja> b;
    BlokPolja uzdrzavani{
        S("2. PODACI O UZDRŽAVANIM ČLANOVIMA"),
        {},
        {S("Red. br."), S("Ime i prezime"), S("Srodstvo"), S("OIB"), S("Invalidnost"), S("Od dana"),
         S("Od mjeseca"), S("Do dana"), S("Do mjeseca"), S("Područje"), S("Postotak")}};
    for (int i = 0; i < 9; ++i) {
        const int o = 10 * i;
        // Columns 3 to 9 step by ten per person, the others by one. The third person, i = 2 and o
        // = 20, has 166, 180, 21, 22, 23, 25, 26, 27, 28, 139 and 149. For nine persons the number
        // ranges do not meet, but a tenth would take 164 + 9 = 173, which is field 3.1 below.
        const std::array<int, 11> n = {164 + i, 178 + i, 1 + o, 2 + o,   3 + o,  5 + o,
                                       6 + o,   7 + o,   8 + o, 137 + i, 147 + i};
        for (size_t c = 0; c < n.size(); ++c) {
            FieldRow f{c == 0 ? QString::number(i + 1) + u'.' : QString(), ime("DOH2_", n[c]),
                       K::Edit};
            f.column = static_cast<int>(c) + 1;
            // As wide as what each column holds: a row number, an OIB, a
            // mark, days and months, an area, a percentage.
            static constexpr std::array<int, 11> kDuljine = {3, 30, 15, 11, 2, 3, 3, 3, 3, 13, 3};
            // The limit is picked by column index, so kDuljine must keep the order of the headings
            // and of n. Index 3 is the OIB, with 11 characters, and the next line restricts that
            // column alone to digits.
            f.maxLength = kDuljine[c];
            f.digitsOnly = c == 3;
            uzdrzavani.polja.push_back(std::move(f));
        }
    }
    uzdrzavani.polja.push_back({S("Brisanje:"), S("btObrisiImena"), K::Button});
    uzdrzavani.polja.push_back({QString(), S("Button5"), K::Button});
    b.push_back(std::move(uzdrzavani));
    b.push_back(polja(S("3. UVEĆANJE OSOBNOG ODBITKA"), "DOH2_",
                      {{S("3.1. Doprinosi za zdravstveno osiguranje plaćeni u tuzemstvu"), 173},
                       {S("3.2. Darovanja"), 176},
                       {S("3.3. Ukupno (3.1. + 3.2.)"), 177}}));
    return b;
}

std::vector<BlokPolja> stranica3() {
    std::vector<BlokPolja> b;
    // Rows 1 to 3 step by seven and rows 4 to 6 by six from 118, so no single formula gives the
    // numbers. The income column is read-only throughout; the tax column is typed except for its
    // total, 25.
    b.push_back(tablica(
        S("4.1.1. PLAĆE"), "DOH3_",
        {S("OIB isplatitelja"), S("Primitak"), S("Doprinosi"), S("Dohodak"), S("Porez i prirez")},
        {{S("1."), {1, 2, 3, 4, 7}},
         {S("2."), {8, 9, 10, 11, 14}},
         {S("3."), {15, 16, 17, 18, 21}},
         {S("4."), {118, 119, 120, 122, 123}},
         {S("5."), {124, 125, 126, 128, 129}},
         {S("6."), {130, 131, 132, 134, 135}},
         {S("Ukupno 4.1.1."), {0, 0, 0, 22, 25}}}));
    // In rows 1 to 3 the pension and the contributions use 92 to 97, apart from the rest of their
    // row. The last two rows hold totals only, all read-only: 78 and 79 for this section, 148 and
    // 149 for both.
    b.push_back(tablica(S("4.1.2. MIROVINE"), "DOH3_",
                        {S("OIB isplatitelja"), S("Razdoblje"), S("Mirovina"), S("Doprinosi"),
                         S("Dohodak"), S("Porez i prirez")},
                        {{S("1."), {26, 27, 92, 95, 28, 31}},
                         {S("2."), {70, 71, 93, 96, 72, 73}},
                         {S("3."), {74, 75, 94, 97, 76, 77}},
                         {S("4."), {136, 137, 138, 139, 140, 141}},
                         {S("5."), {142, 143, 144, 145, 146, 147}},
                         {S("Ukupno 4.1.2."), {0, 0, 0, 0, 78, 79}},
                         {S("4.1.3. Ukupno (4.1.1. + 4.1.2.)"), {0, 0, 0, 0, 148, 149}}}));
    b.push_back(tablica(S("4.1.4. DOHODAK HRVATSKIH RATNIH VOJNIH INVALIDA KOJI SE NE OPOREZUJE"),
                        "DOH3_", {S("Stupanj invalidnosti (%)"), S("Dohodak"), S("Udio (%)")},
                        {{S("1."), {150, 151, 152}}, {S("2."), {153, 154, 155}}}));
    return b;
}

std::vector<BlokPolja> stranica4() {
    std::vector<BlokPolja> b;
    b.push_back(polja(QString(), "DOH4_", {{S("OIB:"), 1}}));
    // Columns 5 and 6, the loss and the income, are read-only, and so is the total row, which
    // begins at column 5. The OIBs 3, 8 and 13 are text; the other cells are amounts.
    b.push_back(tablica(
        S("4.2.1. DOHODAK OD SAMOSTALNE DJELATNOSTI"), "DOH4_",
        {S("Pojedinačni dohodak/gubitak"), S("Umanjenje dohotka"), S("OIB nositelja zajedničke"),
         S("Zajednički dohodak"), S("Gubitak"), S("Dohodak"), S("Plaćeni predujam")},
        {{S("1."), {2, 108, 3, 4, 109, 5, 6}},
         {S("2."), {7, 110, 8, 9, 111, 10, 11}},
         {S("3."), {12, 112, 13, 14, 113, 15, 16}},
         {S("Ukupno"), {0, 0, 0, 0, 114, 52, 53}}}));
    b.push_back(polja(QString(), "DOH4_",
                      {{S("4.2.2. Umanjenje za preneseni gubitak"), 116},
                       {S("4.2.3. Ukupni dohodak"), 119},
                       {S("4.2.3. Plaćeni predujam"), 120},
                       {S("4.2.4. Predujam za sljedeće razdoblje"), 160}}));
    b.push_back(polja(S("4.2.5. UMANJENJA DOHOTKA POJEDINCA"), "DOH4_",
                      {{S("Plaće novozaposlenih"), 121},
                       {S("Državna potpora za praktičnu izobrazbu"), 122},
                       {S("Državna potpora za obrazovanje"), 123},
                       {S("Istraživanje i razvoj"), 124},
                       {S("Ukupno"), 125}}));
    // Row k starts at 126 + 5(k - 1), so row 3 is 136 to 140. The year that opens a row is text,
    // and the loss carried forward that closes it is read-only.
    b.push_back(tablica(S("4.2.6. PRIJENOS GUBITKA"), "DOH4_",
                        {S("Godina"), S("Preneseni gubitak"), S("Umanjenje u tekućoj godini"),
                         S("Gubitak tekuće godine"), S("Gubitak za prijenos")},
                        {{S("1."), {126, 127, 128, 129, 130}},
                         {S("2."), {131, 132, 133, 134, 135}},
                         {S("3."), {136, 137, 138, 139, 140}},
                         {S("4."), {141, 142, 143, 144, 145}},
                         {S("5."), {146, 147, 148, 149, 150}},
                         {S("6."), {151, 152, 153, 154, 155}}}));
    b.push_back(
        tablica(S("4.2.7. DOHODAK NA PODRUČJIMA POSEBNE DRŽAVNE SKRBI"), "DOH4_",
                {S("Dohodak"), S("Udio (%)")},
                {{S("I. skupina i Grad Vukovar"), {156, 157}}, {S("II. skupina"), {158, 159}}}));
    // All twenty numbers, 161 to 180, become dates through the range test in vrstaPolja. Row k has
    // 159 + 2k and 160 + 2k, then the same two plus ten: row 3 is 165, 166, 175, 176. The block
    // stays in a variable because a row of buttons is still to be added.
    BlokPolja razdoblja =
        tablica(S("4.2.8. DOPRINOSI ZA DRUGU DJELATNOST"), "DOH4_",
                {S("Samostalna od"), S("Samostalna do"), S("Druga od"), S("Druga do")},
                {{S("1."), {161, 162, 171, 172}},
                 {S("2."), {163, 164, 173, 174}},
                 {S("3."), {165, 166, 175, 176}},
                 {S("4."), {167, 168, 177, 178}},
                 {S("5."), {169, 170, 179, 180}}});
    for (const auto& [oznaka, ime_, stupac] :
         std::vector<std::tuple<QString, QString, int>>{{S("01.01.-31.12."), S("bt_428_1"), 1},
                                                        {S("  .  .  "), S("bt_428_2"), 2},
                                                        {QString(), S("bt_428_3"), 3},
                                                        {QString(), S("bt_428_4"), 4}}) {
        FieldRow f{stupac == 1 ? S("Datumi") : QString(), ime_, K::Button};
        f.column = stupac;
        // Columns 1 and 3 open a pair of dates and offer the whole year; 2 and 4 offer clearing.
        // This sets the hint only, not what a click does.
        f.hint = stupac % 2 ? S("01.01.-31.12.") : S("Obriši sve datume");
        razdoblja.polja.push_back(std::move(f));
    }
    b.push_back(std::move(razdoblja));
    // Field 190 comes last so that the combo box of commonly used amounts stands straight after
    // it. It can be typed, while 181 to 185 are read-only.
    BlokPolja doprinosi = polja(QString(), "DOH4_",
                                {{S("Broj mjeseci samostalne djelatnosti"), 181},
                                 {S("Broj mjeseci druge djelatnosti"), 182},
                                 {S("Dohodak (zbroj stupca 2. iz 4.2.1.)"), 183},
                                 {S("Dohodak za mjesece druge djelatnosti"), 184},
                                 {S("Najviša osnovica za mjesece druge djelatnosti"), 185},
                                 {S("Propisana godišnja osnovica"), 190}});
    doprinosi.polja.push_back(
        {QString(), S("cb_428_7"), K::Combo, S("Odabrati najčešće korišteni iznos")});
    // These rows have to follow the combo box, so they are not in the polja call above. Their kind
    // is given outright and agrees with vrstaPolja. The rates 191 to 193 are typed; the base 186
    // and the contributions 187 to 189 are read-only.
    for (const auto& [oznaka, n] : std::vector<std::pair<QString, int>>{
             {S("Osnovica za doprinose"), 186},
             {S("Stopa MIO I. stup (%)"), 191},
             {S("Stopa MIO II. stup (%)"), 192},
             {S("Stopa zdravstvenog osiguranja (%)"), 193},
             {S("Doprinos za mirovinsko osiguranje na temelju generacijske solidarnosti"), 187},
             {S("Doprinos za mirovinsko osiguranje na temelju individualne kapitalizirane "
                "štednje"),
              188},
             {S("Doprinos za zdravstveno osiguranje"), 189}})
        doprinosi.polja.push_back(
            {oznaka, ime("DOH4_", n), K::Amount, {}, izracunato(S("DOH4_"), n)});
    b.push_back(std::move(doprinosi));
    return b;
}

std::vector<BlokPolja> stranica5() {
    std::vector<BlokPolja> b;
    b.push_back(polja(QString(), "DOH6_", {{S("OIB:"), 2}}));
    b.push_back(tablica(S("4.3. DOHODAK OD IMOVINE I IMOVINSKIH PRAVA"), "DOH6_",
                        {S("Pojedinačni dohodak"), S("OIB nositelja zajedničke"),
                         S("Zajednički dohodak"), S("Ukupno"), S("Porez")},
                        {{S("1."), {150, 151, 152, 154, 155}},
                         {S("2."), {156, 157, 158, 160, 161}},
                         {S("3."), {162, 163, 164, 166, 167}},
                         {S("Ukupno 4.3."), {0, 0, 0, 168, 169}}}));
    const QStringList dohodakPorez{S("Dohodak"), S("Porez")};
    // Builds one table of income and tax, with rows numbered from 1 and a total row at the end.
    // For 4.4.1 the pair {3, 4} gives row "1." with DOH6_3 in column 1 and DOH6_4 in column 2, and
    // {21, 22} gives the total. Each call appends to b, so the calls must keep the order of the
    // form. The totals passed in are also listed in izracunato; a new one has to be entered there
    // to be read-only.
    const auto kapital = [&](const QString& naslov, std::vector<std::array<int, 2>> redovi,
                             std::array<int, 2> ukupno) {
        std::vector<Red> r;
        int i = 0;
        for (const auto& [d, p] : redovi) r.push_back({QString::number(++i) + u'.', {d, p}});
        r.push_back({S("Ukupno"), {ukupno[0], ukupno[1]}});
        b.push_back(tablica(naslov, "DOH6_", dohodakPorez, r));
    };
    kapital(S("4.4.1. DIVIDENDE I UDJELI U DOBITI"), {{3, 4}, {7, 8}, {11, 12}}, {21, 22});
    kapital(S("4.4.2. KAMATE"), {{68, 69}, {71, 72}, {74, 75}}, {76, 77});
    kapital(S("4.4.3. IZUZIMANJA"), {{79, 80}, {171, 172}, {174, 175}}, {81, 82});
    kapital(S("4.4.4. DODJELA I OPCIJSKA KUPNJA DIONICA"), {{84, 85}, {177, 178}, {180, 181}},
            {86, 87});
    kapital(S("4.4.5. KAPITALNI DOBICI"), {{183, 184}, {186, 187}, {189, 190}}, {191, 192});
    b.push_back(tablica(S("4.4.6. UKUPNO DOHODAK OD KAPITALA"), "DOH6_", dohodakPorez,
                        {{S("Ukupno 4.4."), {23, 24}}}));
    kapital(S("4.5. DOHODAK OD OSIGURANJA"), {{89, 90}, {92, 93}, {95, 96}}, {97, 98});
    return b;
}

std::vector<BlokPolja> stranica6() {
    std::vector<BlokPolja> b;
    static const std::array<const char*, 8> kVrste = {
        "Članovi skupština i nadzornih odbora",         "Autorski honorari",
        "Umjetnički, sportski i književni rad",         "Putnici, zastupnici, suci",
        "Primici u naravi, učenici i studenti",         "Naknade umjetnicima za isporučena djela",
        "Profesionalni novinari, umjetnici i sportaši", "Ostali primici"};
    std::vector<Red> redovi;
    for (int i = 0; i < 8; ++i) {
        // Each kind of receipt spans six numbers, of which n + 3 is not placed. For i = 2, n is 68
        // and the row takes 68, 69, 70, 72 and 73. The income, n + 4, has to stay in step with the
        // DOH5_ list in izracunato: 60, 66, 72 and on to 102.
        const int n = 56 + 6 * i;
        redovi.push_back({QString::number(i + 1) + S(". ") + S::fromUtf8(kVrste[i]),
                          {n, n + 1, n + 2, n + 4, n + 5}});
    }
    redovi.push_back({S("Ukupno 4.6."), {0, 0, 0, 104, 105}});
    // Held in a variable so that cells can be hidden before the block is added. mid(5) cuts off
    // "DOH5_" and leaves the number: DOH5_75 gives 75, the expenses of the fourth kind, where n =
    // 74. Hidden cells remain in the block and still go to the registry.
    BlokPolja drugi =
        tablica(S("4.6. DRUGI DOHODAK"), "DOH5_",
                {S("Primitak"), S("Izdaci"), S("Doprinosi"), S("Dohodak"), S("Porez")}, redovi);
    // Expenses and contributions the kind of receipt does not have.
    for (FieldRow& f : drugi.polja)
        if (u(f.name.mid(5).toInt(), {57, 75, 81, 99, 64, 88, 94}))
            f.visibleWhen = [](const ControlRegistry&) { return false; };
    b.push_back(std::move(drugi));
    b.push_back(tablica(S("4.7. INOZEMNI DOHODAK"), "DOH5_",
                        {S("Izvor"), S("Država"), S("Dohodak"), S("Porez plaćen u tuzemstvu"),
                         S("Porez plaćen u inozemstvu")},
                        {{S("1."), {106, 107, 110, 111, 126}},
                         {S("2."), {112, 113, 116, 117, 127}},
                         {S("3."), {118, 119, 122, 123, 128}},
                         {S("Ukupno 4.7."), {0, 0, 124, 125, 129}}}));
    return b;
}

std::vector<BlokPolja> stranica7() {
    std::vector<BlokPolja> b;
    b.push_back(
        polja(S("5. UKUPNI DOHODAK I PLAĆENI POREZ"), "DOH10_",
              {{S("5.1. Ukupni dohodak"), 1}, {S("5.2. Ukupno plaćeni porez i prirez"), 2}}));
    b.push_back(polja(S("6. POREZNE OLAKŠICE"), "DOH10_",
                      {{S("6.1."), 3},
                       {S("6.2."), 4},
                       {S("6.3."), 8},
                       {S("6.4. Razlika osobnog odbitka"), 9},
                       {S("6.5."), 10},
                       {S("6.6."), 11}}));
    // Adds the button to the block pushed last, section 6. After the next push_back, b.back()
    // would be section 7.
    b.back().polja.push_back(razlikaOdbitka(S("Button7")));
    std::vector<std::pair<QString, int>> prilozi, napomene;
    // Ten attachments, 12 to 21, and six notes, 22 to 27, each list captioned from 1: n = 21 is
    // "10." and n = 22 is "1." again. vrstaPolja makes DOH10_ fields text from 12 on.
    for (int n = 12; n <= 21; ++n) prilozi.push_back({QString::number(n - 11) + u'.', n});
    for (int n = 22; n <= 27; ++n) napomene.push_back({QString::number(n - 21) + u'.', n});
    b.push_back(polja(S("7. PRILOZI"), "DOH10_", prilozi));
    b.push_back(polja(S("8. NAPOMENE"), "DOH10_", napomene));
    return b;
}

std::vector<BlokPolja> stranica8() {
    std::vector<BlokPolja> b;
    // The rows without a caption stay visible here; an empty caption hides a field only in the
    // block 9.2. - 9.7. below.
    b.push_back(polja(QString(), "DOH7_",
                      {{S("Godina:"), 1},
                       {S("Iznos osnovnog osobnog odbitka:"), 149},
                       {S("Propisani granični iznosi:"), 188},
                       {QString(), 146},
                       {S("Propisane stope poreza:"), 141},
                       {QString(), 186},
                       {QString(), 142}}));
    static const std::array<const char*, 12> kMjeseci = {
        "I.", "II.", "III.", "IV.", "V.", "VI.", "VII.", "VIII.", "IX.", "X.", "XI.", "XII."};
    std::vector<Red> faktori, iznosi;
    for (int m = 0; m < 12; ++m) {
        // A month draws on three series: 75 + 5m, 2 + 4m and 154 + m. For March, m = 2, the
        // factors are 85, 10 and 156 and the amounts 11, 86, 87, 12 and 13. Over the year the
        // series stay within 2-49, 75-132 and 154-165, clear of the total 51 and of the numbers in
        // 9.2. - 9.7.
        faktori.push_back({S::fromLatin1(kMjeseci[m]), {75 + 5 * m, 2 + 4 * m, 154 + m}});
        iznosi.push_back({S::fromLatin1(kMjeseci[m]),
                          {3 + 4 * m, 76 + 5 * m, 77 + 5 * m, 4 + 4 * m, 5 + 4 * m}});
    }
    iznosi.push_back({S("9.1. Ukupno"), {0, 0, 0, 0, 51}});
    // The amounts in the headings are plain text and feed no calculation in this function.
    b.push_back(tablica(S("9.1. OSOBNI ODBITAK: faktori"), "DOH7_",
                        {S("2 Faktor"), S("3 P1\n(3.500,00)"), S("4 P2\n(3.000,00)")}, faktori));
    b.push_back(
        tablica(S("9.1. OSOBNI ODBITAK: iznosi"), "DOH7_",
                {S("5 (st. 2 × 2.600,00)"), S("6 (st.3 x 3.500,00)"), S("7 (st. 4 x 3.000,00)"),
                 S("OSOBNI ODBITAK UMIROVLJENIKA\n(3.400,00)"), S("9 (5+6+7+8)")},
                iznosi));
    // An empty caption is a signal in this block: the loop after it hides each such field, here
    // 147, 189, 187 and 143. A field added without a caption would vanish as well. The loop works
    // on b.back(), so it must run before the next push_back.
    b.push_back(polja(S("9.2. - 9.7."), "DOH7_",
                      {{S("9.2. Uvećanje osobnog odbitka"), 135},
                       {S("9.3. Ukupni osobni odbitak"), 136},
                       {S("9.4.1. Ukupni dohodak"), 52},
                       {S("9.4.2. Iskorišteni osobni odbitak"), 55},
                       {S("9.4.3. Godišnja porezna osnovica"), 71},
                       {S("9.5.1. Porezna osnovica"), 56},
                       {S("9.5.2. Do 26.400,00"), 178},
                       {S("9.5.3. Od 26.400,00 do 158.400,00"), 57},
                       {S("9.5.4. Iznad 158.400,00"), 72},
                       {S("9.5.5. Porez 12%"), 59},
                       {S("9.5.6. Porez 25%"), 60},
                       {S("9.5.7. Porez 40%"), 61},
                       {S("9.5.8. Ukupni godišnji porez"), 62},
                       {S("Propisana stopa prireza (npr. ako je 18% upisati 18)"), 145},
                       {S("9.5.9. Godišnji prirez"), 63},
                       {S("9.6.1. Godišnji porez i prirez"), 65},
                       {S("9.6.2. Prosječna porezna stopa"), 182},
                       {S("9.6.3. Inozemni dohodak oslobođen poreza"), 183},
                       {S("9.6.4. Ukupni dohodak za progresiju"), 184},
                       {S("9.6.5. Porez i prirez nakon progresije"), 185},
                       {S("9.6.6. Umanjenje I. skupina"), 150},
                       {S("9.6.7. Umanjenje II. skupina"), 151},
                       {S("9.6.8. Ukupno umanjenje"), 153},
                       {S("9.6.9. Umanjenje za HRVI"), 66},
                       {S("9.6.10. Godišnja obveza"), 67},
                       {S("9.6.11. Plaćeni predujam u tuzemstvu"), 68},
                       {S("9.6.12. Porez plaćen u inozemstvu"), 69},
                       {S("9.6.13. Porez plaćen u inozemstvu koji se priznaje"), 70},
                       {S("9.6.14. Ukupno plaćeno"), 73},
                       {S("9.6.15. Razlika za uplatu"), 74},
                       {S("9.6.16. Razlika za povrat"), 140},
                       {S("9.7.1. Udio dohotka od samostalne djelatnosti (%)"), 190},
                       {S("Broj mjeseci obavljanja djelatnosti"), 192},
                       {S("9.7.2. Predujam poreza na dohodak"), 191},
                       {QString(), 147},
                       {QString(), 189},
                       {QString(), 187},
                       {QString(), 143}}));
    // The upper limit and the rates shown twice stay out of view.
    for (FieldRow& f : b.back().polja)
        if (f.label.isEmpty()) f.visibleWhen = [](const ControlRegistry&) { return false; };
    b.push_back({S("Stopa prireza, prosječna porezna stopa i razlika osobnog odbitka"),
                 {{S("Stopa prireza:"), S("cbGradPrirez"), K::Combo, S("Odabrati stopu")},
                  {QString(), S("SpeedButton1"), K::Button,
                   S("Ažurirajte stope\nStope prireza preuzimaju se sa stranica Porezne uprave.")},
                  {S("Broj decimalnih mjesta prosječne stope:"), S("cb_broj_decimala"), K::Combo},
                  razlikaOdbitka(S("Button6"))}});
    return b;
}

std::vector<BlokPolja> stranicaEpom() {
    std::vector<BlokPolja> b;
    BlokPolja naslov =
        polja(S("Obrazac EPOM - EVIDENCIJA O PRIMICIMA OD NESAMOSTALNOG RADA"), "epom_F_",
              {{S("Evidencija o primicima od nesamostalnog rada u _______ godini"), 1}});
    naslov.polja.insert(naslov.polja.begin(), obrasci(S("fcShapeBtn2")));
    b.push_back(std::move(naslov));
    b.push_back(polja(S("I. Opći podaci o članu posade broda u međunarodnoj plovidbi"), "epom_F_",
                      {{S("Ime i prezime:"), 2}, {S("Adresa:"), 3}, {S("OIB:"), 4}}));
    // The days of row 5 are field 26, not 14, because 14 is the total of receipts in part III. The
    // last column, 32 to 37, is read-only; the other cells are typed.
    b.push_back(tablica(S("II. Izračun pomorskog dodatka"), "epom_F_",
                        {S("Red. br."), S("Broj dana u plovidbi"),
                         S("Iznos pomorskog dodatka po danu plovidbe (u eurima i centima)"),
                         S("Ukupni iznos pomorskog dodatka (u eurima i centima)")},
                        {{S("1."), {5, 10, 27, 32}},
                         {S("2."), {6, 11, 28, 33}},
                         {S("3."), {7, 12, 29, 34}},
                         {S("4."), {8, 13, 30, 35}},
                         {S("5."), {9, 26, 31, 36}},
                         {S("Ukupni iznos pomorskog dodatka"), {0, 0, 0, 37}}}));
    // Only 14 and 17 are typed. By the captions, 16 is 14 less 15, and 18 is 16 less 17.
    b.push_back(polja(S("III. Utvrđivanje dohotka od nesamostalnog rada"), "epom_F_",
                      {{S("1. Ukupni primici (plaća)"), 14},
                       {S("2. Ukupni pomorski dodatak"), 15},
                       {S("3. Primici (r. br. 1. - r. br. 2.)"), 16},
                       {S("4. Izdaci za doprinose za obvezna osiguranja"), 17},
                       {S("5. Dohodak od nesamostalnog rada (r. br. 3. - r. br. 4.)"), 18}}));
    b.push_back(polja(S("IV. Prilozi"), "epom_F_",
                      {{S("1."), 19}, {S("2."), 20}, {S("3."), 21}, {S("4."), 22}, {S("5."), 23}}));
    // servis in doh_2016_opis.cpp writes the place and the date as text into 24 and 25. The date
    // control deID has no number, so it is added by hand after polja.
    BlokPolja potpis = polja(QString(), "epom_F_", {{S("U"), 24}, {S("godine"), 25}});
    potpis.polja.push_back({S("Datum:"), S("deID"), K::Date});
    b.push_back(std::move(potpis));
    return b;
}

std::vector<BlokPolja> stranicaDpom() {
    std::vector<BlokPolja> b;
    BlokPolja naslov =
        polja(S("Obrazac DPOM - POTVRDA O DANIMA U MEĐUNARODNOJ PLOVIDBI"), "dpom_F_",
              {{S("Potvrda o danima u međunarodnoj plovidbi u _______ godini"), 1}});
    naslov.polja.insert(naslov.polja.begin(), obrasci(S("fcShapeBtn3")));
    b.push_back(std::move(naslov));
    b.push_back(
        polja(S("I. OPĆI PODACI O LUČKOJ KAPETANIJI"), "dpom_F_",
              {{S("1. Lučka kapetanija"), 2}, {S("2. Sjedište"), 3}, {S("3. Telefon"), 4}}));
    b.push_back(polja(S("II. OPĆI PODACI O POMORCU"), "dpom_F_",
                      {{S("1. Ime i prezime"), 5}, {S("2. Adresa"), 6}, {S("3. OIB"), 7}}));
    // Ten columns do not fit side by side: columns 1 to 5, then 6 to 10.
    const QStringList stupci{S("1 Opis putovanja"),
                             S("2 Dani plovidbe"),
                             S("3 2.1. PUTOVANJE"),
                             S("4 2.2. STRUČNA IZOBRAZBA od - do"),
                             S("5 Dani izobrazbe"),
                             S("6 2.3. LIJEČENJE od - do"),
                             S("7 Dani liječenja"),
                             S("8 2.4. DANI DO ISTEKA UGOVORA O RADU"),
                             S("9 2.5. NEOSTVARENI DANI ZBOG PRESTANKA UGOVORA O RADU"),
                             S("10 3. UKUPNO U TEKUĆEM RAZDOBLJU (2+3+5+7+8+9)")};
    // Each row needs ten entries, trailing zeros included: the loop below cuts it by iterator at 5
    // and 10, and a shorter row would be read past its end.
    const std::vector<Red> redovi = {
        {S("4. DONOS DANA IZ PRETHODNOG RAZDOBLJA"), {0, 8, 0, 0, 0, 0, 0, 0, 0, 9}},
        {S("5.1."), {16, 20, 24, 28, 32, 36, 40, 49, 54, 0}},
        {S("5.2."), {17, 21, 25, 29, 33, 37, 41, 50, 55, 0}},
        {S("5.3."), {18, 22, 26, 30, 34, 38, 42, 51, 56, 0}},
        {S("5.4."), {19, 23, 27, 31, 35, 39, 43, 52, 57, 0}},
        {S("5. PLOVIDBA U TEKUĆEM RAZDOBLJU (5.1 + 5.2 + 5.3 +5.4)"),
         {0, 10, 11, 0, 12, 0, 14, 48, 53, 15}},
        {S("6. OTMICA, UMIROVLJENJE, SMRT"), {0, 0, 0, 0, 0, 0, 0, 0, 0, 58}},
        {S("7. UKUPNO DANA"), {0, 0, 0, 0, 0, 0, 0, 0, 0, 44}},
        {S("8. DANI ZA PRIJENOS"), {0, 0, 0, 0, 0, 0, 0, 0, 0, 45}}};
    // The headings are cut at the same places as the rows. tablica counts columns afresh in each
    // block, so column 10 of the form becomes column 5 of the second table.
    for (int pola = 0; pola < 2; ++pola) {
        std::vector<Red> dio;
        for (const Red& r : redovi) {
            // Row 5 splits into {0, 10, 11, 0, 12} and {0, 14, 48, 53, 15}. A half with nothing
            // but zeros is dropped, so rows 6 to 8 are absent from the first table, while the
            // second has all nine rows.
            Red x{r.oznaka, {r.polja.begin() + 5 * pola, r.polja.begin() + 5 * pola + 5}};
            if (std::any_of(x.polja.begin(), x.polja.end(), [](int n) { return n > 0; }))
                dio.push_back(std::move(x));
        }
        b.push_back(tablica(pola == 0 ? S("III. DANI U MEĐUNARODNOJ PLOVIDBI (stupci 1. - 5.)")
                                      : S("III. DANI U MEĐUNARODNOJ PLOVIDBI (stupci 6. - 10.)"),
                            "dpom_F_", stupci.mid(5 * pola, 5), dio));
    }
    // dpom_F_58 stands in column 10, hence in the second table; this has to run while that table
    // is still b.back(), before the signature block is added.
    for (FieldRow& f : b.back().polja)
        if (f.name == u"dpom_F_58") f.hint = S("Upisuje se 183 ili 0 ovisno o ostvarenju uvjeta");
    BlokPolja potpis = polja(QString(), "dpom_F_", {{S("U"), 46}, {S("Datum"), 47}});
    potpis.polja.push_back({S("Datum:"), S("DateEdit1"), K::Date});
    b.push_back(std::move(potpis));
    return b;
}

}  // namespace

// Every index other than the two sheets counts as the return, so the nine pages of the return need
// no list here.
Vrsta vrstaStranice(int stranica) {
    return stranica == kStranicaEpom   ? Vrsta::Epom
           : stranica == kStranicaDpom ? Vrsta::Dpom
                                       : Vrsta::Doh;
}

// Gives the kind of control for a prefix and number; tablica and polja ask it for each field they
// make. The whole prefix is compared, so DOH10_ does not fall under DOH1_. Numbers not listed take
// the default of their prefix: text for DOH1_ and DOH2_, amount for DOH3_ to DOH6_. A new text
// field under an amount prefix therefore has to be entered in its list. An unknown prefix gives
// Edit.
ControlKind vrstaPolja(const QString& p, int n) {
    if (p == u"DOH1_") {
        if (n == 51 || n == 52) return K::Date;
        if (n >= 63 && n <= 66) return K::CheckBox;
        if (n == 67 || n == 68) return K::RadioGroup;
        return K::Edit;
    }
    if (p == u"DOH2_") return u(n, {173, 176, 177}) ? K::Amount : K::Edit;
    if (p == u"DOH3_")
        return u(n, {1, 8, 15, 118, 124, 130, 26, 70, 74, 136, 142, 27, 71, 75, 137, 143})
                   ? K::Edit
                   : K::Amount;
    if (p == u"DOH4_") {
        if (n >= 161 && n <= 180) return K::Date;
        return u(n, {1, 3, 8, 13, 126, 131, 136, 141, 146, 151}) ? K::Edit : K::Amount;
    }
    if (p == u"DOH6_") return u(n, {2, 151, 157, 163}) ? K::Edit : K::Amount;
    if (p == u"DOH5_") return u(n, {106, 107, 112, 113, 118, 119}) ? K::Edit : K::Amount;
    if (p == u"DOH7_") return n == 1 ? K::Edit : K::Amount;
    if (p == u"DOH10_") return n <= 11 ? K::Amount : K::Edit;
    if (p == u"epom_F_") return (n <= 9 || (n >= 19 && n <= 25)) ? K::Edit : K::Amount;
    // The ranges 16-19, 28-31 and 36-39 are columns 1, 4 and 6 of rows 5.1. to 5.4., which hold
    // descriptions and periods as text; the day counts between them are amounts.
    if (p == u"dpom_F_")
        return (n <= 7 || (n >= 16 && n <= 19) || (n >= 28 && n <= 31) || (n >= 36 && n <= 39) ||
                n == 46 || n == 47)
                   ? K::Edit
                   : K::Amount;
    return K::Edit;
}

// Builds the blocks anew on each call. The cases must keep the order of kStranice in
// doh_2016_opis.cpp, or a tab would get the fields of another page. Any index without a case, the
// DPOM page among them, ends in default.
std::vector<BlokPolja> blokoviStranice(int stranica) {
    switch (stranica) {
        case 0:
            return stranica0();
        case 1:
            return stranica1();
        case 2:
            return stranica2();
        case 3:
            return stranica3();
        case 4:
            return stranica4();
        case 5:
            return stranica5();
        case 6:
            return stranica6();
        case 7:
            return stranica7();
        case 8:
            return stranica8();
        case kStranicaEpom:
            return stranicaEpom();
        default:
            return stranicaDpom();
    }
}

// Puts the fields of all pages into one registry, hidden ones and buttons included; visibleWhen is
// not looked at here. The callbacks in doh_2016_opis.cpp rely on this, since they reach controls
// of other pages by name, as servis does with DOH7_1.
void dodajPolja(ControlRegistry& kontrole) {
    for (int s = 0; s < kBrojStranica; ++s)
        for (const BlokPolja& b : blokoviStranice(s)) kontrole.addFields(b.polja);
}

}  // namespace veltrano::doh2016
