/*
 * Builds and drives a two-way form sheet, where a label column is followed by a value column and a
 * column with the meaning of the value. The static tables describe the rows, and refer_popuni
 * turns them into cell texts and CellRules, calling ref_merge to derive meanings and spans. From
 * then on Referentna reacts to the user: a list choice fills in the neighbouring cell, and
 * validation corrects the value in place and reports through the poruka signal. Row numbers tie
 * the tables, spans and rules together, so they have to change together.
 */
#include "forms/gfi/gfi_pod/referentna.h"

#include <utility>

#include "common/tablice/tablice.h"
#include "common/zupanije.h"
#include "platform/base/error.h"

namespace veltrano::gfi {
namespace {

using namespace referentna;

// Codes are not positions: the seventeenth entry has code 99. Lookups therefore compare sifra and
// never index the array.
constexpr SifraZnacenje kVrstaPoslSubjekta[] = {
    {1, u"Javno trgovačko društvo"},
    {2, u"Komanditno društvo"},
    {3, u"Gospodarsko interesno udruženje"},
    {4, u"Dioničko društvo"},
    {5, u"Društvo s ograničenom odgovornošću"},
    {6, u"Jednostavno društvo s ograničenom odgovornošću"},
    {7, u"Trgovac pojedinac"},
    {8, u"Ustanova"},
    {9, u"Zajednica ustanova"},
    {10, u"Zadruga"},
    {11, u"Druga osoba za koje je upis propisan zakonom"},
    {12, u"Inozemni osnivač"},
    {13, u"Obrtnik, obveznik poreza na dobit"},
    {14, u"Slobodno zanimanje"},
    {15, u"Obiteljsko gospodarstvo"},
    {16, u"Privatna osoba, obveznik poreza na dobit"},
    {99, u"Ostali nespomenuti obveznici poreza na dobit"},
};

// The texts are the agency's own, double blanks included.
constexpr SifraZnacenje kVrstaIzvjestaja[] = {
    {10,
     u"Izvještaj kojeg ispunjava obveznik kome je kalendarska godina jednaka poslovnoj godini i "
     u"kod kojeg u godini za koju se izvještaj podnosi nije bilo statusnih promjena, stečaja ili "
     u"likvidacije."},
    {11, u"Izvještaj kojeg ispunjava obveznik kome se poslovna godina razlikuje od kalendarske."},
    {20, u"Izvještaj kojeg ispunjava obveznik u stečaju."},
    {21,
     u"Izvještaj kojeg sastavlja obveznik za razdoblje od početka godine do dana koji prethodi "
     u"danu otvaranja stečajnog postupka."},
    {30, u"Izvještaj kojeg ispunjava obveznik  likvidaciji."},
    {31,
     u"Izvještaj kojeg sastavlja obveznik za razdoblje od početka godine do dana koji prethodi "
     u"danu otvaranja likvidacijskog postupka."},
    {32,
     u"Izvještaj kojeg sastavlja obveznik nad kojim je tijekom poslovne godine otvoren "
     u"likvidacijski postupak  (početno likvidacijsko izvješće)."},
    {40,
     u"Izvještaj kojeg sastavlja  obveznika koji zbog statusnih promjena gubi pravnu osobnost."},
    {50,
     u"Izvještaj kojeg sastavlja obveznik u godini kada mijenja datum početka i kraja poslovne "
     u"godine, a za razdoblje od kraja stare poslovne godine do datuma koji prethodi početku nove "
     u"poslovne godine."},
};

// The number is what the value cell holds; the text is only shown beside it.
constexpr SifraZnacenje kSifraSvrhePredaje[] = {
    {1, u"Predaja samo u statističke svrhe"},
    {2, u"Predaja samo u svrhu javne objave"},
    {3, u"Predaja i za statističke svrhe i za javnu objavu"},
};

// Two meanings end in a blank, as the agency writes them.
constexpr SifraZnacenje kStatusAutonomnosti[] = {
    {1, u"Autonomno društvo, nije bilo član grupe u izvještajnom razdoblju"},
    {2, u"Ovisno društvo (nema kontrolu nad drugim društvima), sa maticom u RH "},
    {3, u"Ovisno društvo (nema kontrolu nad drugim društvima), sa maticom izvan RH"},
    {5, u"Matično društvo, i samo pod kontrolom nadređenog društva iz RH "},
    {6, u"Matično društvo, i samo pod kontrolom nadređenog društva izvan RH"},
    {7, u"Krajnje matično društvo u grupi (nema nadređeno društvo)"},
    {9, u"Autonomno društvo, bilo je u sastavu grupe u dijelu izvještajnog razdoblja"},
    {10, u"Ostali obveznici poreza na dobit"},
};

// The codes also become the items of the row's list, in the order written here.
constexpr SifraZnacenje kOznakaVelicine[] = {
    {1, u"Mikro poduzetnik"},
    {2, u"Mali poduzetnik"},
    {3, u"Srednji poduzetnik"},
    {4, u"Veliki poduzetnik"},
};

// The codes have gaps, such as 13 followed by 21, so a number in between has no meaning and gives
// an empty text.
constexpr SifraZnacenje kOznakaVlasnistva[] = {
    {11, u"Državno vlasništvo (javno, komunalno i slično)"},
    {12, u"Državno u procesu pretvorbe"},
    {13, u"Državno, pretvorba još nije započela"},
    {21, u"Privatno od osnivanja"},
    {22, u"Privatno nakon pretvorbe"},
    {31, u"Zadružno vlasništvo (zadruge)"},
    {41, u"Mješovito vlasništvo s preko 50% privatnog kapitala"},
    {42, u"Mješovito vlasništvo s preko 50% državnog kapitala"},
};

// The first member is the row of the sheet and must equal the index of the same label in kRedovi.
// Each row marked U::Sifre there needs an entry here, because stavke uses the result of the lookup
// without a null check.
const PopisSifri kPopisi[] = {
    {4, u"Vrsta poslovnog subjekta:", kVrstaPoslSubjekta},
    {6, u"Vrsta izvještaja:", kVrstaIzvjestaja},
    {7, u"Šifra svrhe predaje:", kSifraSvrhePredaje},
    {25, u"Status autonomnosti:", kStatusAutonomnosti},
    {28, u"Oznaka veličine:", kOznakaVelicine},
    {29, u"Oznaka vlasništva:", kOznakaVlasnistva},
};

// What a row's value is edited with: none, digits, a date, plain text, or a
// list (DA/NE, the standards, the row's code list, the four kinds of the
// non-financial report).
enum class U { Nista, Broj, Datum, Tekst, DaNe, Standardi, Sifre, Nefinancijski };

// Describes one row; its position in kRedovi is the row number.
struct RedOpisa {
    const char16_t* naziv;
    U urednik;
    int duljina;  // 0: no limit
};

// The index is the row number: "OIB subjekta:" is entry 12 and so row 12. Inserting or moving a
// row shifts those after it, and then kPopisi, kDuljine, the row constants below, the spans in
// ref_merge and the ranges in refer_popuni must be renumbered too.
constexpr RedOpisa kRedovi[Redaka] = {
    {u"GODIŠNJI FINANCIJSKI IZVJEŠTAJ PODUZETNIKA", U::Nista, 0},
    {u"za godinu", U::Broj, 0},
    {u"Razdoblje izvještavanja (od):", U::Datum, 10},
    {u"Razdoblje izvještavanja (do):", U::Datum, 10},
    {u"Vrsta poslovnog subjekta:", U::Sifre, 4},
    {u"Poslovna aktivnost u razdoblju izvještavanja", U::DaNe, 2},
    {u"Vrsta izvještaja:", U::Sifre, 2},
    {u"Šifra svrhe predaje:", U::Sifre, 0},
    {u"Izvještaj je konsolidiran:", U::DaNe, 2},
    {u"Izvještaj je revidiran:", U::DaNe, 2},
    {u"Primjena računovodstvenih standarda:", U::Standardi, 4},
    {u"OIB revizora:", U::Broj, 11},
    {u"OIB subjekta:", U::Broj, 11},
    {u"Matični broj (MB):", U::Broj, 8},
    {u"Matični broj subjekta (MBS):", U::Broj, 9},
    {u"Naziv obveznika:", U::Tekst, 0},
    {u"Poštanski broj:", U::Broj, 5},
    {u"Naziv naselja:", U::Tekst, 0},
    {u"Ulica i kućni broj:", U::Tekst, 0},
    {u"Adresa e-pošte obveznika:", U::Tekst, 0},
    {u"Telefon:", U::Tekst, 0},
    {u"Internet adresa:", U::Tekst, 0},
    {u"Šifra grada/općine:", U::Broj, 0},
    {u"Županija:", U::Broj, 0},
    {u"Šifra NKD-a:", U::Broj, 4},
    {u"Status autonomnosti:", U::Sifre, 2},
    {u"Zemlja sjedišta nadređenog matičnog društva:", U::Broj, 3},
    {u"Matični broj nadređenog matičnog društva:", U::Tekst, 0},
    {u"Oznaka veličine:", U::Sifre, 0},
    {u"Oznaka vlasništva:", U::Sifre, 2},
    {u"Porijeklo kapitala (domaći kapital, %):", U::Broj, 3},
    {u"Porijeklo kapitala (strani kapital, %):", U::Broj, 3},
    {u"Prosjek broja zaposlenih krajem razdoblja (u prethodnoj godini)", U::Broj, 0},
    {u"Prosjek broja zaposlenih krajem razdoblja (u tekućoj godini)", U::Broj, 0},
    {u"Broj zaposlenih prema satima rada (u prethodnoj godini)", U::Broj, 0},
    {u"Broj zaposlenih prema satima rada (u tekućoj godini)", U::Broj, 0},
    {u"Broj mjeseci poslovanja (u prethodnoj godini): ", U::Broj, 2},
    {u"Broj mjeseci poslovanja (u tekućoj godini): ", U::Broj, 2},
    {u"Knjigovodstveni servis (matični broj servisa):", U::Broj, 8},
    {u"Knjigovodstveni servis (naziv servisa):", U::Tekst, 0},
    {u"Osoba za kontaktiranje (unosi se ime i prezime osobe za kontakt):", U::Tekst, 0},
    {u"Telefon za kontaktiranje:", U::Tekst, 0},
    {u"Adresa e-pošte:", U::Tekst, 0},
    {u"Prezime i ime (osoba ovlaštene za zastupanje):", U::Tekst, 0},
    {u"Popis dokumentacije", U::Nista, 0},
    {u"Bilanca i Račun dobiti i gubitka", U::DaNe, 0},
    {u"Dodatni podaci", U::DaNe, 0},
    {u"Bilješke uz financijske izvještaje", U::DaNe, 0},
    {u"Izvještaj o novčanim tokovima", U::DaNe, 0},
    {u"Izvještaj o promjenama kapitala", U::DaNe, 0},
    {u"Revizorsko izvješće", U::DaNe, 0},
    {u"Godišnje izvješće", U::DaNe, 0},
    {u"Odluka o prijedlogu raspodjele dobiti ili pokriću gubitka", U::DaNe, 0},
    {u"Odluka o utvrđivanju godišnjeg financijskog izvještaja", U::DaNe, 0},
    {u"Datum izrade", U::Datum, 10},
    {u"Mjesto predaje izvještaja", U::Tekst, 0},
    {u"Obveznost predaje nefinancijskog izvještaja", U::Nefinancijski, 1},
    {u"Subjekt se briše za zadnjim danom razdoblje izvještavanja", U::DaNe, 0},
    {u"Poslovna aktivnost u prethodnoj godini", U::DaNe, 0},
};

// Rows whose value must have exactly so many characters; a longer one is cut.
struct Duljina {
    // Index into kRedovi; no row appears twice, and validation stops at the first match.
    int red;
    // Both the length required and the number of characters kept from a longer value.
    int znakova;
    // Reported whenever the length differs, whether the value is too short or too long.
    const char16_t* poruka;
};
constexpr Duljina kDuljine[] = {
    {11, 11, u"OIB nema 11 znakova."},
    {12, 11, u"OIB nema 11 znakova."},
    {13, 8, u"MB ima 8 znakova."},
    {14, 9, u"MBS nema 9 znakova."},
    {22, 3, u"Šifra grada treba imati 3 znaka."},
    {23, 2, u"Šifra županije treba imati 2 znaka."},
    {24, 4, u"Šifra NKD treba imati 4 znaka."},
    {38, 8, u"MB ima 8 znakova."},
};

// Rows of kRedovi that have a numeric rule in validation. None of them is in kDuljine, whose rows
// return before the numeric rules are reached.
constexpr int kPostanskiBroj = 16, kDomaciKapital = 30, kStraniKapital = 31;
constexpr int kMjeseciPrethodna = 36, kMjeseciTekuca = 37, kPopisDokumentacije = 44;

// Background of cells that are not for typing: labels, the title row and the meaning cells.
constexpr Rgb kBez{236, 233, 216};
// Text colour of the meaning cells, which sets derived text apart from entered values.
constexpr Rgb kPlava{0, 0, 255};

QString t(const char16_t* s) {
    return QString::fromUtf16(s);
}

// The prompt shown while no county or country is chosen. It is also compared with the user's
// choice, so the lists and the comparison must use this one text.
const QString& odabrati() {
    static const QString s = QStringLiteral("Odabrati...");
    return s;
}

// Code rows offer bare numbers, for instance 1, 2, 3 for row 7; the meaning goes to the
// neighbouring cell once one is chosen. The row matters only for U::Sifre, and it must then be in
// kPopisi.
QStringList stavke(U u, int red) {
    switch (u) {
        case U::DaNe:
            return {QStringLiteral("DA"), QStringLiteral("NE")};
        case U::Standardi:
            return {QStringLiteral("HSFI"), QStringLiteral("MSFI")};
        case U::Nefinancijski:
            return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                    QStringLiteral("4")};
        case U::Sifre: {
            QStringList out;
            for (const SifraZnacenje& s : popisSifriReda(red)->sifre)
                out << QString::number(s.sifra);
            return out;
        }
        default:
            return {};
    }
}

// The default covers the four kinds edited with a list. A new kind of U would also land there, and
// with no case in stavke its list would be empty.
CellEditor urednik(U u) {
    switch (u) {
        case U::Nista:
            return CellEditor::None;
        case U::Broj:
            return CellEditor::Digits;
        case U::Datum:
            return CellEditor::Date;
        case U::Tekst:
            return CellEditor::Plain;
        default:
            return CellEditor::List;
    }
}

// Both ends of a range are included, so {16, 16} means row 16 alone.
bool uRasponima(int red, std::initializer_list<std::pair<int, int>> rasponi) {
    for (const auto& [od, do_] : rasponi)
        if (red >= od && red <= do_) return true;
    return false;
}

}  // namespace

