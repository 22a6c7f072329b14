/*
 * Turns the persons kept in grid 33 into the twelve monthly coefficients of grid 28. An edit in
 * grid 33 refreshes the row's factor in column 2 and its total in column 5; FaktoriPoMjesecima
 * then adds the totals month by month and calls OsobniOdbitak_9_1 and PoreznaOsnovicaPorez. The
 * buttons reset rows or copy the disability periods of grid 2 into free rows, and end in the same
 * monthly pass. The cells themselves are the shared state, so column 5 must be current before that
 * pass runs.
 */
#include <array>
#include <cmath>
#include <vector>

#include "common/datumi.h"
#include "forms/income/doh_2024/doh_2024.h"
#include "platform/base/error.h"

// The 'Izračun' tab: the persons the taxpayer keeps (kind, factor, share of
// the allowance, invalid factor, stay) give every month of line 9.1 its
// coefficient of increase and fill section 2; line 1.6 gives the
// disability rows.
namespace veltrano::doh {
namespace {

constexpr int G16 = 2;      // 1.6
constexpr int GOsobe = 33;  // the persons of the 'Izračun' tab
constexpr int G91 = 28;     // 9.1
// Rows 2 to 21 are the twenty person rows below the two header rows that sg_33 describes; a
// changed row count there has to be followed here and in the persons' constants of the 2016
// loader.
constexpr int kPrviRed = 2, kZadnjiRed = 21;

QString S(const char16_t* t) {
    return QString::fromUtf16(t);
}

QString datum(int dan, int mjesec) {
    return QDate(kGodina, mjesec, dan).toString(QStringLiteral("dd.MM.yyyy"));
}

// A date cell of a grid; a text that is not a date names the cell.
QDate datumCelije(const SheetGrid& s, int stupac, int red) {
    const QString t = s.grid().cell(stupac, red).trimmed();
    try {
        return TekstUDatumTocke(t);
    } catch (const Error& e) {
        throw Error(QStringLiteral("U tablici \"%1\", redak %2, stupac %3: %4")
                        .arg(s.name())
                        .arg(red)
                        .arg(stupac)
                        .arg(e.message()));
    }
}

bool osobaRed(int red) {
    return red >= kPrviRed && red <= kZadnjiRed;
}

}  // namespace

// The match is exact, case and blanks included, so the texts must agree with vrsteOsoba. A kind
// without an entry, such as "Odabrati..." or an empty text, gives 0 instead of an error.
long double Dohodak2024::FaktorOsobe(const QString& vrsta) {
    static const std::pair<const char16_t*, long double> tablica[] = {
        {u"Osoba", 1.0L},
        {u"Uža obitelj", 0.5L},
        {u"1. dijete", 0.5L},
        {u"2. dijete", 0.7L},
        {u"3. dijete", 1.0L},
        {u"4. dijete", 1.4L},
        {u"5. dijete", 1.9L},
        {u"6. dijete", 2.5L},
        {u"7. dijete", 3.2L},
        {u"8. dijete", 4.0L},
        {u"9. dijete", 4.9L},
        {u"10. dijete", 6.0L},
        {u"11. dijete", 7.1L},
        {u"12. dijete", 8.2L},
        {u"Invalidnost <100%", 0.3L},
        {u"Invalidnost =100%", 1.0L},
    };
    for (const auto& [naziv, faktor] : tablica)
        if (vrsta == QStringView(naziv)) return faktor;
    return 0;
}

// The share scales the person's factor but not the disability factor: "2. dijete" shared at 50
// with a disability factor of 0.40 gives 50 * 0.7 / 100 + 0.4 = 0.75.
void Dohodak2024::ukupniFaktor(int red) {
    upisi(GOsobe, 5, red,
          static_cast<double>(iznos(GOsobe, 3, red) * iznos(GOsobe, 2, red) / 100 +
                              iznos(GOsobe, 4, red)));
}

void Dohodak2024::sg_33ComboChange(int stupac, int red, int indeks) {
    if (stupac != 1 || !osobaRed(red)) return;
    // The list's choice, or the cell's text when the list did not choose
    // (the Delete key emptied the kind).
    const QStringList vrste = vrsteOsoba();
    const QString vrsta =
        indeks >= 0 && indeks < vrste.size() ? vrste[indeks] : sg(GOsobe).grid().cell(1, red);
    // Column 2 has to be written first, because ukupniFaktor reads it back from the grid.
    upisi(GOsobe, 2, red, static_cast<double>(FaktorOsobe(vrsta)));
    ukupniFaktor(red);
    FaktoriPoMjesecima();
}

void Dohodak2024::sg_33CellValidate(int stupac, int red) {
    Q_UNUSED(stupac);
    if (osobaRed(red)) ukupniFaktor(red);
    FaktorInvalidaProvjera();
    FaktoriPoMjesecima();
    UzdrzavaniPuni();
    varijable_puni();
}

// Months count whole and by number alone: a stay from 15.03. to 02.05. adds the total to March,
// April and May, and one whose first month lies after its last adds nothing. A row without a kind
// or with a total of 0 is passed over before its dates are read, so its dates cannot raise an
// error.
void Dohodak2024::FaktoriPoMjesecima() {
    const SheetGrid& s = sg(GOsobe);
    // Every stay is read before anything is written.
    std::array<long double, 12> mjeseci{};
    for (int r = kPrviRed; r < s.grid().rowCount(); ++r) {
        if (s.grid().cell(1, r).isEmpty()) continue;
        const long double faktor = iznos(GOsobe, 5, r);
        if (faktor == 0) continue;
        const int od = datumCelije(s, 6, r).month();
        const int doMjeseca = datumCelije(s, 7, r).month();
        for (int m = od; m <= doMjeseca; ++m) mjeseci[static_cast<size_t>(m - 1)] += faktor;
    }
    for (int m = 1; m <= 12; ++m) {
        // January is row 4 and December row 15 of grid 28. A month without persons gets 0, which
        // replaces an earlier coefficient.
        upisi(G91, 2, m + 3, static_cast<double>(mjeseci[static_cast<size_t>(m - 1)]));
        upisi(G91, 1, m + 3, kOsnovniOdbitak);
    }
    OsobniOdbitak_9_1();
    PoreznaOsnovicaPorez();
}

void Dohodak2024::FaktorInvalidaProvjera() {
    // The cells hold two decimals: 1,4 is the text "1,40".
    const auto je14 = [this](int r) { return std::fabs(iznos(GOsobe, 4, r) - 1.4L) < 1e-9L; };
    if (!je14(kPrviRed)) return;
    for (int r = kPrviRed; r <= kZadnjiRed; ++r)
        if (!je14(r)) upisi(GOsobe, 4, r, 0);
}

QString Dohodak2024::porukaTocke_1_6() {
    return S(u"Točka 1.6 nije dobro popunjena:") + kLfCr +
           S(u"- Datum \"od\" u rednom broju 2. mora biti veći od datuma \"do\" u rednom broju "
             u"1.") +
           kLfCr +
           S(u"- Datum \"od\" u rednom broju 1. mora biti manji od datuma \"do\" u rednom broju "
             u"1.") +
           kLfCr + S(u"- Oznaka invalidnosti treba biti DA ili NE");
}

// A row that lacks either date is skipped. Otherwise HRVI or both marks must be filled, the end
// must be at least a day after the start, and the second period must start after the first ends:
// with a first end of 30.06., a second start of 30.06. fails and 01.07. passes. A text that is no
// date throws from datumCelije instead of giving false.
bool Dohodak2024::Tocka_1_6_Ispravna() const {
    const SheetGrid& s = sg(G16);
    const Grid& g = s.grid();
    const auto prazno = [&g](int c, int r) { return g.cell(c, r).trimmed().isEmpty(); };
    for (int r : {2, 3}) {
        if (prazno(2, r) || prazno(4, r)) continue;
        if (prazno(5, r) && (prazno(7, r) || prazno(9, r))) return false;
        const QDate od = datumCelije(s, 2, r), doDatuma = datumCelije(s, 4, r);
        if (doDatuma < od.addDays(1)) return false;
        if (r == 2 && !prazno(2, 3) && datumCelije(s, 2, 3) < doDatuma.addDays(1)) return false;
    }
    return true;
}

void Dohodak2024::osobaPocetno(int red, bool samoDatumi) {
    if (!osobaRed(red)) return;
    Grid& g = sg(GOsobe).grid();
    if (!samoDatumi) {
        g.setCell(1, red, QString());
        upisi(GOsobe, 2, red, 0);
        g.setCell(3, red, QStringLiteral("100"));
        upisi(GOsobe, 4, red, 0);
        upisi(GOsobe, 5, red, 0);
    }
    g.setCell(6, red, datum(1, 1));
    g.setCell(7, red, datum(31, 12));
}

void Dohodak2024::fcButtonGroup1fcShapeBtn1Click() {
    for (int r = kPrviRed; r <= kZadnjiRed; ++r) osobaPocetno(r, false);
    FaktoriPoMjesecima();
}

void Dohodak2024::fcButtonGroup1fcShapeBtn2Click(int red) {
    osobaPocetno(red, false);
    FaktoriPoMjesecima();
}

void Dohodak2024::fcButtonGroup1fcShapeBtn3Click(int red) {
    osobaPocetno(red, true);
    FaktoriPoMjesecima();
}

// The checks all come before the first write, so a refusal leaves the persons as they were.
void Dohodak2024::fcButtonGroup1fcShapeBtn4Click() {
    if (!Tocka_1_6_Ispravna()) throw Error(porukaTocke_1_6());
    const Grid& g16 = sg(G16).grid();
    Grid& o = sg(GOsobe).grid();
    // The rows of line 1.6 that give a person, and the free rows they go to.
    std::vector<int> izvori, ciljevi;
    for (int r : {2, 3})
        if (!g16.cell(2, r).trimmed().isEmpty()) izvori.push_back(r);
    if (izvori.empty()) return;
    // A row is free when its kind is an empty text; factors or dates left in it do not count and
    // are overwritten.
    for (int r = kPrviRed; r <= kZadnjiRed && ciljevi.size() < izvori.size(); ++r)
        if (o.cell(1, r).isEmpty()) ciljevi.push_back(r);
    if (ciljevi.size() < izvori.size())
        throw Error(S(u"Na stranici 'Izračun' nema dovoljno praznih redova za invalidnost iz "
                      u"točke 1.6 (treba ih %1). Obrišite osobu koja nije potrebna pa "
                      u"ponovite; ništa nije upisano.")
                        .arg(izvori.size()));
    const auto faktor = [&g16](int r) { return g16.cell(7, r) == u"DA" ? 0.4 : 1.5; };
    // The periods are worked out once, from the factor of the first filled row, which is row 3
    // when row 2 is empty.
    const Razdoblja razdoblja = RazdobljaInvalidnosti(faktor(izvori.front()));
    for (size_t i = 0; i < izvori.size(); ++i) {
        const int izvor = izvori[i], cilj = ciljevi[i];
        const double f = faktor(izvor);
        upisi(GOsobe, 4, cilj, f);
        upisi(GOsobe, 5, cilj, f);
        o.setCell(1, cilj, f < 1 ? S(u"Invalidnost <100%") : S(u"Invalidnost =100%"));
        // The source row, not the loop index, picks the period, so a lone entry in row 3 still
        // gets the second one.
        const bool prvo = izvor == 2;
        o.setDates(6, cilj, prvo ? razdoblja.od1 : razdoblja.od2);
        o.setDates(7, cilj, prvo ? razdoblja.do1 : razdoblja.do2);
    }
    FaktorInvalidaProvjera();
    FaktoriPoMjesecima();
    UzdrzavaniPuni();
}

}  // namespace veltrano::doh
