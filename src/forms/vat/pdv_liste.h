#pragma once

#include <QString>
#include <functional>

namespace veltrano {
class Grid;
class GridControl;
}  // namespace veltrano

// The column sums of the VAT window's lists (PDV-S, ZP, PPO, PDV-F). Every
// cell is read as an amount text, an empty cell counting as zero; a cell that
// is not a number throws veltrano::Error, so the caller keeps its totals as
// they were and says why.
namespace veltrano::vat {

// The sum of column `stupac` over rows `prvi` to `zadnji` as display text
// ("1.250,50").
QString sg_zbroj(const Grid& grid, int prvi, int stupac, int zadnji);
// The same sum as a number, skipping every cell that is exactly "-"; zero
// when the last row is before the first.
long double sg_zbroj_extended(const Grid& grid, int prvi, int stupac, int zadnji);

// How the lists are drawn: the heading rows centred, the amount columns
// right-aligned below them.
void poravnajListu(GridControl& lista, int naslovnihRedova, std::function<bool(int stupac)> iznos);

}  // namespace veltrano::vat