// Null means the row has no code list, which sg_referentnaComboChange uses as its test. A non-null
// result points into the static table and stays valid.
const PopisSifri* popisSifriReda(int red) {
    for (const PopisSifri& p : kPopisi)
        if (p.red == red) return &p;
    return nullptr;
}

// Gives an empty text both for a row without a list and for a code not in it: row 25 has codes 3
// and 5 but no 4, so (25, 4) is empty.
QString znacenjeSifre(int red, int sifra) {
    if (const PopisSifri* p = popisSifriReda(red))
        for (const SifraZnacenje& s : p->sifre)
            if (s.sifra == sifra) return t(s.znacenje);
    return {};
}

// This and the five functions after it fix the row number from kPopisi, so callers need only the
// code.
QString vrsta_posl_subjekta(int sifra) {
    return znacenjeSifre(4, sifra);
}
QString vrsta_izvjestaja(int sifra) {
    return znacenjeSifre(6, sifra);
}
QString sifra_svrhe_predaje(int sifra) {
    return znacenjeSifre(7, sifra);
}
QString status_autonomnosti(int sifra) {
    return znacenjeSifre(25, sifra);
}
QString oznaka_velicine(int sifra) {
    return znacenjeSifre(28, sifra);
}
QString oznaka_vlasnistva(int sifra) {
    return znacenjeSifre(29, sifra);
}

