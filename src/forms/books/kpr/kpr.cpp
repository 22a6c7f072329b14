/*
 * Builds the controls and the table of the KPR form and keeps its amounts in step while the user
 * works. The ObrazacKpr constructor adds the fields, prepares the grid and hangs its callbacks on
 * the sheet, the row tools and the date control. An edited amount passes through celijaIzmijenjena
 * and a change of rows through nakonRedova, and both go on to ZbrojeviIzracun, which writes the
 * totals. The lines are held as text in the grid and parsed anew for each sum. The free functions
 * need only the registry or the grid, so naming and filling in a client work without the engine
 * object.
 */
#include "forms/books/kpr/kpr.h"

#include <QDate>

#include "common/datoteke.h"
#include "common/datumi.h"
#include "common/klijent.h"
#include "common/pdf_pisac.h"
#include "platform/base/clock.h"
#include "platform/base/datum_unos.h"
#include "platform/base/error.h"
#include "platform/controls/amounts.h"
#include "platform/controls/controls.h"
#include "platform/grid/sheet_rules.h"

namespace veltrano::kpr {
namespace {

using S = QString;
using K = ControlKind;

// Last row of the rule ranges, set far beyond a real book so that the rules need not be rebuilt
// when lines are added.
constexpr int kDo = 1 << 20;

// An amount cell: empty and "-" are 0; a text that is no amount names its
// line and column.
long double iznosCelije(const Grid& g, int stupac, int red) {
    const QString t = g.cell(stupac, red).trimmed();
    if (t.isEmpty() || t == u"-") return 0;
    const auto v = amounts::tryParse(t);
    if (!v)
        throw Error(S("U %1. retku knjige, koloni %2, \"%3\" nije iznos.")
                        .arg(red - kPrviRed + 1)
                        .arg(stupac + 1)
                        .arg(t));
    return *v;
}

// Rounds to cents and drops the thousands dots, so 1.234,50 goes into the cell as 1234,50; the
// dots are left to the column's display format.
QString tekstIznosa(long double v) {
    return amounts::display(amounts::roundToCents(v)).remove(u'.');
}

}  // namespace

QString polje(int n) {
    return QStringLiteral("obr_%1").arg(n);
}

QString zbroj(int stupac) {
    return QStringLiteral("ZBR_%1").arg(stupac + 1);
}

// The names given here are the keys by which the other functions fetch the controls, and the kinds
// must match the types they ask for: obr_1 to obr_8 are read in a loop as EditControl, the ZBR_
// totals as AmountControl. The 4 at obr_8 and the 11 at obr_4 agree with the cuts made in Klijent
// and NkdOdabran.
FieldTable PoljaObrasca() {
    FieldTable t = {
        {S("1. NAZIV DJELATNOSTI"), polje(1), K::Edit},
        {S("ŠIFRA DJELATNOSTI"),
         polje(8),
         K::Edit,
         {},
         false,
         4,
         true,
         {},
         -1,
         S("Otipkati samo broj!")},
        {QString(), S("sb_fr_unos_nkd"), K::Button, S("Popuni iz NKD 2007")},
        {S("2. IME I PREZIME PODUZETNIKA/NOSITELJA ZAJEDNIČKE DJELATNOSTI"), polje(2), K::Edit},
        {S("3. ADRESA PREBIVALIŠTA/UOBIČAJENOG BORAVIŠTA"), polje(3), K::Edit},
        {S("4. OIB PODUZETNIKA/NOSITELJA ZAJEDNIČKE DJELATNOSTI"),
         polje(4),
         K::Edit,
         {},
         false,
         11,
         true,
         {},
         -1,
         S("Otipkati samo broj!")},
        {S("II. 1. NAZIV POSLOVNE JEDINICE"), polje(5), K::Edit},
        {S("2. ADRESA POSLOVNE JEDINICE"), polje(6), K::Edit},
        {S("NADNEVAK"), polje(7), K::Edit},
        {QString(), S("nadnevak"), K::Date},
        {QString(), kTablica, K::Grid},
        {S("UKUPNO"), zbroj(StGotovina), K::Amount, {}, true},
        {QString(), zbroj(StBezgotovinski), K::Amount, {}, true},
        {QString(), zbroj(StUkupno), K::Amount, {}, true},
    };
    return t;
}

void TablicaPripremi(Grid& g) {
    static const int sirine[kStupaca] = {50, 90, 90, 180, 150, 150, 110};
    static const char* const naslovi[kStupaca][2] = {
        {"Red. broj", "1"},
        {"NADNEVAK", "2"},
        {"BROJ TEMELJNICE", "3"},
        {"OPIS ISPRAVA O PRIMICIMA U GOTOVINI", "4"},
        {"IZNOS NAPLAĆEN U GOTOVINI/ČEKOVIMA", "5"},
        {"IZNOS NAPLAĆEN BEZGOTOVINSKIM PUTEM (1)", "6"},
        {"UKUPNO NAPLAĆENI IZNOS", "7 (5+6)"},
    };
    g.setColCount(kStupaca);
    // Cutting back to the two header rows first drops the lines of the previous book; the next
    // call then adds the single empty line.
    g.setRowCount(kPrviRed);
    g.setRowCount(kPrviRed + 1);
    g.setFixedRows(kPrviRed);
    g.setFixedCols(0);
    g.setFloatFormat(S("%.2n"));
    g.setMultiLineCells(true);
    for (int c = 0; c < kStupaca; ++c) {
        g.setColWidth(c, sirine[c]);
        g.setCell(c, 0, QString::fromUtf8(naslovi[c][0]));
        g.setCell(c, 1, QString::fromUtf8(naslovi[c][1]));
        g.setCell(c, kPrviRed, {});
    }
    g.renumberColumn(StRedniBroj);
}

// The amounts rule has to stay the last one pushed, because the unformatted variant clears the
// display format through p.back().
std::vector<CellRule> PravilaTablice(bool neformatirano) {
    std::vector<CellRule> p{headerRowsRule(kPrviRed)};
    p.push_back({.range = CellRange::rows(kPrviRed, kDo),
                 .canEdit = true,
                 .editor = CellEditor::Plain,
                 .align = CellAlign::Left});
    p.push_back({.range = {StRedniBroj, kPrviRed, StRedniBroj, kDo},
                 .canEdit = false,
                 .align = CellAlign::Right});
    p.push_back({.range = {StNadnevak, kPrviRed, StNadnevak, kDo},
                 .editor = CellEditor::Date,
                 .maxLength = 10});
    p.push_back({.range = {StGotovina, kPrviRed, StUkupno, kDo},
                 .editor = CellEditor::Float,
                 .align = CellAlign::Right,
                 .displayFormat = S("%.2n"),
                 .formatEmpty = true});
    if (neformatirano) p.back().displayFormat = S();
    return p;
}

// Only the first data row is asked, so later dates do not help when that one is empty. A first
// date of 15.03.2024. gives "2024".
QString GodinaKnjige(const ControlRegistry& k) {
    const Grid& g = k.get<GridControl>(kTablica).grid();
    const QString t = g.cell(StNadnevak, kPrviRed).trimmed();
    if (t.isEmpty()) throw Error(S("Obrazac je prazan. Treba ga popuniti."));
    const std::optional<QDate> d = CitajDatum(t);
    if (!d)
        throw Error(S("Nadnevak prvog retka knjige \"%1\" nije ispravan datum. Upišite ga kao "
                      "15.03.2024.")
                        .arg(t));
    return QString::number(d->year());
}

QString NazivDatoteke(const ControlRegistry& k) {
    return NazivDokumenta(S("KPR"), k.get<EditControl>(polje(5)).text(), GodinaKnjige(k));
}

// GodinaKnjige throws for a book without a valid first date, so no path is made then. The
// extension is added after ImeDatoteke has treated the rest of the name.
QString NazivPdf(const ControlRegistry& k, const QString& mapaSpremanja) {
    const QString ime =
        ImeDatoteke(S("KPR_") + k.get<EditControl>(polje(2)).text() + u'_' + GodinaKnjige(k)) +
        S(".pdf");
    return PdfPutanja(mapaSpremanja, ime);
}

// Overwrites obr_1 to obr_4 and obr_8 even where the client's data are empty; the business unit
// (obr_5, obr_6) and the date text stay. A person is entered as first name and surname, others by
// their Naziv. The OIB is trimmed before it is cut, so leading spaces do not use up any of its 11
// places.
void Klijent(ControlRegistry& k, const TKlijent& t) {
    const auto postavi = [&k](int n, const QString& v) { k.get<EditControl>(polje(n)).setText(v); };
    postavi(2, t.osoba() ? t[TKlijent::Ime] + u' ' + t[TKlijent::Prezime] : t[TKlijent::Naziv]);
    postavi(3, t[TKlijent::Pbr] + u' ' + t[TKlijent::Mjesto] + S(", ") + t[TKlijent::Ulica] + u' ' +
                   t[TKlijent::Broj]);
    postavi(1, t[TKlijent::Djelatnost]);
    postavi(8, t[TKlijent::SifraDjelatnosti].left(4));
    postavi(4, t[TKlijent::Oib].trimmed().left(11));
}

ObrazacKpr::ObrazacKpr(ControlRegistry& kontrole, QObject* parent)
    : MotorStranice(parent), kontrole_(kontrole) {
    // The fields come first, since grid() looks the table up among them. The grid is then prepared
    // before the sheet and the row tools are built on it, and redova_ takes its count last as the
    // base for nakonRedova.
    kontrole_.addFields(PoljaObrasca());
    TablicaPripremi(grid());
    tablica_ = std::make_unique<SheetGrid>(grid(), kTablica);
    tablica_->setRules(PravilaTablice());
    tablica_->setRestoresOnError(true);
    tablica_->setOnValidate(
        [this](int stupac, int red, QString& v) { return celijaIzmijenjena(stupac, red, v); });
    kontrole_.get<GridControl>(kTablica).setSheet(tablica_.get());
    alati_ = std::make_unique<AlatiRedova>(kontrole_, grid(), kPrviRed,
                                           [this](bool pomaknuti) { nakonRedova(pomaknuti); });
    redova_ = grid().rowCount();
    kontrole_.get<DateControl>(S("nadnevak")).setOnChange([this] { nadnevakChange(); });
    auto& nkd = kontrole_.get<ButtonControl>(S("sb_fr_unos_nkd"));
    nkd.setCaption(S("Popuni iz NKD 2007"));
}

Grid& ObrazacKpr::grid() const {
    return kontrole_.get<GridControl>(kTablica).grid();
}

// Returns false for header rows and true once the value is accepted; a refused value leaves by an
// Error. `vrijednost` may be rewritten on the way, as a date is brought to the dd.MM.yyyy form.
bool ObrazacKpr::celijaIzmijenjena(int stupac, int red, QString& vrijednost) {
    if (red < kPrviRed) return false;
    Grid& g = grid();
    if (stupac == StNadnevak && !vrijednost.isEmpty()) {
        const std::optional<QDate> d = CitajDatum(vrijednost);
        if (!d)
            throw Error(S("U %1. retku knjige \"%2\" nije datum. Upišite datum, npr. 15.03.2024.")
                            .arg(red - kPrviRed + 1)
                            .arg(vrijednost));
        vrijednost = d->toString(S("dd.MM.yyyy"));
    }
    if (stupac >= StGotovina && stupac <= StUkupno) {
        // The rule reads the new text; the sheet writes the hook's value back.
        const QString staro = g.cell(stupac, red);
        const QString ukupno = g.cell(StUkupno, red);
        g.setCell(stupac, red, vrijednost);
        try {
            // Typing 100,00 in cash beside 50,00 without cash sets the line's sum to 150,00. A sum
            // typed directly into the last column is kept as typed until one of the two amounts in
            // that line is edited.
            if (stupac != StUkupno)
                g.setCell(StUkupno, red,
                          tekstIznosa(iznosCelije(g, StGotovina, red) +
                                      iznosCelije(g, StBezgotovinski, red)));
            // This parses every line, so an unreadable amount in another row also ends in the
            // catch below, which puts back both cells of this row before passing the error on.
            ZbrojeviIzracun();
        } catch (const Error&) {
            g.setCell(stupac, red, staro);
            g.setCell(StUkupno, red, ukupno);
            throw;
        }
    }
    tablica_->fitRowHeights();
    return true;
}

void ObrazacKpr::klikNaCeliju(int red) {
    const bool neformatirano = red < kPrviRed;
    // The rules are replaced only when the mode changes, not at each click.
    if (neformatirano == neformatirano_) return;
    neformatirano_ = neformatirano;
    tablica_->setRules(PravilaTablice(neformatirano));
}

// All cells are read before the first total is set, so an Error from iznosCelije leaves the three
// totals as they were. Rounding is done once, on the finished sums.
void ObrazacKpr::ZbrojeviIzracun() {
    const Grid& g = grid();
    long double z[3] = {0, 0, 0};
    for (int r = kPrviRed; r < g.rowCount(); ++r)
        for (int c = StGotovina; c <= StUkupno; ++c) z[c - StGotovina] += iznosCelije(g, c, r);
    for (int c = StGotovina; c <= StUkupno; ++c)
        kontrole_.get<AmountControl>(zbroj(c)).setValue(amounts::roundToCents(z[c - StGotovina]));
}

void ObrazacKpr::nadnevakChange() {
    const QDate d = kontrole_.get<DateControl>(S("nadnevak")).date();
    // An invalid date leaves the text in obr_7 untouched.
    if (d.isValid())
        kontrole_.get<EditControl>(polje(7)).setText(DatumRijecima(d.toString(S("dd.MM.yyyy"))));
}

void ObrazacKpr::NkdOdabran(const QString& sifra, const QString& naziv) {
    kontrole_.get<EditControl>(polje(8)).setText(sifra.left(4));
    kontrole_.get<EditControl>(polje(1)).setText(naziv);
}

void ObrazacKpr::nakonRedova(bool) {
    Grid& g = grid();
    // More rows than at the last call means a line was added; a removal or a move gives no date.
    // With 6 rows and the current row 3, the new line is row 4; with the current row 5, the last,
    // it is row 5 itself.
    if (g.rowCount() > redova_) {
        // A new line, dated today: appended it is the current row, inserted
        // it stands below the current one.
        const int c = g.currentRow();
        const int r = c < kPrviRed || c == g.rowCount() - 1 ? g.rowCount() - 1 : c + 1;
        g.setCell(StNadnevak, r, Clock::today().toString(S("dd.MM.yyyy")));
        g.setCurrentCell(StNadnevak, r);
    }
    redova_ = g.rowCount();
    g.renumberColumn(StRedniBroj);
    try {
        ZbrojeviIzracun();
    } catch (const Error&) {
        // A cell that is no amount was refused where it was typed.
    }
}

void ObrazacKpr::dokumentNov() {
    TablicaPripremi(grid());
    // Without this reset, a 10-line book (12 rows) followed by a new one (3 rows) would have its
    // next added line, the 4th row, taken for a removal and left undated.
    redova_ = grid().rowCount();
}

void ObrazacKpr::dokumentProcitan() {
    // The totals stay as the document has them.
    redova_ = grid().rowCount();
    tablica_->fitRowHeights();
}

}  // namespace veltrano::kpr
