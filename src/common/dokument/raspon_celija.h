#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace veltrano {
class ControlRegistry;
class GridControl;
}  // namespace veltrano

// Documents that keep grids of a fixed shape whole: every cell of a range,
// the empty ones too, as a "grid/column/row/text" line at its own place, so
// that a cell always goes back where it was whatever the cells around it hold.
namespace veltrano::dokument {

// Rows and columns, both inclusive, of one grid.
struct RasponCelija {
    QString grid;
    int prviRed = 0, zadnjiRed = 0;
    int prviStupac = 0, zadnjiStupac = 0;
};

// Appends a line for every cell of the range: rows outer, columns inner.
void SpremiRaspon(QStringList& lines, const GridControl& grid, const RasponCelija& raspon);

// The grid lines of a document read into the ranges' cells. Lines that
// `ostali` takes (the document's control lines) and empty lines are passed
// over; every other line must be "grid/column/row/text" with whole numbers,
// the text being the rest of the line. A grid no range names is passed over;
// a cell outside its range is refused. The whole document is checked before
// any cell is set: a damaged line throws veltrano::Error naming `source` and
// the line, and the grids keep what they had.
void CitajRaspone(ControlRegistry& registry, const std::vector<RasponCelija>& rasponi,
                  const QStringList& lines, const std::function<bool(const QString&)>& ostali,
                  const QString& source);
// Checks the lines as CitajRaspone does, setting nothing.
void ProvjeriRaspone(const std::vector<RasponCelija>& rasponi, const QStringList& lines,
                     const std::function<bool(const QString&)>& ostali, const QString& source);

// Empties every cell of the range.
void IsprazniRaspon(GridControl& grid, const RasponCelija& raspon);

}  // namespace veltrano::dokument
