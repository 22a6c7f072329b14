#include <QDate>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/datumi.h"
#include "common/identifikatori.h"
#include "common/porezne_uprave.h"
#include "forms/levies/tz_stopa.h"
#include "forms/levies/tzkd.h"
#include "platform/base/error.h"
#include "platform/base/formati.h"
#include "platform/base/novac.h"
#include "platform/grid/cell_typing.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"

// The monthly consumption-tax report: one row per municipality with its
// premises, base, rate and tax, and the totals below.
namespace veltrano::levies {
namespace {

using S = QString;

const QString kZaglavlje = QStringLiteral("sg_pp_mi_po_0");
const QString kRedovi = QStringLiteral("sg_pp_mi_po");
const QString kSuma = QStringLiteral("sg_pp_mi_po_suma");
constexpr int kStupaca = 7;
constexpr int kSirine[kStupaca] = {50, 50, 260, 90, 90, 60, 130};
enum Stupac { RedniBroj, Sifra, Naziv, Objekti, Osnovica, Stopa, Porez };

S tekst(const ControlRegistry& k, const S& ime) {
    const auto* e = k.find<EditControl>(ime);
    return e ? e->text() : S();
}

void upisi(ControlRegistry& k, const S& ime, const S& v) {
    if (auto* e = k.find<EditControl>(ime)) e->setText(v);
}

// A number of a row cell: empty counts 0; a text that is no number is
// refused with its place, as the user counts rows and columns.
long double brojTeksta(const S& tekst, int stupac, int red) {
    const S t = tekst.trimmed();
    if (t.isEmpty()) return 0;
    long double x = 0;
    if (!TekstUBrojProvjera(t, x))
        throw Error(QStringLiteral("PP-MI-PO: u %1. retku, %2. stupcu \"%3\" nije broj. "
                                   "Porez i zbrojevi nisu promijenjeni.")
                        .arg(red + 1)
                        .arg(stupac + 1)
                        .arg(t));
    return x;
}

long double broj(const SheetGrid& s, int stupac, int red) {
    return brojTeksta(s.grid().cell(stupac, red), stupac, red);
}

void pripremiGrid(Grid& g, int redova) {
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setColCount(kStupaca);
    g.setRowCount(redova);
    g.clear();
    for (int c = 0; c < kStupaca; ++c) g.setColWidth(c, kSirine[c]);
}

Qt::Alignment poravnanje(CellAlign a) {
    switch (a) {
        case CellAlign::Left:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case CellAlign::Center:
            return Qt::AlignCenter;
        case CellAlign::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The window's plain grid view shows and edits the control by the sheet's
// rules: what may be edited, what an editor takes, alignment and display.
void premosti(GridControl& g, SheetGrid& s, bool iznosiNula) {
    SheetGrid* sheet = &s;
    g.setCanEdit([sheet](int c, int r) { return sheet->format(c, r).canEdit; });
    g.setCellAlignment([sheet](int c, int r) { return poravnanje(sheet->format(c, r).align); });
    g.setDisplayText([sheet, iznosiNula](int c, int r, const S& t) -> S {
        if (iznosiNula && c >= Osnovica && (t.isEmpty() || t == u"-")) return S("0");
        return sheet->displayText(c, r);
    });
    g.setNumberCells([sheet](int c, int r) { return cellDecimals(sheet->format(c, r)); });
    g.setTypingRule([sheet](int c, const S& t) {
        const CellFormat f = sheet->format(c, 0);
        if (!f.canEdit) return false;
        S oblik = t;
        if (shapeTyped(f, oblik) == TypedState::Invalid) return false;
        if (c < Objekti || t.isEmpty() || t == u"-") return true;
        long double x = 0;
        return TekstUBrojProvjera(t.trimmed(), x);
    });
}

}  // namespace

long double StupacZbroj(const SheetGrid& sheet, int stupac, int prvi, int zadnji) {
    std::vector<long double> vrijednosti;
    for (int r = prvi; r <= zadnji; ++r) {
        if (sheet.grid().cell(stupac, r).trimmed() == u"-") continue;
        vrijednosti.push_back(broj(sheet, stupac, r));
    }
    long double zbroj = 0;
    for (long double v : vrijednosti) zbroj += v;
    return zbroj;
}

QString PpMiPoPolje(const Grid& redovi, int red, const QString& polje) {
    const S p = polje.toUpper();
    if (p.size() != 2 || p[0] != u'C' || p[1] < u'0' || p[1] > u'6') return {};
    if (red < 0 || red >= redovi.rowCount()) return {};
    return redovi.cell(p[1].digitValue(), red);
}

MotorTzKd::~MotorTzKd() = default;

void MotorTzKd::poveziPpMiPo() {
    // The header: numbers of the columns under their captions.
    auto& zg = k_.get<GridControl>(kZaglavlje);
    pripremiGrid(zg.grid(), 3);
    ppMiPoZaglavlje_ = std::make_unique<SheetGrid>(zg.grid(), S("PP-MI-PO"));
    SheetGrid& z = *ppMiPoZaglavlje_;
    const S naslovi[kStupaca] = {S("REDNI BROJ"),        S("OPĆINA / GRAD"), {},
                                 S("BROJ OBJEKATA"),     S("OSNOVICA"),      S("STOPA"),
                                 S("POREZ NA POTROŠNJU")};
    for (int c = 0; c < kStupaca; ++c) zg.grid().setCell(c, 0, naslovi[c]);
    zg.grid().setCell(Sifra, 1, S("ŠIFRA"));
    zg.grid().setCell(Naziv, 1, S("NAZIV"));
    const S brojevi[kStupaca] = {S("1"), S("2"), S("3"), S("4"), S("5"), S("6"), S("7 (5×6)")};
    for (int c = 0; c < kStupaca; ++c) zg.grid().setCell(c, 2, brojevi[c]);
    z.setSpan(RedniBroj, 0, 1, 2);
    z.setSpan(Sifra, 0, 2, 1);
    for (int c = Objekti; c <= Porez; ++c) z.setSpan(c, 0, 1, 2);
    z.setRules({{.range = {0, 0, kStupaca - 1, 2}, .canEdit = false, .align = CellAlign::Center},
                {.range = CellRange::rows(0, 1), .bold = true}});
    premosti(zg, z, false);

    // The rows: codes and counts in whole numbers, amounts in decimals.
    auto& rg = k_.get<GridControl>(kRedovi);
    pripremiGrid(rg.grid(), 1);
    ppMiPo_ = std::make_unique<SheetGrid>(rg.grid(), S("PP-MI-PO"));
    SheetGrid& r = *ppMiPo_;
    const int dno = 1 << 20;
    r.setRules({
        {.range = {0, 0, kStupaca - 1, dno}, .canEdit = true, .align = CellAlign::Right},
        {.range = {RedniBroj, 0, Sifra, dno}, .editor = CellEditor::Digits},
        {.range = {Sifra, 0, Sifra, dno}, .maxLength = 5},
        {.range = {Naziv, 0, Naziv, dno}, .editor = CellEditor::Plain, .align = CellAlign::Left},
        {.range = {Objekti, 0, Objekti, dno}, .editor = CellEditor::Digits},
        {.range = {Osnovica, 0, Porez, dno},
         .editor = CellEditor::Float,
         .displayFormat = S("%.2n")},
    });
    r.setOnValidate([this](int c, int red, S& v) { return sg_pp_mi_poCellValidate(c, red, v); });
    r.setRestoresOnError(true);
    premosti(rg, r, true);
    rg.setOnCellEdit([this](int c, int red) { ppMiPo_->validateCell(c, red); });

    auto& sg = k_.get<GridControl>(kSuma);
    pripremiGrid(sg.grid(), 1);
    ppMiPoSuma_ = std::make_unique<SheetGrid>(sg.grid(), S("PP-MI-PO"));
    ppMiPoSuma_->setSpan(0, 0, 2, 1);
    ppMiPoSuma_->setRules({{.range = {0, 0, kStupaca - 1, 0},
                            .canEdit = false,
                            .bold = true,
                            .align = CellAlign::Right}});
    premosti(sg, *ppMiPoSuma_, false);
    sg.grid().setCell(0, 0, S("UKUPNO:"));

    k_.get<LabelControl>(S("lb_ppmipo_grad"))
        .setText(S("Grad i njegovu šifru upisati u odabrani redak tablice"));
    k_.get<ButtonControl>(S("SpeedButton1")).setCaption(S("+"));
    k_.get<ButtonControl>(S("SpeedButton2")).setCaption(S("-"));
}

void MotorTzKd::poveziPpMiPoRukovatelje() {
    ControlRegistry& k = k_;
    const auto na = [&k](const S& ime, Control::Handler h) {
        if (Control* c = k.find(ime)) c->setOnChange(std::move(h));
    };
    na(S("SpeedButton1"), [this] { SpeedButton1Click(); });
    na(S("SpeedButton2"), [this] { SpeedButton2Click(); });
    const auto razdoblje = [this] {
        const auto& mj = k_.get<ComboControl>(S("cb_mjeseci_ppmipo"));
        const auto& god = k_.get<ComboControl>(S("cb_godina_ppmipo"));
        if (mj.itemIndex() <= 0 || god.itemIndex() <= 0) return;
        const int g = god.text().toInt();
        const int m = mj.itemIndex();
        upisi(k_, S("pp_mi_po_30"), QDate(g, m, 1).toString(S("yyyy-MM-dd")));
        upisi(k_, S("pp_mi_po_31"), QDate(g, m, DanaUMjesecu(m, g)).toString(S("yyyy-MM-dd")));
    };
    na(S("cb_mjeseci_ppmipo"), razdoblje);
    na(S("pp_mi_po_1"), [this] {
        if (tekst(k_, S("pp_mi_po_1")).isEmpty()) return;
        upisi(k_, S("pp_mi_po_2"), {});
        upisi(k_, S("pp_mi_po_3"), {});
    });
    for (const char* i : {"pp_mi_po_2", "pp_mi_po_3"})
        na(S(i), [this, i] {
            if (!tekst(k_, S(i)).isEmpty()) upisi(k_, S("pp_mi_po_1"), {});
        });
    k_.get(S("pp_mi_po_7")).setOnExit([this] {
        if (!OibIspravan(tekst(k_, S("pp_mi_po_7")))) throw Error(S("OIB nije dobar"));
    });
    const auto sastavio = [this] {
        if (Ucitavanje(k_)) return;
        upisi(k_, S("pp_mi_po_16"),
              tekst(k_, S("pp_mi_po_11")) + u' ' + tekst(k_, S("pp_mi_po_12")));
    };
    na(S("pp_mi_po_11"), sastavio);
    na(S("pp_mi_po_12"), sastavio);
    const auto oznaka = [this] {
        const QDate d = k_.get<DateControl>(S("pp_mi_po_13a")).date();
        const QTime t = k_.get<DateControl>(S("pp_mi_po_14")).time();
        upisi(k_, S("pp_mi_po_15"), d.toString(S("yyyy-MM-dd")) + u'T' + t.toString(S("hh:mm:ss")));
    };
    na(S("pp_mi_po_13a"), [this, oznaka] {
        if (Ucitavanje(k_)) return;
        const QDate d = k_.get<DateControl>(S("pp_mi_po_13a")).date();
        if (!d.isValid()) return;
        upisi(k_, S("pp_mi_po_13"), DatumRijecima(datumUTekst(d)));
        oznaka();
    });
    na(S("pp_mi_po_14"), [this, oznaka] {
        if (!Ucitavanje(k_)) oznaka();
    });
    na(S("pp_mi_po_9"),
       [this] { upisi(k_, S("pp_mi_po_10"), IspostavaSifra(tekst(k_, S("pp_mi_po_9")))); });
}

bool MotorTzKd::sg_pp_mi_poCellValidate(int stupac, int red, QString& vrijednost) {
    Grid& g = ppMiPo_->grid();
    // A text that is no number is refused before anything changes.
    if (stupac >= Objekti && vrijednost.trimmed() != u"-") brojTeksta(vrijednost, stupac, red);
    if (stupac < Objekti || stupac > Stopa) return true;
    const long double osnovica = broj(*ppMiPo_, Osnovica, red);
    const long double stopa = broj(*ppMiPo_, Stopa, red);
    const S stariPorez = g.cell(Porez, red);
    g.setCell(Porez, red, BrojUIznos(stopa > 0 ? osnovica * stopa / 100 : 0));
    try {
        PpMiPoUkupno();
    } catch (const Error&) {
        g.setCell(Porez, red, stariPorez);
        throw;
    }
    return true;
}

void MotorTzKd::PpMiPoUkupno() {
    if (!ppMiPo_) return;
    const SheetGrid& s = *ppMiPo_;
    const int zadnji = s.grid().rowCount() - 1;
    const long double porez = StupacZbroj(s, Porez, 0, zadnji);
    const long double osnovica = StupacZbroj(s, Osnovica, 0, zadnji);
    const long double objekti = StupacZbroj(s, Objekti, 0, zadnji);
    Grid& suma = ppMiPoSuma_->grid();
    suma.setCell(Porez, 0, BrojUIznos(porez));
    suma.setCell(Osnovica, 0, BrojUIznos(osnovica));
    suma.setCell(Objekti, 0, QString::number(std::llround(objekti)));
}

void MotorTzKd::SpeedButton1Click() {
    Grid& g = ppMiPo_->grid();
    if (!g.cell(RedniBroj, 0).isEmpty()) g.setRowCount(g.rowCount() + 1);
    for (int r = 0; r < g.rowCount(); ++r) g.setCell(RedniBroj, r, QString::number(r + 1));
    g.setCurrentCell(Sifra, g.rowCount() - 1);
}

void MotorTzKd::SpeedButton2Click() {
    Grid& g = ppMiPo_->grid();
    if (g.rowCount() < 2) {
        for (int c = 0; c < kStupaca; ++c) g.setCell(c, 0, {});
    } else {
        const int red = std::clamp(g.currentRow(), 0, g.rowCount() - 1);
        g.removeRows(red, 1);
        for (int r = 0; r < g.rowCount(); ++r) g.setCell(RedniBroj, r, QString::number(r + 1));
    }
    PpMiPoUkupno();
}

}  // namespace veltrano::levies
