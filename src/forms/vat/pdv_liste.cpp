/*
 * Adds up amount columns of a grid and sets how list cells are aligned. Both public sums run the
 * same loop and differ in whether they return text or a number and in how they treat "-".
 */
#include "forms/vat/pdv_liste.h"

#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

namespace veltrano::vat {
namespace {

long double zbroj(const Grid& grid, int prvi, int stupac, int zadnji, bool preskociCrticu) {
    long double s = 0;
    // Bounds are clamped to the grid: rows 1 to 99 of a five-row grid add rows 1 to 4.
    const int kraj = std::min(zadnji, grid.rowCount() - 1);
    for (int red = std::max(prvi, 0); red <= kraj; ++red) {
        const QString tekst = grid.cell(stupac, red);
        if (preskociCrticu && tekst == QLatin1String("-")) continue;
        s += IznosUBroj(tekst);
    }
    return s;
}

}  // namespace

QString sg_zbroj(const Grid& grid, int prvi, int stupac, int zadnji) {
    return BrojUIznos(zbroj(grid, prvi, stupac, zadnji, false));
}

long double sg_zbroj_extended(const Grid& grid, int prvi, int stupac, int zadnji) {
    return zbroj(grid, prvi, stupac, zadnji, true);
}

void poravnajListu(GridControl& lista, int naslovnihRedova, std::function<bool(int stupac)> iznos) {
    // The rule is stored in the control and runs later, so its captures are held by value.
    lista.setCellAlignment(
        [naslovnihRedova, iznos = std::move(iznos)](int col, int row) -> Qt::Alignment {
            if (row < naslovnihRedova) return Qt::AlignHCenter;
            return iznos(col) ? Qt::AlignRight : Qt::Alignment();
        });
}

}  // namespace veltrano::vat