QString sifra_zupanije(const QString& naziv) {
    return ZupanijaSifraPoNazivu(naziv);
}

// Drops up to two leading zeros from a three-digit code: "008" becomes "8", "040" becomes "40" and
// "191" stays. The double zero must be tested first, since "008" also starts with a single one and
// would give "08".
QString sifraDrzaveBezNula(const QString& sifra) {
    if (sifra.startsWith(u"00")) return sifra.mid(2, 1);
    if (sifra.startsWith(u'0')) return sifra.mid(1, 2);
    return sifra;
}

// Column 0 of the country table holds the name and column 1 the code. The zeros are dropped so
// that drzavaPoSifri can find the same country again from the sheet.
QString sifra_drzave_sjedista(const QString& naziv) {
    return sifraDrzaveBezNula(tablice().vrijednost(QStringLiteral("sg_drzave_sifre"), 0, naziv, 1));
}

// The prompt comes first, so index 0 of the combo means no choice. Fixed rows and rows without a
// name are left out. An Error from the table passes to the caller, unlike in drzavaPoSifri.
QStringList drzaveZaPopis() {
    const Grid& g = tablice().tablica(QStringLiteral("sg_drzave_sifre"));
    QStringList out{odabrati()};
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        if (!g.cell(0, r).isEmpty()) out << g.cell(0, r);
    return out;
}

