#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"

namespace veltrano {

// Progress of a long pass over a grid's file or rows: how far it got of how
// far it goes. The caller may let the event loop run inside it, so that a
// window stays responsive while a large book is read, written or sorted.
using GridProgress = std::function<void(qint64 done, qint64 total)>;

namespace GridDatoteka {

// load() and save() with progress: a load reports the bytes read of the
// file's size, a save the rows written of all rows; each reports its end
// (total of total) once.
LoadReport load(Grid& grid, const QString& path, const GridProgress& progress);
void save(const Grid& grid, const QString& path, const GridProgress& progress);

}  // namespace GridDatoteka

// A click on a column's title sorts by that column as a grid's header sorts:
// ascending, or descending when the grid was last sorted by that column
// ascending. `progress` hears 0 of 1 before the sort and 1 of 1 after it.
void sortByClick(Grid& grid, int col, const GridProgress& progress = {});

}  // namespace veltrano
