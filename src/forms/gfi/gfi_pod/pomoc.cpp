/*
 * Fills a table of codes grouped under headings, and copies a double-clicked code, town or
 * activity into fixed rows of the general data. The constructor ties the controls to their
 * handlers, sg_podaci_napuni lays out the table from kRedoviOznaka, and redOznake walks that same
 * list to find which general-data row a clicked code belongs to. Both walks must therefore count
 * rows alike. Two check boxes switch text filters on the town and activity grids.
 */
#include "forms/gfi/gfi_pod/pomoc.h"

#include "forms/gfi/gfi_pod/referentna.h"

namespace veltrano::gfi {
namespace {

using namespace referentna;

// The lists of the code table in its order, by their general-data rows.
constexpr int kRedoviOznaka[] = {28, 29, 6, 4, 7};

constexpr int kRedGrada = 22, kRedZupanije = 23, kRedNkd = 24;

}  // namespace

// The object holds references to the registry's controls and to the passed grids, and owns just
// the SheetGrid wrapper podaci_. The handlers capture this, so no event may reach them after its
// destruction. Double clicks on towns and activities are not connected here; the caller passes
// their rows in.
Pomoc::Pomoc(ControlRegistry& kontrole, SheetGrid& sg_referentna, Grid& sg_gradovi, Grid& sg_NKD,
             QObject* parent)
    : QObject(parent),
      referentna_(sg_referentna),
      gradovi_(sg_gradovi),
      nkd_(sg_NKD),
      ed_grad_filter_(kontrole.add<EditControl>(QStringLiteral("ed_grad_filter"))),
      cb_filter_gradovi_(kontrole.add<CheckBoxControl>(QStringLiteral("cb_filter_gradovi"))),
      ed_NKD_(kontrole.add<EditControl>(QStringLiteral("ed_NKD"))),
      cb_nkd_(kontrole.add<CheckBoxControl>(QStringLiteral("cb_nkd"))) {
    Grid& g = kontrole.add<GridControl>(QStringLiteral("sg_podaci")).grid();
    podaci_ = std::make_unique<SheetGrid>(g, QStringLiteral("Oznake"));
    for (EditControl* e : {&ed_grad_filter_, &ed_NKD_}) e->setHint(QString::fromUtf16(kHintFiltra));
    cb_filter_gradovi_.setOnChange([this] { cb_filter_gradoviClick(); });
    ed_grad_filter_.setOnChange([this] { ed_grad_filterChange(); });
    cb_nkd_.setOnChange([this] { cb_nkdClick(); });
    ed_NKD_.setOnChange([this] { ed_NKDChange(); });
    podaci_->setOnDoubleClick([this](int stupac, int red) { sg_podaciDblClickCell(stupac, red); });
}

Pomoc::~Pomoc() = default;

void Pomoc::sg_podaci_napuni() {
    Grid& g = podaci_->grid();
    int redaka = 0;
    // One heading plus its codes for each list. Each row in kRedoviOznaka must have a code list,
    // because the returned pointer is dereferenced untested.
    for (int r : kRedoviOznaka) redaka += 1 + static_cast<int>(popisSifriReda(r)->sifre.size());
    g.beginUpdate();
    g.clear();
    g.setColCount(2);
    g.setRowCount(redaka);
    g.setFixedCols(0);
    g.setFixedRows(0);
    g.setColWidth(0, 400);
    g.setColWidth(1, 30);
    std::vector<CellRule> pravila{{.range = CellRange::rows(0, redaka - 1, 0, 1),
                                   .canEdit = false,
                                   .hint = QString::fromUtf16(kHintOznake)}};
    int red = 0;
    for (int r : kRedoviOznaka) {
        const PopisSifri& p = *popisSifriReda(r);
        pravila.push_back({.range = CellRange::rows(red, red), .bold = true});
        g.setCell(0, red++, QString::fromUtf16(p.naslov));
        for (const SifraZnacenje& s : p.sifre) {
            g.setCell(0, red, QString::fromUtf16(s.znacenje));
            g.setCell(1, red++, QString::number(s.sifra));
        }
    }
    g.endUpdate();
    podaci_->setRules(std::move(pravila));
}

// prvi is the heading row of the list being tested. If the first list had 3 codes, rows 1 to 3
// would give 28, row 4 would be the next heading and give -1, and row 5 would give 29.
int Pomoc::redOznake(int red) const {
    int prvi = 0;
    for (int r : kRedoviOznaka) {
        const int sifara = static_cast<int>(popisSifriReda(r)->sifre.size());
        if (red == prvi) return -1;
        if (red > prvi && red <= prvi + sifara) return r;
        prvi += 1 + sifara;
    }
    return -1;
}

void Pomoc::sg_podaciDblClickCell(int, int red) {
    const int cilj = redOznake(red);
    if (cilj < 0) return;
    Grid& ref = referentna_.grid();
    const Grid& g = podaci_->grid();
    ref.setCell(Vrijednost, cilj, g.cell(1, red));
    ref.setCell(Znacenje, cilj, g.cell(0, red));
    referentna_.fitRowHeights();
}

void Pomoc::sg_gradoviDblClickCell(int red) {
    if (red < gradovi_.fixedRows() || red >= gradovi_.rowCount()) return;
    Grid& ref = referentna_.grid();
    ref.setCell(Vrijednost, kRedGrada, gradovi_.cell(1, red));
    ref.setCell(Znacenje, kRedGrada, gradovi_.cell(0, red));
    // Columns 2 and 3 of the same town row carry the county, so town and county are replaced
    // together.
    ref.setCell(Vrijednost, kRedZupanije, gradovi_.cell(3, red));
    ref.setCell(Znacenje, kRedZupanije, gradovi_.cell(2, red));
}

void Pomoc::sg_NKDDblClickCell(int red) {
    if (red < nkd_.fixedRows() || red >= nkd_.rowCount()) return;
    Grid& ref = referentna_.grid();
    ref.setCell(Vrijednost, kRedNkd, nkd_.cell(1, red));
    ref.setCell(Znacenje, kRedNkd, nkd_.cell(0, red));
}

void Pomoc::filtriraj(Grid& grid, const EditControl& tekst, bool ukljuci) {
    // The condition is set before the filter is switched on. Switching off leaves the last
    // condition stored but inactive.
    if (ukljuci) grid.filter() = {{0, u'*' + tekst.text() + u'*', false}};
    grid.setFilterActive(ukljuci);
}

void Pomoc::cb_filter_gradoviClick() {
    filtriraj(gradovi_, ed_grad_filter_, cb_filter_gradovi_.checked());
}

// The applied filter still holds the old text, so the box is cleared and must be ticked again to
// apply the new one.
void Pomoc::ed_grad_filterChange() {
    cb_filter_gradovi_.setChecked(false);
}

void Pomoc::cb_nkdClick() {
    filtriraj(nkd_, ed_NKD_, cb_nkd_.checked());
}

void Pomoc::ed_NKDChange() {
    cb_nkd_.setChecked(false);
}

}  // namespace veltrano::gfi