namespace {

// The name of the country table's first row whose code, written as the sheet
// writes it, is the code; empty without one or without the table.
QString drzavaPoSifri(const QString& sifra) {
    // Without this an empty cell would match the first table row whose code is blank.
    if (sifra.isEmpty()) return {};
    try {
        const Grid& g = tablice().tablica(QStringLiteral("sg_drzave_sifre"));
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            if (sifraDrzaveBezNula(g.cell(1, r).trimmed()) == sifra) return g.cell(0, r);
    } catch (const Error&) {
        // Without the table the country shows no name; its code stays.
    }
    return {};
}

}  // namespace

// Recomputes the meaning column from the codes in the value column, so it can be run again
// whenever the values were replaced. With nova set it also fills an empty year.
void ref_merge(SheetGrid& s, bool nova) {
    Grid& g = s.grid();
    g.beginUpdate();
    for (const PopisSifri& p : kPopisi) {
        bool ok = false;
        const int sifra = g.cell(Vrijednost, p.red).trimmed().toInt(&ok);
        // A cell that is empty or not a number clears the meaning, so no text is left over from an
        // earlier code.
        g.setCell(Znacenje, p.red, ok ? znacenjeSifre(p.red, sifra) : QString());
    }
    const QString zupanija = veltrano::ZupanijaNazivIzSifre(g.cell(Vrijednost, Zupanija).trimmed());
    // An unknown or empty code shows the prompt, while the value cell itself is left untouched.
    g.setCell(Znacenje, Zupanija, zupanija.isEmpty() ? odabrati() : zupanija);
    const QString drzava = drzavaPoSifri(g.cell(Vrijednost, Drzava).trimmed());
    g.setCell(Znacenje, Drzava, drzava.isEmpty() ? odabrati() : drzava);
    // A year already entered is kept. Otherwise it comes from the end of the period: 31.12.2024
    // gives 2024, and a text that does not parse as a date leaves the year empty.
    if (nova && g.cell(Vrijednost, 1).trimmed().isEmpty()) {
        const QDate kraj =
            QDate::fromString(g.cell(Vrijednost, Do).trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (kraj.isValid()) g.setCell(Vrijednost, 1, QString::number(kraj.year()));
    }
    g.endUpdate();
    // Old spans are removed first, so repeated calls always end with the same layout.
    s.clearSpans();
    s.setSpan(0, 0, 3);
    // In these rows the value also covers the meaning column. They are left out of the
    // meaning-cell ranges in refer_popuni; a row added here must be left out there as well.
    for (int r : {15, 17, 18, 19, 21, 39, 40, 42, 43, 55}) s.setSpan(Vrijednost, r, 2);
}

// Sets up the whole sheet: size, labels and default dates first, then the derived cells, then the
// rules. The items of drzave are used as given, so the list should already start with the prompt,
// as the one from drzaveZaPopis does.
void refer_popuni(SheetGrid& s, const QStringList& drzave, const QDate& danas) {
    Grid& g = s.grid();
    g.beginUpdate();
    g.setColCount(Stupaca);
    g.setRowCount(Redaka);
    g.setFixedCols(1);
    g.setFixedRows(1);
    const int sirine[Stupaca] = {300, 110, 250, 80};
    for (int c = 0; c < Stupaca; ++c) g.setColWidth(c, sirine[c]);
    g.hideColumn(3);
    for (int r = 0; r < Redaka; ++r) g.setCell(0, r, t(kRedovi[r].naziv));
    g.setDates(Vrijednost, Od, QDate(2024, 1, 1));
    g.setDates(Vrijednost, Do, QDate(2024, 12, 31));
    g.setDates(Vrijednost, DatumIzrade, danas);
    g.setCell(Znacenje, Zupanija, odabrati());
    g.setCell(Znacenje, Drzava, odabrati());
    g.endUpdate();

    // Has to follow the dates, because the empty year is taken from the end date just set.
    ref_merge(s, true);

    std::vector<CellRule> pravila;
    const int zadnji = Redaka - 1;
    pravila.push_back({.range = CellRange::rows(0, zadnji, 0, 0), .background = kBez});
    pravila.push_back({.range = CellRange::rows(0, 0), .background = kBez});
    // One rule per row, derived from kRedovi. Row 0 is skipped as the title, and row 44 gets a
    // rule that forbids editing because its kind is U::Nista.
    for (int r = 1; r < Redaka; ++r) {
        const RedOpisa& o = kRedovi[r];
        CellRule p{.range = CellRange::cell(Vrijednost, r),
                   .canEdit = o.urednik != U::Nista,
                   .editor = urednik(o.urednik)};
        // A length of 0 leaves the rule's own default in place instead of setting a limit of zero
        // characters.
        if (o.duljina > 0) p.maxLength = o.duljina;
        if (p.editor == CellEditor::List) p.items = stavke(o.urednik, r);
        pravila.push_back(std::move(p));
    }
    // County and country work the other way round from the code rows: the user picks a name in the
    // meaning column and sg_referentnaComboChange writes the code into the value column.
    pravila.push_back({.range = CellRange::cell(Znacenje, Zupanija),
                       .canEdit = true,
                       .editor = CellEditor::List,
                       .items = QStringList{odabrati()} + ZupanijeVelikimSlovima()});
    pravila.push_back({.range = CellRange::cell(Znacenje, Drzava),
                       .canEdit = true,
                       .editor = CellEditor::List,
                       .items = drzave});
    // Rows 23 and 26 are missing from the second set of ranges because their meaning cells are the
    // editable county and country lists.
    for (int r = 1; r < Redaka; ++r) {
        if (uRasponima(r, {{1, 14}, {16, 16}, {22, 38}, {45, 54}, {57, 58}}))
            pravila.push_back(
                {.range = CellRange::cell(Vrijednost, r), .align = CellAlign::Center});
        // The meaning cells beside the values.
        if (uRasponima(r, {{1, 14},
                           {16, 16},
                           {20, 20},
                           {22, 22},
                           {24, 25},
                           {27, 38},
                           {41, 41},
                           {45, 54},
                           {56, 58}}))
            pravila.push_back({.range = CellRange::cell(Znacenje, r),
                               .background = kBez,
                               .foreground = kPlava,
                               .fontSize = 9});
    }
    pravila.push_back({.range = CellRange::cell(0, 0), .bold = true});
    pravila.push_back({.range = CellRange::cell(0, kPopisDokumentacije), .bold = true});
    pravila.push_back(
        {.range = CellRange::rows(kPopisDokumentacije, kPopisDokumentacije, Vrijednost, Znacenje),
         .background = kBez});
    s.setRules(std::move(pravila));
    // Comes last, when the texts, spans and font sizes that the heights depend on are in place.
    s.fitRowHeights();
}

// Both handlers capture this object, so they must not run after it is destroyed.
Referentna::Referentna(SheetGrid& sheet, std::function<void()> naslovi, QObject* parent)
    : QObject(parent), sheet_(sheet), naslovi_(std::move(naslovi)) {
    sheet_.setOnComboChange([this](int stupac, int red, int indeks) {
        const QStringList stavke = sheet_.format(stupac, red).items;
        // The sheet reports a position, not a text. An index outside the list, such as -1 for no
        // selection, is ignored.
        if (indeks >= 0 && indeks < stavke.size())
            sg_referentnaComboChange(stupac, red, stavke[indeks]);
    });
    sheet_.setOnValidate([this](int stupac, int red, QString& vrijednost) {
        return sg_referentnaCellValidate(stupac, red, vrijednost);
    });
}

// Keeps code and meaning in step after a choice. A code in the value column sets the meaning; a
// name in the meaning column sets the code. An Error from a lookup becomes a message, and the code
// cell then keeps its old content.
void Referentna::sg_referentnaComboChange(int stupac, int red, const QString& izbor) {
    Grid& g = sheet_.grid();
    try {
        if (stupac == Vrijednost && popisSifriReda(red)) {
            bool ok = false;
            const int sifra = izbor.trimmed().toInt(&ok);
            g.setCell(Znacenje, red, ok ? znacenjeSifre(red, sifra) : QString());
        } else if (stupac == Znacenje && red == Zupanija) {
            g.setCell(Vrijednost, red, sifra_zupanije(izbor));
        } else if (stupac == Znacenje && red == Drzava) {
            // The prompt is not a country, so choosing it empties the code instead of looking it
            // up.
            g.setCell(Vrijednost, red,
                      izbor == odabrati() ? QString() : sifra_drzave_sjedista(izbor));
        }
    } catch (const Error& e) {
        Q_EMIT poruka(e.message());
    }
    // Meanings differ much in length, from a few words to several lines, so the heights are
    // refitted after a choice.
    sheet_.fitRowHeights();
}

void Referentna::javiNedostatak() {
    if (nedostatak_.isEmpty()) return;
    // The text is taken out before the signal is emitted, so a slot that calls back here finds
    // nothing pending and the message is not repeated.
    const QString tekst = std::exchange(nedostatak_, QString());
    Q_EMIT poruka(tekst);
}

// On failure it reports the sheet, row, label and text, and broj is 0. Callers must check the
// result, as 0 is also a valid number.
bool Referentna::cijeliBroj(int red, const QString& tekst, int& broj) {
    bool ok = false;
    broj = tekst.trimmed().toInt(&ok);
    if (!ok)
        Q_EMIT poruka(QStringLiteral("%1, redak %2 \"%3\": \"%4\" nije cijeli broj.")
                          .arg(sheet_.name())
                          .arg(red)
                          .arg(t(kRedovi[red].naziv).trimmed(), tekst));
    return ok;
}

// Keeps the domestic and foreign shares at a sum of 100 by writing the other cell. With 40 in the
// other cell, entering 30 turns it into 70, while entering 80 gives 120 and is cleared with a
// message. If either text is not a number, both cells stay as they are.
void Referentna::udioKapitala(int red, QString& vrijednost) {
    const int drugi = red == kDomaciKapital ? kStraniKapital : kDomaciKapital;
    int ovaj = 0, ostali = 0;
    if (!cijeliBroj(red, vrijednost, ovaj)) return;
    const QString drugiTekst = sheet_.grid().cell(Vrijednost, drugi);
    // An empty other share counts as 0 and raises no message.
    if (!drugiTekst.trimmed().isEmpty() && !cijeliBroj(drugi, drugiTekst, ostali)) return;
    // Handled before the sum is tested: with 40 in the other cell the sum would be 140 and the
    // entry refused, yet 100 leaves only 0 for the other share.
    if (ovaj == 100) {
        sheet_.grid().setCell(Vrijednost, drugi, QStringLiteral("0"));
    } else if (ovaj <= 100 && ovaj + ostali <= 100) {
        sheet_.grid().setCell(Vrijednost, drugi, QString::number(100 - ovaj));
    } else {
        vrijednost.clear();
        Q_EMIT poruka(QStringLiteral("Od 1 do 100. Zbroj <= 100."));
    }
}

// The result is true on every path: an edit is never refused, but its text may be shortened or
// emptied through vrijednost, with a message.
bool Referentna::sg_referentnaCellValidate(int stupac, int red, QString& vrijednost) {
    if (stupac != Vrijednost) return true;
    // The callback runs when either end of the period changes. It may be unset, and an Error from
    // it is reported without undoing the edit.
    if (red == Od || red == Do) {
        try {
            if (naslovi_) naslovi_();
        } catch (const Error& e) {
            Q_EMIT poruka(e.message());
        }
        return true;
    }
    for (const Duljina& d : kDuljine) {
        if (d.red != red) continue;
        if (vrijednost.size() != d.znakova) {
            // Only a longer value changes: 12 characters in an OIB row become the first 11, while
            // a shorter one stays as typed. The message comes in both cases.
            vrijednost = vrijednost.left(d.znakova);
            Q_EMIT poruka(t(d.poruka));
        }
        return true;
    }
    const bool brojcani = red == kPostanskiBroj || red == kDomaciKapital || red == kStraniKapital ||
                          red == kMjeseciPrethodna || red == kMjeseciTekuca;
    // An emptied cell holds no value and runs no rule.
    if (!brojcani || vrijednost.trimmed().isEmpty()) return true;
    if (red == kDomaciKapital || red == kStraniKapital) {
        udioKapitala(red, vrijednost);
        return true;
    }
    int broj = 0;
    // A text that is not a number has been reported by now and stays in the cell; only numbers out
    // of range are cleared below.
    if (!cijeliBroj(red, vrijednost, broj)) return true;
    // Both limits are accepted: 10000 and 54000 pass, 9999 and 54001 are cleared.
    if (red == kPostanskiBroj && (broj < 10000 || broj > 54000)) {
        vrijednost.clear();
        Q_EMIT poruka(QStringLiteral("PBR nije dobar."));
    } else if (red != kPostanskiBroj && broj > 12) {
        vrijednost.clear();
        Q_EMIT poruka(QStringLiteral("Od 0 do 12."));
    }
    return true;
}

}  // namespace veltrano::gfi
