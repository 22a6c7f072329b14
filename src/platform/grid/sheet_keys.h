#pragma once

#include <QString>
#include <vector>

#include "platform/grid/sheet.h"

namespace veltrano {

// What the Delete key writes into a cell of a range: an empty text, or a
// value such as "0,00". A later rule overrides an earlier one; a cell no
// rule covers ignores the key.
struct DeleteRule {
    CellRange range;
    QString text;
};

// The Delete key on a cell of the sheet: the rule's text goes into the cell
// and the cell is validated as after the user's edit, even when it held that
// text already. True when a rule covered the cell.
bool deleteKey(SheetGrid& sheet, const std::vector<DeleteRule>& rules, int col, int row);

}  // namespace veltrano
