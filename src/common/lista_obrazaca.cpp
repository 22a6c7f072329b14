#include "common/lista_obrazaca.h"

#include <QFileInfo>

#include "common/arhiva.h"
#include "common/paths.h"
#include "platform/base/clock.h"
#include "platform/grid/grid_datoteka.h"

namespace veltrano {
namespace {

constexpr StupacPopisa kStupci[lo::Stupaca] = {
    {u"Br.", 30}, {u"Datum/Sat", 110}, {u"Naziv obrasca", 140}, {u"Put", 400}};

void bezFiltera(Grid& g) {
    g.setFilterActive(false);
}

}  // namespace

void OcistiGrid(Grid& g) {
    g.beginUpdate();
    if (g.rowCount() > 2) g.removeRows(2, g.rowCount() - 2);
    if (g.rowCount() < 2) g.setRowCount(2);
    for (int c = 0; c < g.colCount(); ++c) g.setCell(c, 1, QString());
    g.endUpdate();
}

int TraziRed(Grid& g, int stupac, const QString& tekst) {
    g.setCurrentCell(stupac, g.currentRow());
    for (int r = 0; r < g.rowCount(); ++r)
        if (g.cell(stupac, r).compare(tekst, Qt::CaseInsensitive) == 0) {
            g.setCurrentCell(stupac, r);
            return r;
        }
    return 0;
}

QString putListeObrazaca(const QString& kod) {
    return paths::MapaProizvodjaca() + QStringLiteral("Obrasci/") + kod + QStringLiteral(".txt");
}

void ObrasciDodaj(Grid& g, const QString& putDokumenta, const QString& kod) {
    const QString put = putOvogSustava(putDokumenta);
    g.beginUpdate();
    bezFiltera(g);
    int red = 0;
    for (int r = 1; r < g.rowCount() && red == 0; ++r)
        if (istiPut(g.cell(lo::Put, r), put)) red = r;
    if (red == 0) {
        if (g.rowCount() > 1 && g.cell(lo::Br, 1).isEmpty()) {
            red = 1;
        } else {
            g.insertRows(g.rowCount());
            red = g.rowCount() - 1;
        }
    }
    g.setCell(lo::DatumSat, red, Clock::now().toString(QStringLiteral("yyyy.MM.dd.   hh:mm:ss")));
    g.setCell(lo::Naziv, red, QFileInfo(put).fileName());
    g.setCell(lo::Put, red, put);
    g.renumberColumn(lo::Br);
    g.endUpdate();
    const QString lista = putListeObrazaca(kod);
    paths::napraviMapu(QFileInfo(lista).absolutePath());
    GridDatoteka::save(g, lista);
}

ListaObrazaca::ListaObrazaca() {
    sg_obrasci.setFixedRows(1);
    sg_obrasci.setFixedCols(0);
    FormCreate();
}

void ListaObrazaca::FormCreate() {
    postaviStupce(sg_obrasci, kStupci);
}

void ListaObrazaca::sg_obrasci_otvori(const QString& kod) {
    sg_obrasci.beginUpdate();
    bezFiltera(sg_obrasci);
    OcistiGrid(sg_obrasci);
    sg_obrasci.endUpdate();
    ListaObrazacaPut = putListeObrazaca(kod);
    ucitana_ = false;
    if (QFileInfo::exists(ListaObrazacaPut)) {
        try {
            GridDatoteka::requireWhole(ListaObrazacaPut,
                                       GridDatoteka::load(sg_obrasci, ListaObrazacaPut));
        } catch (...) {
            OcistiGrid(sg_obrasci);
            throw;
        }
        if (sg_obrasci.rowCount() < 2) sg_obrasci.setRowCount(2);
    }
    ucitana_ = true;
}

void ListaObrazaca::ObrasciDodaj(const QString& put, const QString& kod) {
    if (!ucitana_ || ListaObrazacaPut != putListeObrazaca(kod)) sg_obrasci_otvori(kod);
    veltrano::ObrasciDodaj(sg_obrasci, put, kod);
}

void ListaObrazaca::SpeedButton17Click() {
    Grid& g = sg_obrasci;
    g.beginUpdate();
    bezFiltera(g);
    const int red = g.currentRow();
    if (red >= g.fixedRows() && red < g.rowCount()) {
        if (g.rowCount() < 3) {
            for (int c = 0; c < g.colCount(); ++c) g.setCell(c, red, QString());
        } else {
            g.removeRows(red);
            g.renumberColumn(lo::Br);
        }
    }
    g.endUpdate();
}

void ListaObrazaca::SpeedButton18Click() {
    bezFiltera(sg_obrasci);
    if (ListaObrazacaPut.isEmpty()) return;
    paths::napraviMapu(QFileInfo(ListaObrazacaPut).absolutePath());
    GridDatoteka::save(sg_obrasci, ListaObrazacaPut);
}

void ListaObrazaca::cb_filterClick(const QString& stupac, const QString& tekst, bool ukljuceno) {
    const int c = stupac == u"Datum/Sat" ? lo::DatumSat : stupac == u"Put" ? lo::Put : lo::Naziv;
    Grid& g = sg_obrasci;
    g.beginUpdate();
    g.setFilterActive(false);
    g.filter().clear();
    g.filter().push_back({c, u'*' + tekst + u'*', false});
    g.renumberColumn(lo::Br);
    g.setFilterActive(ukljuceno);
    g.endUpdate();
}

QString ListaObrazaca::odabraniPut() const {
    const int red = sg_obrasci.currentRow();
    return red >= sg_obrasci.fixedRows() ? sg_obrasci.cell(lo::Put, red) : QString();
}

ListaObrazaca& listaObrazaca() {
    static ListaObrazaca l;
    return l;
}

}  // namespace veltrano
