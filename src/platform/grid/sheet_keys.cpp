/*
 * Finds the last rule that covers the cell, writes its text and puts the old text back if
 * validation refuses it.
 */
#include "platform/grid/sheet_keys.h"

namespace veltrano {

bool deleteKey(SheetGrid& sheet, const std::vector<DeleteRule>& rules, int col, int row) {
    const DeleteRule* rule = nullptr;
    // No early exit: the last match must win.
    for (const DeleteRule& r : rules)
        if (r.range.contains(col, row)) rule = &r;
    if (!rule) return false;
    const QString old = sheet.grid().cell(col, row);
    if (rule->keeps.contains(old)) return true;
    sheet.grid().setCell(col, row, rule->text);
    if (rule->validate && !sheet.validateCell(col, row)) sheet.grid().setCell(col, row, old);
    return true;
}

}  // namespace veltrano
