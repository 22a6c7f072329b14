#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/grid/sheet.h"

namespace veltrano {

// What the Delete key writes into a cell of a range: an empty text, or a
// value such as "0,00". A later rule overrides an earlier one; a cell no
// rule covers ignores the key.
struct DeleteRule {
    CellRange range;
    QString text;
    // Whether the cell is validated after; a sheet whose Delete only empties
    // the cell recomputes nothing.
    bool validate = true;
    // Texts the key leaves as they are (a row's label).
    QStringList keeps = {};
};

// The Delete key on a cell of the sheet: the rule's text goes into the cell
// and the cell is validated as after the user's edit, even when it held that
// text already, where the rule says so. A cell holding one of the rule's
// kept texts stays. True when a rule covered the cell.
bool deleteKey(SheetGrid& sheet, const std::vector<DeleteRule>& rules, int col, int row);

}  // namespace veltrano
