#pragma once

#include <QStringList>

#include "platform/grid/grid.h"

namespace veltrano::bench {

// A header row and 100,000 rows of ten columns in the shapes of the program's
// lists: numbers, names with Croatian letters, dates, amounts, paths. Saved,
// about 20 MB.
inline void fillTable(Grid& g, int rows = 100'000) {
    constexpr int kCols = 10;
    g.beginUpdate();
    g.setColCount(kCols);
    g.setRowCount(rows + 1);
    for (int c = 0; c < kCols; ++c) g.setCell(c, 0, QStringLiteral("Stupac %1").arg(c));
    for (int r = 1; r <= rows; ++r) {
        g.setCell(0, r, QString::number(r));
        g.setCell(1, r, QStringLiteral("Obrt Đurđević, Čakovec %1").arg(r % 977));
        g.setCell(2, r,
                  QStringLiteral("%1.%2.2024")
                      .arg(r % 28 + 1, 2, 10, QChar(u'0'))
                      .arg(r % 12 + 1, 2, 10, QChar(u'0')));
        g.setCell(3, r, QStringLiteral("%1,%2").arg(r * 37).arg(r % 100, 2, 10, QChar(u'0')));
        g.setCell(4, r, QStringLiteral("/home/korisnik/Dokumenti/PDV_%1.pdv").arg(r));
        g.setCell(5, r, QString::number(r % 38 + 1));
        g.setCell(6, r, QString::number(r % 11));
        if (r % 3) g.setCell(7, r, QStringLiteral("Ulica žitnjak %1").arg(r % 300));
        g.setCell(8, r, QStringLiteral("HR%1").arg(10000000000LL + r));
        if (r % 5 == 0) g.setCell(9, r, QStringLiteral("napomena\r\nu dva reda"));
    }
    g.endUpdate();
}

}  // namespace veltrano::bench
