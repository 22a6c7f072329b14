/*
 * Sets up what may be typed or chosen in the return's grids and carries entries on to the cells
 * that depend on them. pripremiUnos attaches the editors and callbacks; after that, control comes
 * in through a list choice, a validation, the Delete key or a button. The residence and invalidity
 * handlers write into other grids and then call PoreznaOsnovicaPorez for the tax. ispostave_ and
 * racunDrzave_ keep the lists as offered, and a later choice arrives only as a position in them,
 * so the member and the list on screen must stay in step.
 */
#include <algorithm>
#include <cmath>

#include "common/datumi.h"
#include "common/porezne_uprave.h"
#include "common/tablice/tablice.h"
#include "forms/income/doh_2024/doh_2024.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

// The return's entry: the header grid's lists and masks, the Delete key,
// and the handlers of the residence, invalidity, account and persons grids.
namespace veltrano::doh {
namespace {

// Stands for "to the last row". A range ending here reaches past the grid, so whoever uses it to
// touch a cell must check the row count, as tipkaDelete does.
constexpr int kSvi = 1 << 20;
const QString kDa = QStringLiteral("DA");
const QString kNe = QStringLiteral("NE");

QString S(const char16_t* t) {
    return QString::fromUtf16(t);
}

// The order matters: sg_0ComboChange passes the chosen position to IspostavePopuni. Entry 0 is the
// prompt, so Bjelovar is 1. The 22 entries match the dropDownRows of the office cell.
QStringList uredi() {
    return {S(u"Odaberite ..."), S(u"Bjelovar"),
            S(u"Čakovec"),       S(u"Dubrovnik"),
            S(u"Gospić"),        S(u"Karlovac"),
            S(u"Koprivnica"),    S(u"Krapina"),
            S(u"Osijek"),        S(u"Pazin"),
            S(u"Požega"),        S(u"Rijeka"),
            S(u"Sisak"),         S(u"Slavonski Brod"),
            S(u"Split"),         S(u"Šibenik"),
            S(u"Varaždin"),      S(u"Virovitica"),
            S(u"Vukovar"),       S(u"Zadar"),
            S(u"Zagreb"),        S(u"Ured za velike porezne obveznike")};
}

// Rule for a typed cell. A duljina of 0 or an empty maska leaves that member at its CellRule
// default.
CellRule uredi(CellRange r, CellEditor e, int duljina = 0, const QString& maska = {}) {
    CellRule p{.range = r, .canEdit = true, .editor = e};
    if (duljina > 0) p.maxLength = duljina;
    if (!maska.isEmpty()) p.inputMask = maska;
    return p;
}

// The Delete key's table: the cells it empties and whether the grid's
// validation then runs.
struct Brisanje {
    int grid;
    std::vector<CellRange> rasponi;
    bool provjera;
};

CellRange Z(int c1, int r1, int c2, int r2) {
    return {c1, r1, c2, r2};
}

// Built once, on first use. tipkaDelete stops at the first entry with the grid's number, so new
// ranges belong in the existing entry; a second entry for the same grid would never be reached. A
// grid without an entry, such as 6, does not react to the key.
const std::vector<Brisanje>& brisanja() {
    static const std::vector<Brisanje> b = [] {
        std::vector<Brisanje> v = {
            {0, {Z(1, 0, 1, kSvi)}, false},
            {3, {Z(1, 0, 1, kSvi)}, false},
            {34, {Z(1, 0, 1, kSvi)}, false},
            {1, {Z(2, 2, 2, kSvi), Z(4, 2, 10, kSvi)}, false},
            {2, {Z(2, 2, 2, kSvi), Z(4, 2, 5, kSvi), Z(7, 2, 7, kSvi), Z(9, 2, 10, kSvi)}, true},
            {4, {Z(1, 3, 8, kSvi)}, false},
            {5, {Z(1, 1, 1, kSvi)}, true},
            {9, {Z(1, 4, 4, 7), Z(2, 8, 4, 8)}, true},
            {13, {Z(1, 2, 3, 2)}, true},
            {17, {Z(1, 2, 3, 2)}, true},
            {24, {Z(1, 2, 3, 2)}, true},
            {14, {Z(1, 3, 3, 5)}, true},
            {15, {Z(2, 3, 6, 11), Z(5, 12, 5, 12)}, true},
            {16, {Z(1, 4, 4, 9), Z(2, 10, 4, 10)}, true},
            {18, {Z(1, 8, 8, 10), Z(1, 13, 8, 15), Z(5, 16, 8, 18)}, true},
            {19, {Z(1, 0, 1, 0)}, false},
            {20, {Z(2, 3, 2, 7)}, true},
            {21, {Z(1, 3, 5, 8)}, true},
            {22, {Z(2, 3, 3, 4)}, true},
            {23, {Z(1, 2, 1, 6), Z(3, 2, 3, 6), Z(5, 2, 5, 6), Z(7, 2, 7, 15)}, true},
            {25, {Z(2, 3, 2, 10)}, false},
            {26, {Z(0, 1, 0, kSvi)}, false},
            {27, {Z(0, 1, 0, kSvi)}, false},
            {28, {Z(1, 4, 4, 15), Z(4, 16, 4, 18)}, true},
            {29, {Z(1, 1, 1, 3)}, true},
            {30, {Z(1, 1, 1, 10)}, true},
            {31, {Z(1, 1, 1, 16)}, true},
            {32, {Z(1, 1, 1, 2)}, false},
            {33, {Z(1, 1, 7, 21)}, true},
        };
        for (int g : {7, 8, 11}) v.push_back({g, {Z(1, 3, 5, 8), Z(4, 9, 5, 9)}, true});
        for (int g : {10, 12}) v.push_back({g, {Z(1, 4, 5, 7), Z(2, 8, 5, 8)}, true});
        return v;
    }();
    return b;
}

// 1.1.2000: a period that does not apply.
QDate nema() {
    return QDate(2000, 1, 1);
}

// mjesec runs from 1 to 12. A caller passing m - 1 has to deal with January first, as
// RazdobljaInvalidnosti does.
QDate zadnjiDan(int mjesec, int godina) {
    return QDate(godina, mjesec, DanaUMjesecu(mjesec, godina));
}

}  // namespace

// Needs the grids and the DOH_5 control to exist already, because it fetches them by number and
// name.
void Dohodak2024::pripremiUnos() {
    using E = CellEditor;
    SheetGrid& s0 = sg(0);
    s0.addRule({.range = Z(0, 0, 0, 16), .canEdit = false});
    s0.addRule({.range = Z(1, 0, 1, 0),
                .canEdit = true,
                .editor = E::List,
                .items = uredi(),
                .dropDownRows = 22});
    s0.addRule(uredi(Z(1, 1, 1, 1), E::Plain));
    s0.addRule(uredi(Z(1, 2, 1, 2), E::Digits, 0, QStringLiteral("!0000")));
    s0.addRule(uredi(Z(1, 3, 1, 3), E::Digits, 4, QStringLiteral("!0000")));
    s0.addRule(uredi(Z(1, 9, 1, 9), E::Plain, 10));
    s0.addRule(uredi(Z(1, 10, 1, 10), E::Plain, 4));
    CellRule telefon = uredi(Z(1, 11, 1, 11), E::Plain, 0, QStringLiteral("+9999999999999"));
    telefon.hint =
        S(u"Na gumb \"Ubaci osnovne podatke servisa.\" ubacuje telefon iz Osnovne "
          u"postavke/Servis/Telefon");
    s0.addRule(telefon);
    s0.addRule(uredi(Z(1, 13, 1, 13), E::Digits, 0, QStringLiteral("00000000000")));
    s0.addRule({.range = Z(1, 14, 1, 14),
                .canEdit = true,
                .editor = E::List,
                .items = QStringList{kDa, kNe}});
    s0.addRule(uredi(Z(1, 15, 1, 16), E::Digits));
    // The branch cell offers the prepared list once, then takes typed text.
    s0.setOnFormat([this](int c, int r, CellFormat& f) {
        // While a list prepared by sg_0ComboChange is held for the cell it opens as a drop-down;
        // otherwise the Plain rule above applies.
        if (c == 1 && r == 1 && sg(0).hasPreparedList(1, 1)) f.editor = CellEditor::DropDown;
    });
    s0.setOnComboChange([this](int c, int r, int i) { sg_0ComboChange(c, r, i); });

    // The foreign account: the country with its code in brackets.
    racunDrzave_.clear();
    // A missing table leaves racunDrzave_ without countries, and the rest of the set-up still
    // runs.
    try {
        const Grid& t = tablice().tablica(QStringLiteral("sg_drzave_sifre"));
        // Rows without a name are skipped, so a position in racunDrzave_ need not match a row of
        // the table.
        for (int r = t.fixedRows(); r < t.rowCount(); ++r)
            if (!t.cell(0, r).isEmpty())
                racunDrzave_ << t.cell(0, r) + QStringLiteral(" [") + t.cell(1, r) + u']';
    } catch (const Error&) {
        // The build already said that the country table is missing.
    }
    SheetGrid& s34 = sg(34);
    s34.addRule({.range = Z(0, 0, 0, kSvi), .canEdit = false});
    s34.addRule({.range = Z(1, 0, 1, 0),
                 .canEdit = true,
                 .editor = E::List,
                 .items = QStringList{kDa, kNe}});
    // The items keep the order of racunDrzave_, since sg_34ComboChange receives only an index and
    // looks the text up there.
    s34.addRule({.range = Z(1, 5, 1, 5),
                 .canEdit = true,
                 .editor = E::DropDown,
                 .items = racunDrzave_,
                 .dropDownRows = 30});
    s34.addRule(uredi(Z(1, 6, 1, 6), E::Digits));
    s34.setOnComboChange([this](int c, int r, int i) { sg_34ComboChange(c, r, i); });

    sg(2).setOnComboChange([this](int c, int r, int i) { sg_2ComboChange(c, r, i); });
    // n is captured by value: the callbacks outlive the loop, and a reference to its variable
    // would dangle.
    for (int n : {0, 1, 3})
        sg(n).setOnValidate([this, n](int c, int r, QString& v) { return unosCelije(n, c, r, v); });

    sg(31).addRule({.range = Z(1, 1, 1, 2),
                    .hint = S(u"Ako je broj radnika manji od 3 (vidi Osnovni podaci/Broj "
                              u"radnika), nema umanjenja.")});
    // Until izgradeni_ is set, a change of this field starts no calculation, so filling it during
    // the build does not reach half-built grids.
    kontrole_.get(QStringLiteral("DOH_5")).setOnChange([this] {
        if (izgradeni_) PoreznaOsnovicaPorez();
    });
}

// Runs the follow-up work of an entry in grids 0, 1 and 3, then leaves the verdict to
// CellValidate. Where a follow-up reads the grid, the new text is stored first, because during
// validation it is still only in vrijednost.
bool Dohodak2024::unosCelije(int grid, int stupac, int red, QString& vrijednost) {
    if (grid == 0 && (red == 4 || red == 5)) {
        sg(0).grid().setCell(stupac, red, vrijednost);
        NazivObveznikaPuni();
    }
    if (grid == 1) {
        if (stupac == 5) {
            // The country column widens to its text.
            Grid& g = sg(1).grid();
            // Eight pixels a character plus 10: a text of 20 characters asks for 170. The maximum
            // keeps a shorter name from narrowing the column again.
            g.setColWidth(5, std::max(g.colWidth(5), 8 * static_cast<int>(vrijednost.size()) + 10));
        }
        // BoravakUInozemstvu reads the country and both dates from the grid, so without this write
        // it would work with the previous text.
        sg(1).grid().setCell(stupac, red, vrijednost);
        BoravakUInozemstvu();
    }
    if (grid == 3) sg_3CellValidate(stupac, red, vrijednost);
    return CellValidate(grid, stupac, red, vrijednost);
}

// Row 0 is the office and row 1 its branch. Choosing an office writes the county code into row 16
// and prepares the branch list; choosing a branch writes its code into row 2.
void Dohodak2024::sg_0ComboChange(int stupac, int red, int indeks) {
    if (stupac != 1) return;
    Grid& g = sg(0).grid();
    if (red == 0) {
        const QStringList u = uredi();
        if (indeks < 0 || indeks >= u.size()) return;
        g.setCell(1, 16, ZupanijaSifra(u[indeks]));
        // Emptied before refilling so that branches of the office chosen before do not remain. The
        // same list goes to the cell, which lets the branch case below use its index directly.
        ispostave_.clear();
        IspostavePopuni(indeks, ispostave_);
        sg(0).prepareList(1, 1, ispostave_);
    } else if (red == 1) {
        if (indeks < 0 || indeks >= ispostave_.size()) return;
        g.setCell(1, 2, IspostavaSifra(ispostave_[indeks]));
    }
}

// Returns true only if the cell was emptied. The cell must lie in one of the grid's ranges, exist,
// and be editable under its present format.
bool Dohodak2024::tipkaDelete(int grid, int stupac, int red) {
    for (const Brisanje& b : brisanja()) {
        if (b.grid != grid) continue;
        if (!std::any_of(b.rasponi.begin(), b.rasponi.end(),
                         [&](const CellRange& r) { return r.contains(stupac, red); }))
            return false;
        SheetGrid& s = sg(grid);
        // The bounds are tested before format() is asked, because ranges ending at kSvi also
        // contain rows the grid does not have.
        if (red >= s.grid().rowCount() || stupac >= s.grid().colCount() ||
            !s.format(stupac, red).canEdit)
            return false;
        s.grid().setCell(stupac, red, QString());
        if (!b.provjera) return true;
        s.validateCell(stupac, red);
        // Index -1 means that nothing is chosen. In grid 2 this puts DA into the partner cell:
        // emptying column 7 sets column 9 to DA.
        if (grid == 2 && (stupac == 7 || stupac == 9)) sg_2ComboChange(stupac, red, -1);
        if (grid == 33) sg_33ComboChange(stupac, red, -1);
        return true;
    }
    return false;
}

// Columns 7 and 9 of a row exclude each other: DA in one writes NE into the other, and NE writes
// DA. Column 5 is a plain DA/NE choice. Each call ends by carrying the rows over to grid 14.
void Dohodak2024::sg_2ComboChange(int stupac, int red, int indeks) {
    Grid& g = sg(2).grid();
    if (red >= 2 && red <= 3 && (stupac == 7 || stupac == 9)) {
        const QStringList daNe{kDa, kNe};
        const QString izbor = indeks >= 0 && indeks < daNe.size() ? daNe[indeks] : QString();
        // With -1 from tipkaDelete the cell is already empty, so only its partner is written.
        if (indeks >= 0) g.setCell(stupac, red, izbor);
        g.setCell(stupac == 7 ? 9 : 7, red, izbor == kDa ? kNe : kDa);
    } else if (red >= 2 && red <= 3 && stupac == 5 && indeks >= 0 && indeks < 2) {
        g.setCell(5, red, indeks == 0 ? kDa : kNe);
    }
    InvalidnostUHrvi();
}

// Carries rows 2 and 3 of grid 2 into rows 3 and 4 of grid 14 where column 5 says DA, and writes
// zeros where it does not. The recalculation comes last so that it sees both rows.
void Dohodak2024::InvalidnostUHrvi() {
    const Grid& g = sg(2).grid();
    for (const auto& [red, cilj] : {std::pair{2, 3}, std::pair{3, 4}}) {
        if (g.cell(5, red) == kDa) {
            upisi(14, 1, cilj, static_cast<double>(iznos(2, 10, red)));
            const long double dohodak = iznos(13, 1, 2);
            upisi(14, 2, cilj, static_cast<double>(dohodak));
            const long double ukupno = iznos(24, 1, 2);
            // The share of the income in the total, in per cent: 30000 of 120000 gives 25. The
            // test avoids dividing by a total of zero.
            if (ukupno != 0) upisi(14, 3, cilj, static_cast<double>(dohodak / ukupno * 100));
        } else {
            for (int c = 1; c <= 3; ++c) upisi(14, c, cilj, 0);
        }
    }
    PoreznaOsnovicaPorez();
}

// Splits the year between two degrees of invalidity so that no month counts twice. The result
// lives in razdoblja_, so the returned reference shows the values of the latest call; copy it if
// an earlier result is still needed.
const Dohodak2024::Razdoblja& Dohodak2024::RazdobljaInvalidnosti(double faktor) {
    const Grid& g = sg(2).grid();
    // An empty cell and an unreadable date both give an invalid QDate, which the cases below treat
    // as not entered.
    const auto datum = [&g](int c, int r) -> QDate {
        const QString t = g.cell(c, r).trimmed();
        if (t.isEmpty()) return {};
        try {
            return TekstUDatumTocke(t);
        } catch (const Error&) {
            return {};
        }
    };
    const QDate kraj1 = datum(4, 2), pocetak2 = datum(2, 3);
    if (!kraj1.isValid() && !pocetak2.isValid()) {
        razdoblja_ = {nema(), nema(), nema(), nema()};
    } else if (kraj1.isValid() && !pocetak2.isValid()) {
        razdoblja_ = {datum(2, 2), kraj1, nema(), nema()};
    } else if (kraj1.isValid() && pocetak2.isValid()) {
        // Months counted across years, so December 2023 (24288) comes directly before January 2024
        // (24289) and only a truly shared month compares equal.
        const int m1 = kraj1.year() * 12 + kraj1.month();
        const int m2 = pocetak2.year() * 12 + pocetak2.month();
        const QDate od1 = datum(2, 2), do2 = datum(4, 3);
        if (m1 < m2) {
            razdoblja_ = {od1, kraj1, pocetak2, do2};
        } else if (m1 == m2) {
            const int y = kraj1.year(), m = kraj1.month();
            // Example: the first period ends on 10 April and the second starts on 11 April. With
            // faktor below 1 the second is moved back to 1 April and the first ends on 31 March.
            if (faktor < 1) {
                // The shared month counts for the higher degree, the second period.
                razdoblja_.od2 = QDate(y, m, 1);
                razdoblja_.do2 = do2;
                if (m == 1) {
                    // No month of the year is left for the first period.
                    razdoblja_.od1 = nema();
                    razdoblja_.do1 = nema();
                } else {
                    razdoblja_.od1 = od1;
                    razdoblja_.do1 = zadnjiDan(m - 1, y);
                }
            } else {
                // Otherwise the first period keeps the shared month: in the same example it runs
                // to 30 April and the second starts on 1 May. If the shared month is December,
                // nothing is left for the second.
                razdoblja_.od1 = od1;
                razdoblja_.do1 = zadnjiDan(m, y);
                if (m == 12) {
                    razdoblja_.od2 = nema();
                    razdoblja_.do2 = nema();
                } else {
                    razdoblja_.od2 = QDate(y, m + 1, 1);
                    razdoblja_.do2 = do2;
                }
            }
        }
    }
    return razdoblja_;
}

// Copies the persons of grid 33 into the members' grid from row 3 on. Rows without a kind of
// person are skipped and cilj moves only after a write, so the members stand without gaps. The
// copy stops when either grid runs out of rows.
void Dohodak2024::OsobeUClanove() {
    const Grid& o = sg(33).grid();
    Grid& c = sg(4).grid();
    int cilj = 3;
    for (int r = 2; r <= 21 && r < o.rowCount() && cilj < c.rowCount(); ++r) {
        if (o.cell(1, r).isEmpty()) continue;
        const long double faktor = iznos(33, 4, r);
        c.setCell(2, cilj, o.cell(1, r));
        // A factor of 1.5 or more gives "I*", a smaller one above 0 gives "I", and 0 leaves the
        // mark blank.
        c.setCell(4, cilj,
                  faktor >= 1.5L ? QStringLiteral("I*")
                  : faktor > 0   ? QStringLiteral("I")
                                 : QString());
        c.setCell(5, cilj, o.cell(6, r));
        c.setCell(6, cilj, o.cell(7, r));
        c.setCell(8, cilj, o.cell(3, r));
        ++cilj;
    }
}

// For a stay outside Croatia, zeroes columns 1 and 4 of grid 28 in the months it covers. Rows with
// no country, a missing date or an unreadable date are passed over, and the allowance is
// recalculated before the tax.
void Dohodak2024::BoravakUInozemstvu() {
    const Grid& g = sg(1).grid();
    for (int r = 2; r <= 4; ++r) {
        const QString drzava = g.cell(5, r).trimmed();
        if (drzava.isEmpty() ||
            drzava.compare(QStringLiteral("HRVATSKA"), Qt::CaseInsensitive) == 0)
            continue;
        QDate od, doDatuma;
        try {
            if (g.cell(2, r).trimmed().isEmpty() || g.cell(4, r).trimmed().isEmpty()) continue;
            od = TekstUDatumTocke(g.cell(2, r).trimmed());
            doDatuma = TekstUDatumTocke(g.cell(4, r).trimmed());
        } catch (const Error&) {
            continue;
        }
        // Only the months are compared; a stay that starts and ends in the same month changes
        // nothing.
        if (od.month() >= doDatuma.month()) continue;
        for (int m = od.month(); m <= doDatuma.month(); ++m) {
            // Month m stands in row m + 3, January in row 4 and December in row 15. A stay from
            // March to May clears rows 6 to 8.
            upisi(28, 1, m + 3, 0);
            upisi(28, 4, m + 3, 0);
        }
    }
    OsobniOdbitak_9_1();
    PoreznaOsnovicaPorez();
}

// Works from vrijednost because the grid does not hold the new text yet. Only texts of at least 21
// characters count, the length of a Croatian IBAN, where the seven digits after the country code
// and check digits identify the bank.
void Dohodak2024::sg_3CellValidate(int stupac, int red, const QString& vrijednost) {
    if (stupac != 1 || red != 0 || vrijednost.size() <= 20) return;
    sg(3).grid().setCell(1, 1, BankaNaziv(vrijednost.mid(4, 7)));
}

// Takes the three characters after the bracket, so "Naziv [ABC]" writes ABC into row 6. A text
// without a bracket empties that cell.
void Dohodak2024::sg_34ComboChange(int stupac, int red, int indeks) {
    if (stupac != 1 || red != 5 || indeks < 0 || indeks >= racunDrzave_.size()) return;
    const QString& d = racunDrzave_[indeks];
    const qsizetype z = d.indexOf(u'[');
    sg(34).grid().setCell(1, 6, z < 0 ? QString() : d.mid(z + 1, 3));
}

namespace {

// The part of the base up to here is taxed at the lower rate and the rest at the higher; it also
// decides which branch the two buttons take.
constexpr long double kPrag = 50400.0L;

// What the young taxpayers' buttons read: the base of 9.5.1 (a), the part of
// 9.5.3 (p), the two rates, the sum of 9.6 lines 7 to 11 and 13 (s) and 9.6.14 (r).
struct MladiPorezni {
    long double a, p, l, h, s, r;
    // The tax of a base by the two rates.
    long double porezDvijuStopa(long double x) const {
        // p moves that much of the base from the higher to the lower rate. With x = 60000, p = 0
        // and rates of 20 and 30: 50400 at 20 is 10080, 9600 at 30 is 2880, together 12960.
        const long double donji = std::min(x, kPrag);
        return (donji + p) * l / 100 + (x - donji - p) * h / 100;
    }
};

// Reads what both young taxpayers' buttons start from.
MladiPorezni mladiPorezni(const Dohodak2024& m, const ControlRegistry& k) {
    MladiPorezni v{m.iznos(30, 1, 1),
                   m.iznos(30, 1, 3),
                   k.get<AmountControl>(QStringLiteral("DOH_7")).value(),
                   k.get<AmountControl>(QStringLiteral("DOH_8")).value(),
                   0,
                   m.iznos(31, 1, 14)};
    // Row 12 is left out of the sum, and row 14 is kept apart in r.
    for (int r : {7, 8, 9, 10, 11, 13}) v.s += m.iznos(31, 1, r);
    return v;
}

}  // namespace

// Writes rows 15 and 16 of grid 31 with the tax on the base up to kPrag forgiven in full. For a
// base within kPrag the whole of s goes to row 16; a negative s leaves both rows as they were.
void Dohodak2024::fcShapeBtn8Click() {
    const MladiPorezni m = mladiPorezni(*this, kontrole_);
    if (m.a <= kPrag) {
        if (m.s < 0) return;
        upisi(31, 1, 15, 0);
        upisi(31, 1, 16, static_cast<double>(m.s));
        return;
    }
    // The lower-rate part and p cancel out, leaving the higher rate on what exceeds kPrag: a base
    // of 60000 at 30 gives 2880.
    const long double d = m.porezDvijuStopa(m.a) - m.porezDvijuStopa(kPrag);
    upisi(31, 1, 15, static_cast<double>(m.s >= d ? 0 : d - m.r));
    upisi(31, 1, 16, static_cast<double>(m.s >= d ? m.r - d : 0));
}

// The same two rows with half of the tax up to kPrag forgiven. With a base of 40000, p = 0 and a
// lower rate of 20, the tax is 8000 and d is 4000; if s is 5000, row 15 gets 0 and row 16 gets
// 1000.
void Dohodak2024::fcShapeBtn7Click() {
    const MladiPorezni m = mladiPorezni(*this, kontrole_);
    if (m.a <= kPrag) {
        const long double d = m.porezDvijuStopa(m.a) / 2;
        upisi(31, 1, 15, static_cast<double>(m.s < d ? d - m.s : 0));
        upisi(31, 1, 16, static_cast<double>(m.s < d ? 0 : m.s - d));
        return;
    }
    const long double t = m.porezDvijuStopa(kPrag);
    // Full tax less half of the tax at kPrag. For 60000 at 20 and 30 with p = 0 that is 12960 -
    // 5040 = 7920.
    const long double d = m.porezDvijuStopa(m.a) + t / 2 - t;
    upisi(31, 1, 15, static_cast<double>(m.s < d ? d - m.r : 0));
    upisi(31, 1, 16, static_cast<double>(m.s < d ? 0 : m.r - d));
}

}  // namespace veltrano::doh
