#pragma once

// What the tests of the statement sheets share: typing into a sheet as the
// user does, and reading back its amounts.

#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "platform/grid/sheet.h"

namespace veltrano::gfi::test {

// One typed cell: row, column and the text as typed (UTF-8).
struct Unos {
    int red;
    int stupac;
    const char* tekst;
};

// Types the cells one after the other through the sheet's own edit, so every
// validation runs as after a user's edit.
inline void upisi(SheetGrid& list, const std::vector<Unos>& unosi) {
    for (const Unos& u : unosi)
        ASSERT_TRUE(list.editCell(u.stupac, u.red, QString::fromUtf8(u.tekst)))
            << list.name().toStdString() << " row " << u.red << " column " << u.stupac;
}

// The texts of the given columns from row `od` to the last, keyed by (row, column).
inline std::map<std::pair<int, int>, QString> celije(const SheetGrid& list,
                                                     std::initializer_list<int> stupci,
                                                     int od = 0) {
    std::map<std::pair<int, int>, QString> out;
    for (int r = od; r < list.grid().rowCount(); ++r)
        for (int c : stupci) out[{r, c}] = list.grid().cell(c, r);
    return out;
}

}  // namespace veltrano::gfi::test
