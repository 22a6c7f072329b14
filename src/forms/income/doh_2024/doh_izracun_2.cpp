/*
 * Builds the controls of three calculation pages, wires their change events and does their
 * arithmetic. On the first page figures run from the grids of the return into sg_964, through the
 * row arithmetic and back into the return; a row takes part if it has a start date. The second
 * page is a chain of fields in which writing one sets off the calculation of the next, so the
 * order of writes matters. The third derives an increase from its fields beside a grid of fixed
 * example text. The first two pages share the return in obrazac_, which may be absent and is
 * checked before use.
 */
#include "forms/income/doh_2024/doh_izracun_2.h"

#include <vector>

#include "common/broj_mjeseci.h"
#include "forms/income/doh_2024/doh_doprinosi.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"

namespace veltrano::doh {
namespace {

// These are the numbers by which the grids of the return are addressed in sg(), iznos() and
// upisi().
constexpr int G16 = 2, G417 = 13, G418 = 14, G5 = 24, G95 = 30, G96 = 31;
// The data rows of sg_964, both ends included. They follow the two fixed rows and must agree with
// the row count of 5 set in izgradi964.
constexpr int kPrvi = 2, kZadnji = 4;

QString S(const char16_t* t) {
    return QString::fromUtf16(t);
}

// A caption of several pieces: a tab between them.
QString T(std::initializer_list<const char16_t*> dijelovi) {
    QStringList l;
    for (const char16_t* d : dijelovi) l << S(d);
    return l.join(u'\t');
}

// Takes the column before the row for both corners, and both corners belong to the range: Z(0, 0,
// 10, 1) covers the eleven columns of the two heading rows.
CellRange Z(int c1, int r1, int c2, int r2) {
    return {c1, r1, c2, r2};
}

const char* const kPolja01[] = {"ce_01_A", "ce_01_B", "ce_01_C", "ce_01_X", "ce_01_D", "ce_01_E",
                                "ce_01_Y", "ce_01_F", "ce_01_H", "ce_01_I", "ce_01_G"};
const char* const kPolja953[] = {"ce_953_423", "ce_953_951", "ce_953_952", "ce_953_951_952",
                                 "ce_953_953"};

void izgradi964(SheetGrid& s) {
    Grid& g = s.grid();
    g.setColCount(11);
    g.setRowCount(5);
    g.setFixedRows(2);
    g.setFixedCols(0);
    g.setFloatFormat(QStringLiteral("%.2f"));
    g.setMultiLineCells(true);
    const int sirine[] = {90, 90, 80, 90, 110, 90, 90, 90, 90, 90, 110};
    for (int c = 0; c < 11; ++c) g.setColWidth(c, sirine[c]);
    const QString naslovi[] = {
        S(u"Datum od (1.6.)"),
        S(u"Datum do (1.6.)"),
        S(u"Broj mjeseci"),
        S(u"% invalidnost (1.6.)"),
        T({u"Ukupan dohodak od nesamostalnog rada", u"(4.1.7.)"}),
        S(u"Dohodak po mjesecu (5/12)"),
        T({u"Dohodak razdoblja invalidnosti", u"(6×3)"}),
        S(u"Sveukupan dohodak (5.)"),
        T({u"Udio u % ", u"(4.1.8.)", u"(7/8*100)"}),
        T({u"Godišnja obveza poreza", u"(9.5.9)"}),
        T({u"Umanjenje", u"[(10*9/100)*", u"4/100]"}),
    };
    for (int c = 0; c < 11; ++c) {
        g.setCell(c, 0, naslovi[c]);
        // The second heading row numbers the columns from 1, and the formulas in the captions use
        // those numbers. "(6×3)" therefore means columns 5 and 2 in the code.
        g.setCell(c, 1, QString::number(c + 1));
    }
    s.setRules({
        {.range = Z(0, 0, 10, 1), .bold = true, .align = CellAlign::Center},
        {.range = Z(0, kPrvi, 1, kZadnji),
         .canEdit = true,
         .editor = CellEditor::Date,
         .align = CellAlign::Center},
        {.range = Z(2, kPrvi, 2, kZadnji),
         .canEdit = true,
         .editor = CellEditor::Digits,
         .align = CellAlign::Right},
        {.range = Z(3, kPrvi, 10, kZadnji),
         .canEdit = true,
         .editor = CellEditor::Float,
         .align = CellAlign::Right,
         .displayFormat = QStringLiteral("%.2n")},
    });
}

void izgradi953(SheetGrid& s) {
    Grid& g = s.grid();
    g.setColCount(6);
    g.setRowCount(6);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setMultiLineCells(true);
    g.setColWidth(0, 200);
    for (int c = 1; c < 6; ++c) g.setColWidth(c, 100);
    const QStringList stupac0{
        QString(),
        S(u"4.2.3. Drugi dohodak"),
        S(u"9.5.1. Porezna osnovica"),
        S(u"9.5.2. Dio porezne osnovice do 47.780,28 za primjenu stope 24%"),
        S(u"9.5.1.-9.5.2."),
        S(u"9.5.3. Uvećanje porezne osnovice iz 9.5.2. za iznos do 1.659,05")};
    // Each inner list is one column of the grid from the caption down, so the outer index is the
    // column less one. The figures are fixed text that izracun_953 neither reads nor changes.
    const QStringList primjeri[] = {
        {S(u"Primjer 1."), S(u"11.700,00"), S(u"218.100,00"), S(u"360.000,00"), S(u"8.100,00"),
         S(u"8.100,00")},
        {S(u"Primjer 2."), S(u"11.700,00"), S(u"328.100,00"), S(u"360.000,00"), S(u"118.100,00"),
         S(u"11.700,00")},
        {S(u"Primjer 3."), S(u"23.700,00"), S(u"230.100,00"), S(u"360.000,00"), S(u"20.100,00"),
         S(u"0")},
        {S(u"Primjer 4."), S(u"23.700,00"), S(u"45.100,00"), S(u"45.100,00"), S(u"0,00"),
         S(u"0,00")},
        {S(u"Primjer 5."), S(u"11.700,00"), S(u"33.100,00"), S(u"33.100,00"), S(u"0,00"),
         S(u"0,00")},
    };
    for (int r = 0; r < 6; ++r) g.setCell(0, r, stupac0[r]);
    for (int c = 1; c < 6; ++c)
        for (int r = 0; r < 6; ++r) g.setCell(c, r, primjeri[c - 1][r]);
    s.setRules({
        {.range = Z(0, 0, 5, 5), .canEdit = false},
        {.range = Z(0, 0, 5, 0), .bold = true, .align = CellAlign::Center},
        {.range = Z(0, 1, 0, 5), .bold = true},
        {.range = Z(1, 1, 5, 5), .align = CellAlign::Right},
    });
}

}  // namespace

// The fields are registered first because the lines below fetch them by name, and the handlers are
// connected after both grids are built.
Izracun2::Izracun2(QObject* parent) : QObject(parent), kontrole_(new ControlRegistry) {
    for (const char* ime : kPolja01) kontrole_->add<AmountControl>(QString::fromLatin1(ime));
    for (const char* ime : kPolja953) kontrole_->add<AmountControl>(QString::fromLatin1(ime));
    kontrole_->get<AmountControl>(QStringLiteral("ce_01_G")).setFormat(5);
    // B and D cannot be typed into, yet they still enter the sums: izracunX adds B to C and
    // izracunY adds D to E.
    kontrole_->get(QStringLiteral("ce_01_B")).setEnabled(false);
    kontrole_->get(QStringLiteral("ce_01_D")).setEnabled(false);
    auto& g964 = kontrole_->add<GridControl>(QStringLiteral("sg_964"));
    sg964_ = std::make_unique<SheetGrid>(g964.grid(), QStringLiteral("sg_964"));
    auto& g953 = kontrole_->add<GridControl>(QStringLiteral("sg_953"));
    sg953_ = std::make_unique<SheetGrid>(g953.grid(), QStringLiteral("sg_953"));
    izgradi964(*sg964_);
    izgradi953(*sg953_);
    // The validator ignores which cell changed and recomputes the whole table. It accepts the text
    // by returning true; a date that cannot be read leaves as the Error thrown by
    // Izracunaj_umanjenje.
    sg964_->setOnValidate([this](int, int, QString&) {
        Izracunaj_umanjenje();
        return true;
    });

    // Page 9.5.10: each field recomputes what depends on it.
    const auto na = [this](const char* ime, auto radnja) {
        kontrole_->get(QString::fromLatin1(ime)).setOnChange([this, radnja] { (this->*radnja)(); });
    };
    // The handlers form two branches that meet in G: B or C gives X, then H, then G; D or E gives
    // Y, then I, then G. A handler registered for the wrong field would break the chain behind it.
    na("ce_01_B", &Izracun2::izracunX);
    na("ce_01_C", &Izracun2::izracunX);
    na("ce_01_D", &Izracun2::izracunY);
    na("ce_01_E", &Izracun2::izracunY);
    na("ce_01_X", &Izracun2::izracunH);
    na("ce_01_Y", &Izracun2::izracunI);
    na("ce_01_A", &Izracun2::izracunG);
    na("ce_01_H", &Izracun2::izracunG);
    na("ce_01_I", &Izracun2::izracunG);
    kontrole_->get(QStringLiteral("ce_01_F")).setOnChange([this] {
        izracunI();
        izracunH();
        izracunG();
    });
    // Page 9.5.3.
    for (const char* ime : {"ce_953_423", "ce_953_951", "ce_953_952", "ce_953_951_952"})
        kontrole_->get(QString::fromLatin1(ime)).setOnChange([this] { izracun_953(); });
}

Izracun2::~Izracun2() {
    // The grids go before the controls that hold their cells.
    sg964_.reset();
    sg953_.reset();
}

void Izracun2::postaviObrazac(Dohodak2024* obrazac) {
    obrazac_ = obrazac;
    if (!obrazac) return;
    // The return's validations run the fill and the insert while its
    // automatic 9.6.4 is ticked.
    obrazac->postaviAutomatski964([ovaj = QPointer<Izracun2>(this), obrazac] {
        // The return can outlive this window or the window can be given another return. The
        // callback then does nothing, because the weak pointer is null or the two returns differ.
        if (!ovaj || ovaj->obrazac() != obrazac) return;
        // The fill must come first, as the insert takes its rows from sg_964.
        ovaj->sbPopuniClick();
        ovaj->sbUbaciUClick();
    });
}

// Answers true when there is no return as well, so a caller that passes this check may use
// obrazac_ without testing it for null.
bool Izracun2::ObrazacSePuni() const {
    return !obrazac_ || obrazac_->ObrazacSePuni();
}

long double Izracun2::polje(const char* ime) const {
    return kontrole_->get<AmountControl>(QString::fromLatin1(ime)).value();
}

void Izracun2::postavi(const char* ime, long double vrijednost) {
    kontrole_->get<AmountControl>(QString::fromLatin1(ime)).setValue(vrijednost);
}

void Izracun2::upisi(int stupac, int red, double vrijednost) {
    sg964_->grid().setFloats(stupac, red, vrijednost);
}

long double Izracun2::iznos(int stupac, int red) const {
    return iznosCelije(*sg964_, stupac, red);
}

// ---- Page 9.6.4 ----

void Izracun2::sbPopuniClick() {
    if (ObrazacSePuni()) return;
    sg_964_puni();
}

void Izracun2::sg_964_puni() {
    if (!obrazac_) return;
    Dohodak2024& o = *obrazac_;
    const Grid& g16 = o.sg(G16).grid();
    // The figures of the return are read before the grid is emptied.
    const long double dohodak = o.iznos(G417, 1, 2), sveukupno = o.iznos(G5, 1, 2),
                      porez = o.iznos(G95, 1, 6);
    // The dates stay text here; they are parsed later, in Izracunaj_umanjenje, which reports a bad
    // one by its cell.
    struct Razdoblje {
        QString od, doDatuma;
        long double postotak;
    };
    // Two rows of the return are examined and those marked exactly "DA" are taken. A fill
    // therefore uses at most two of the three data rows.
    std::vector<Razdoblje> razdoblja;
    for (int r : {2, 3})
        if (g16.cell(5, r) == u"DA")
            razdoblja.push_back({g16.cell(2, r), g16.cell(4, r), o.iznos(G16, 10, r)});
    Grid& g = sg964_->grid();
    // Empties typed and computed columns alike, so nothing of an earlier fill or of manual entries
    // survives.
    for (int r = kPrvi; r <= kZadnji; ++r)
        for (int c = 0; c < g.colCount(); ++c) g.setCell(c, r, QString());
    // Periods are packed from the first data row: if just row 3 of the return is marked, it lands
    // in row 2 here.
    int red = kPrvi;
    for (const Razdoblje& rz : razdoblja) {
        g.setCell(0, red, rz.od);
        g.setCell(1, red, rz.doDatuma);
        upisi(3, red, static_cast<double>(rz.postotak));
        // The income, the total and the tax are figures of the whole return and repeat in each
        // filled row. What differs between rows is the dates and the percentage.
        upisi(4, red, static_cast<double>(dohodak));
        upisi(7, red, static_cast<double>(sveukupno));
        upisi(9, red, static_cast<double>(porez));
        ++red;
    }
    Izracunaj_umanjenje();
}

// Works through the rows from left to right, each column using those before it. With income
// 24.000, six months, total 30.000, tax 3.000 and disability 50%: 2.000 a month, 12.000 for the
// period, a share of 40%, and a reduction of 3.000 × 40% × 50% = 600. If a date fails, the rows
// above it have already been recomputed, while the failing row and those below keep their old
// results.
void Izracun2::Izracunaj_umanjenje() {
    const Grid& g = sg964_->grid();
    const auto datum = [&g](int c, int r) -> QDate {
        try {
            return g.dates(c, r);
        } catch (const Error& e) {
            // The row and column in the message are grid indices counted from 0, so the first data
            // row is reported as 2.
            throw Error(QStringLiteral("U tablici \"sg_964\", redak %1, stupac %2: %3")
                            .arg(r)
                            .arg(c)
                            .arg(e.message()));
        }
    };
    for (int r = kPrvi; r <= kZadnji; ++r) {
        // A row without a start date is left as it stands, results included. sbUbaciUClick skips
        // the same rows, so those results do not reach the return.
        if (g.cell(0, r).trimmed().isEmpty()) continue;
        const QDate od = datum(0, r);
        // A missing end date counts as 0 months and is no error; the period's income, the share
        // and the reduction then come out as zero.
        const int mjeseci = g.cell(1, r).trimmed().isEmpty() ? 0 : broj_mjeseci(od, datum(1, r));
        sg964_->grid().setCell(2, r, QString::number(mjeseci));
        upisi(5, r, static_cast<double>(FormatUBroj(QStringLiteral("0.##"), iznos(4, r) / 12)));
        // A full year takes the income itself, because the monthly amount is rounded: 10.000 / 12
        // gives 833,33, and twelve times that would be 9.999,96.
        upisi(6, r, static_cast<double>(mjeseci == 12 ? iznos(4, r) : mjeseci * iznos(5, r)));
        const long double sveukupno = iznos(7, r);
        // A total of zero gives a share of 0 in place of a division by zero.
        upisi(8, r,
              static_cast<double>(sveukupno != 0 ? FormatUBroj(QStringLiteral("0.##"),
                                                               iznos(6, r) / sveukupno * 100)
                                                 : 0.0L));
        upisi(10, r, static_cast<double>(iznos(8, r) * iznos(9, r) / 100 * iznos(3, r) / 100));
    }
}

// Copies degree, period income and share of the dated rows into the return, adds up their
// reductions, and has the return recalculated once everything is written.
void Izracun2::sbUbaciUClick() {
    if (ObrazacSePuni()) return;
    Dohodak2024& o = *obrazac_;
    const Grid& g = sg964_->grid();
    // Every row is read before the return is written.
    struct Red {
        long double stupanj, dohodak, udio;
    };
    std::vector<Red> redovi;
    long double umanjenje = 0;
    for (int r = kPrvi; r <= kZadnji; ++r) {
        if (g.cell(0, r).trimmed().isEmpty()) continue;
        redovi.push_back({iznos(3, r), iznos(6, r), iznos(8, r)});
        umanjenje += iznos(10, r);
    }
    // The target rows are filled without gaps from row 3: if rows 2 and 4 of sg_964 have a start
    // date, they go to rows 3 and 4 of the return.
    int cilj = 3;
    for (const Red& red : redovi) {
        o.upisi(G418, 1, cilj, static_cast<double>(red.stupanj));
        o.upisi(G418, 2, cilj, static_cast<double>(red.dohodak));
        o.upisi(G418, 3, cilj, static_cast<double>(red.udio));
        ++cilj;
    }
    // Written even when no row has a start date; the sum is then 0 and replaces the amount that
    // stood there.
    o.upisi(G96, 1, 4, static_cast<double>(umanjenje));
    o.PoreznaOsnovicaPorez();
}

// Emptying column 0 takes the row out of both the arithmetic and the insert, since both skip a row
// without a start date.
bool Izracun2::tipkaDelete(int stupac, int red) {
    Grid& g = sg964_->grid();
    if (red < kPrvi || red >= g.rowCount() || stupac < 0 || stupac >= g.colCount()) return false;
    g.setCell(stupac, red, QString());
    return true;
}

// ---- Page 9.5.10 ----

void Izracun2::izracunX() {
    postavi("ce_01_X", polje("ce_01_B") + polje("ce_01_C"));
}

void Izracun2::izracunY() {
    postavi("ce_01_Y", polje("ce_01_D") + polje("ce_01_E"));
}

// The share of X in the total F in per cent: 6.000 of 24.000 gives 25. An F of zero gives 0.
void Izracun2::izracunH() {
    const long double f = polje("ce_01_F");
    postavi("ce_01_H", f != 0 ? polje("ce_01_X") / f * 100 : 0.0L);
}

void Izracun2::izracunI() {
    const long double f = polje("ce_01_F");
    postavi("ce_01_I", f != 0 ? polje("ce_01_Y") / f * 100 : 0.0L);
}

void Izracun2::izracunG() {
    const long double a = polje("ce_01_A"), f = polje("ce_01_F");
    postavi("ce_01_G",
            f != 0
                ? (a - (a * polje("ce_01_H") / 100 + a * polje("ce_01_I") / 100) * 0.5L) / f * 100
                : 0.0L);
}

void Izracun2::Button1Click() {
    if (ObrazacSePuni()) return;
    // The figures are refreshed first, because varijable() just hands out what the last refresh
    // left.
    obrazac_->varijable_puni();
    const Dohodak2024::Varijable& v = obrazac_->varijable();
    postavi("ce_01_A", v.porez_9_5_4);
    postavi("ce_01_C", v.dohodak_4_1_6);
    postavi("ce_01_E", v.dohodak_4_1_4);
    // F is written last, so its handler works out I, H and G with the new A, C and E in place.
    // Results formed in between may still rest on the old F.
    postavi("ce_01_F", v.sveukupno_5);
}

void Izracun2::Button2Click() {
    if (!obrazac_) return;
    // Row 10 of 9.5, kept below the seven lines the grid shows.
    obrazac_->upisi(G95, 1, 10, static_cast<double>(polje("ce_01_G")));
}

// Through the change events X falls to B and Y to D. If those are zero too, the rate becomes plain
// A / F × 100, such as 3.000 / 24.000 = 12,5.
void Izracun2::Button3Click() {
    postavi("ce_01_C", 0);
    postavi("ce_01_E", 0);
}

QString Izracun2::formula_9_5_10() {
    return S(
        u"9.5.10. PROSJEČNA POREZNA STOPA {9.5.9. - [(9.5.9. * udio dohotka od mirovine u "
        u"ukupnom dohotku) + (9.5.9 * udio dohotka od nesamostalnog rada na P1 u ukupnom "
        u"dohotku)] *0,5}/ sveukupni dohodak<2> *100");
}

QString Izracun2::napomena_9_5_10() {
    return S(
        u"Napomena: ovo je pomoćni izračun. Prosječna porezna stopa [G] odgovara onoj koju "
        u"iskazuje Porezna uprava kad je dohodak od mirovine [X] i dohodak od "
        u"nesamostalnog rada na potpomognutom području I. skupine i području Grada "
        u"Vukovara [Y] jedini dohodak na koji se primjenjuje umanjenje od 50%, a svi "
        u"iznosi preuzeti su iz obrasca nakon zadnje izmjene (gumb \"Popuni\"). Kad "
        u"obrazac sadrži i druge olakšice ili inozemni porez, stope se mogu razlikovati. "
        u"Gumb \"Ubaci u obrazac\" upisuje stopu [G] uz točku 9.5. obrasca.");
}

// ---- Page 9.5.3 ----

void Izracun2::izracun_953() {
    // The difference is formed anew from the two bases on each run, so a value typed into its
    // field does not last.
    const long double d = polje("ce_953_951") - polje("ce_953_952");
    postavi("ce_953_951_952", d);
    // Read back from the field, so the comparisons below use the value the control holds.
    const long double razlika = polje("ce_953_951_952");
    const long double o = polje("ce_953_423");
    // The limit itself still qualifies, while an other income of zero or less does not.
    const bool doGranice = o > 0 && o <= kGranica953;
    // Within the limit the smaller of the two amounts is taken: other income 1.500 with a
    // difference of 900 gives 900, with a difference of 2.000 it gives 1.500. Other income of
    // 2.000 is above the limit, so a difference of 900 gives 0.
    if (razlika < o && doGranice)
        postavi("ce_953_953", razlika);
    else if (razlika > o && doGranice)
        postavi("ce_953_953", o);
    else if (o > kGranica953 && razlika != o)
        postavi("ce_953_953", 0);
    else if (razlika == 0)
        postavi("ce_953_953", 0);
    // Otherwise the increase keeps its value.
}

}  // namespace veltrano::doh
