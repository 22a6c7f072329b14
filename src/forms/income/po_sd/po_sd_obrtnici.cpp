#include "forms/income/po_sd/po_sd_obrtnici.h"

#include <QFileInfo>
#include <array>

#include "common/identifikatori.h"
#include "common/paths.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"

namespace veltrano::po_sd {
namespace {

using S = QString;
using K = ControlKind;

// The report's field of each column of the list.
constexpr std::array<int, kStupciObrtnika> kPolja{2, 33, 3, 4, 34, 35, 5, 46, 36, 37};
constexpr int kStupacOib = 2;

std::function<bool(const QString&, const QString&)>& pitanje() {
    static std::function<bool(const QString&, const QString&)> p;
    return p;
}

}  // namespace

QString ObrtniciDatoteka() {
    return paths::MapaVK() + S("po_sd_obrtnici.txt");
}

void PrepraviGrid(Grid& g) {
    if (g.colCount() != 4) return;
    g.setColCount(kStupciObrtnika);
    for (int r = 0; r < g.rowCount(); ++r) {
        g.setCell(6, r, g.cell(3, r));
        g.setCell(3, r, g.cell(2, r));
        g.setCell(2, r, g.cell(1, r));
        g.setCell(1, r, QString());
    }
}

int TraziRedObrtnika(Grid& g, int stupac, const QString& tekst) {
    for (int r = 0; r < g.rowCount(); ++r)
        if (g.cell(stupac, r) == tekst) {
            g.setCurrentCell(stupac, r);
            return r;
        }
    return -1;
}

QString birac(const Oblik& o) {
    return S("cb_sg%1_obrtnici").arg(o.sufiks);
}
QString gumbDodaj(const Oblik& o) {
    return S("sb_cb_sg%1_obrtnici").arg(o.sufiks);
}
QString gumbZamijeni(const Oblik& o) {
    return gumbDodaj(o) + S("_zamijeni");
}
QString gumbObrisi(const Oblik& o) {
    return gumbDodaj(o) + S("_obrisi");
}

FieldTable PoljaObrtnika(const Oblik& o) {
    return {
        {S("Porezni obveznik"), birac(o), K::Combo},
        {QString(), gumbDodaj(o), K::Button,
         S("Dodaj subjekta (Ime/OIB/Adresa/Djelatnost) u listu obveznika")},
        {QString(), gumbZamijeni(o), K::Button, S("Zamijeni podatke o subjektu s novim podacima")},
        {QString(), gumbObrisi(o), K::Button, S("Obriši subjekta s liste")},
    };
}

void postaviPitanjeObrtnika(std::function<bool(const QString&, const QString&)> p) {
    pitanje() = std::move(p);
}

QString UcitajObrtnike(ControlRegistry& k) {
    if (k.find(kObrtnici)) return {};
    Grid& g = k.add<GridControl>(kObrtnici).grid();
    g.setFixedCols(0);
    g.setFixedRows(0);
    g.setColCount(kStupciObrtnika);
    g.setRowCount(1);
    const QString put = ObrtniciDatoteka();
    // No list yet: the first addition makes its file and folder.
    if (!QFileInfo(put).isFile()) return {};
    Grid procitano(kStupciObrtnika, 1);
    QString poruka;
    try {
        const GridDatoteka::LoadReport izvjestaj = GridDatoteka::load(procitano, put);
        if (izvjestaj.damaged()) {
            // The next save writes the list over its file: what could not be
            // read stays in a copy.
            GridDatoteka::keepDamaged(put, GridDatoteka::Keep::Copy);
            poruka = GridDatoteka::damagedLinesMessage(put, izvjestaj);
        }
    } catch (const Error& e) {
        return e.message();
    }
    PrepraviGrid(procitano);
    if (procitano.colCount() < kStupciObrtnika) procitano.setColCount(kStupciObrtnika);
    g.setColCount(procitano.colCount());
    g.setRowCount(std::max(1, procitano.rowCount()));
    for (int r = 0; r < procitano.rowCount(); ++r)
        for (int c = 0; c < procitano.colCount(); ++c) g.setCell(c, r, procitano.cell(c, r));
    return poruka;
}

void cb_obrtnici_puni(ControlRegistry& k) {
    const auto* lista = k.find<GridControl>(kObrtnici);
    if (!lista) return;
    const Grid& g = lista->grid();
    std::vector<ComboItem> stavke;
    // An empty list is one empty row, which offers nobody.
    if (g.rowCount() > 1 || !g.rowCells(0).join(QString()).isEmpty())
        for (int r = 0; r < g.rowCount(); ++r)
            stavke.push_back({g.cell(0, r) + u' ' + g.cell(1, r), QString::number(r)});
    for (const Oblik* o : {&OblikPoSd(), &OblikPoSdZ()})
        if (auto* c = k.find<ComboControl>(birac(*o))) c->setItems(stavke);
}

ListaObrtnika::ListaObrtnika(ControlRegistry& k, const Oblik& o) : k_(k), o_(o) {
    auto& c = k_.get<ComboControl>(birac(o_));
    c.setEditable(true);
    c.setOnChange([this] { odaberi(); });
    k_.get<ButtonControl>(gumbDodaj(o_)).setCaption(S("Dodaj"));
    k_.get<ButtonControl>(gumbZamijeni(o_)).setCaption(S("Zamijeni"));
    k_.get<ButtonControl>(gumbObrisi(o_)).setCaption(S("Obriši"));
    k_.get(gumbDodaj(o_)).setOnChange([this] { dodaj(); });
    k_.get(gumbZamijeni(o_)).setOnChange([this] { zamijeni(); });
    k_.get(gumbObrisi(o_)).setOnChange([this] { obrisi(); });
    cb_obrtnici_puni(k_);
}

Grid& ListaObrtnika::grid() const {
    return k_.get<GridControl>(kObrtnici).grid();
}

QString ListaObrtnika::polje(int stupac) const {
    return o_.polje(kPolja[static_cast<size_t>(stupac)]);
}

void ListaObrtnika::odaberi() {
    const auto& c = k_.get<ComboControl>(birac(o_));
    bool broj = false;
    const int red = c.value().toInt(&broj);
    if (c.items().empty() || !broj || red < 0 || red >= grid().rowCount()) return;
    for (int s = 0; s < kStupciObrtnika; ++s)
        k_.get<EditControl>(polje(s)).setText(grid().cell(s, red));
}

void ListaObrtnika::upisiRed(int red) {
    for (int s = 0; s < kStupciObrtnika; ++s)
        grid().setCell(s, red, k_.get<EditControl>(polje(s)).text());
}

void ListaObrtnika::spremi() {
    cb_obrtnici_puni(k_);
    const QString put = ObrtniciDatoteka();
    if (!paths::napraviMapu(QFileInfo(put).absolutePath()))
        throw Error(S("Mapa \"%1\" ne može se napraviti, pa lista obveznika nije spremljena.")
                        .arg(QFileInfo(put).absolutePath()));
    GridDatoteka::save(grid(), put);
}

void ListaObrtnika::dodaj() {
    const QString oib = k_.get<EditControl>(polje(kStupacOib)).text();
    if (!OibIspravan(oib)) throw Error(S("OIB nije ispravan ili nije unijet."));
    if (TraziRedObrtnika(grid(), kStupacOib, oib) >= 0)
        throw Error(S("Subjekt se već nalazi u listi."));
    // An empty list takes its first taxpayer in row 0. A row is kept whole:
    // a taxpayer saved without a first name is not written over.
    int red = 0;
    if (!grid().rowCells(0).join(QString()).isEmpty()) {
        red = grid().rowCount();
        grid().setRowCount(red + 1);
    }
    upisiRed(red);
    spremi();
    k_.get<ComboControl>(birac(o_)).setText(k_.get<EditControl>(polje(0)).text());
}

void ListaObrtnika::zamijeni() {
    const int red =
        TraziRedObrtnika(grid(), kStupacOib, k_.get<EditControl>(polje(kStupacOib)).text());
    if (red < 0) {
        if (pitanje() && pitanje()(S("Spremljena lista obrtnika."),
                                   S("Ovaj OIB nije u listi.\r\nAko ga želite dodati, kliknite "
                                     "na OK.")))
            dodaj();
        return;
    }
    upisiRed(red);
    spremi();
}

void ListaObrtnika::obrisi() {
    auto& c = k_.get<ComboControl>(birac(o_));
    bool broj = false;
    const int red = c.value().toInt(&broj);
    // Nobody chosen: nothing to delete.
    if (!broj || red < 0 || red >= grid().rowCount()) return;
    if (grid().rowCount() > 1)
        grid().removeRows(red);
    else
        for (int s = 0; s < grid().colCount(); ++s) grid().setCell(s, 0, QString());
    spremi();
    c.setText(QString());
    for (int s = 0; s < kStupciObrtnika; ++s) k_.get<EditControl>(polje(s)).setText(QString());
}

}  // namespace veltrano::po_sd
