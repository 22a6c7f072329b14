#include "forms/settlements/kompenzacije/tablica.h"

#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

namespace veltrano::komp {

void ZaglavljeTablice(GridControl& tablica, const char16_t* const* naslovi, int stupaca) {
    Grid& g = tablica.grid();
    g.setColCount(stupaca);
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int c = 0; c < stupaca; ++c) g.setCell(c, 0, QString::fromUtf16(naslovi[c]));
    tablica.clearRows();
}

void UkloniRedTablice(Grid& g, int red) {
    if (g.rowCount() - g.fixedRows() <= 1) {
        for (int c = 0; c < g.colCount(); ++c) g.setCell(c, red, {});
    } else {
        g.removeRows(red);
    }
}

}  // namespace veltrano::komp
