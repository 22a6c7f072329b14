#pragma once

#include "platform/grid/sheet.h"

namespace veltrano {

// The header rows 0 to count - 1 of a grid form's table: captions that are
// neither edited nor selected, bold and centred.
inline CellRule headerRowsRule(int count) {
    return {.range = CellRange::rows(0, count - 1),
            .canEdit = false,
            .canSelect = false,
            .bold = true,
            .align = CellAlign::Center};
}

}  // namespace veltrano
