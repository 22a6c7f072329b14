#include "forms/settlements/kompenzacije/tablica.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <vector>

#include "common/datoteke.h"
#include "common/paths.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"

namespace veltrano::komp {

void ZaglavljeTablice(GridControl& tablica, const char16_t* const* naslovi, int stupaca) {
    Grid& g = tablica.grid();
    g.setColCount(stupaca);
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int c = 0; c < stupaca; ++c) g.setCell(c, 0, QString::fromUtf16(naslovi[c]));
    tablica.clearRows();
}

void ZaglavljeTablice(GridControl& tablica, const QStringList& naslovi) {
    Grid& g = tablica.grid();
    g.setColCount(static_cast<int>(naslovi.size()));
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int c = 0; c < naslovi.size(); ++c) g.setCell(c, 0, naslovi[c]);
    tablica.clearRows();
}

void UkloniRedTablice(Grid& g, int red) {
    if (g.rowCount() - g.fixedRows() <= 1) {
        for (int c = 0; c < g.colCount(); ++c) g.setCell(c, red, {});
    } else {
        g.removeRows(red);
    }
}

bool PrazanRed(const Grid& g, int red) {
    for (int c = 0; c < g.colCount(); ++c)
        if (!g.cell(c, red).isEmpty()) return false;
    return true;
}

int NajveciUStupcu(const Grid& g, int stupac) {
    int n = 0;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        n = std::max(n, g.cell(stupac, r).trimmed().toInt());
    return n;
}

void PoredajPoKljucu(Grid& g, int stupac) {
    std::vector<QStringList> redovi;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) redovi.push_back(g.rowCells(r));
    const auto kljuc = [stupac](const QStringList& red) {
        const QString k = red.value(stupac).trimmed();
        return k.isEmpty() ? std::numeric_limits<long long>::min() : k.toLongLong();
    };
    std::stable_sort(redovi.begin(), redovi.end(), [&](const QStringList& a, const QStringList& b) {
        return kljuc(a) < kljuc(b);
    });
    for (size_t i = 0; i < redovi.size(); ++i)
        for (int c = 0; c < g.colCount(); ++c)
            g.setCell(c, static_cast<int>(i) + g.fixedRows(), redovi[i].value(c));
}

QString LosaCelija(const QString& put, int red, const QString& sto, const QString& tekst) {
    return QStringLiteral("Datoteka \"%1\" se ne može učitati: u retku %2 %3 \"%4\" nije ispravan.")
        .arg(QDir::toNativeSeparators(put))
        .arg(red)
        .arg(sto, tekst);
}

void UcitajTablicu(GridControl& grid, const QString& put, int stupaca,
                   const std::function<QString(const Grid&, int)>& provjera) {
    Grid procitano(stupaca, 2);
    const GridDatoteka::LoadReport izvjestaj = GridDatoteka::load(procitano, put);
    GridDatoteka::requireWhole(put, izvjestaj);
    if (procitano.colCount() < stupaca) procitano.setColCount(stupaca);
    if (procitano.rowCount() < 2) procitano.setRowCount(2);
    for (int r = 1; r < procitano.rowCount(); ++r)
        if (const QString greska = provjera(procitano, r); !greska.isEmpty()) throw Error(greska);
    Grid& g = grid.grid();
    g.setRowCount(procitano.rowCount());
    g.setColCount(procitano.colCount());
    for (int r = 0; r < procitano.rowCount(); ++r)
        for (int c = 0; c < procitano.colCount(); ++c) g.setCell(c, r, procitano.cell(c, r));
    g.setFixedRows(1);
}

void ZapisiTablicu(const Grid& g, const QString& put) {
    const QString mapa = QFileInfo(put).absolutePath();
    if (!paths::napraviMapu(mapa))
        throw Error(
            QStringLiteral("Ne mogu napraviti mapu \"%1\".").arg(QDir::toNativeSeparators(mapa)));
    ZapisiUzRezervu(put, [&] { GridDatoteka::save(g, put); });
}

}  // namespace veltrano::komp
