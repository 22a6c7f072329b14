/*
 * Checks the progress callback of saving, loading and click-sorting a Grid, which hands out the
 * amount done and the total. Saving counts the rows of the grid, loading counts the bytes of the
 * file, so the two lists of steps are held against different totals by the same helper. The grid
 * that comes back is then compared with the first one through the bytes each would save.
 */
#include "platform/grid/grid_progress.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "platform/base/error.h"

using namespace veltrano;

namespace {

using Steps = std::vector<std::pair<qint64, qint64>>;

// Column 0 counts down to 1, so an ascending sort has to move rows: with 4 rows it holds 3, 2, 1.
void fill(Grid& g, int rows) {
    g.setColCount(3);
    g.setRowCount(rows);
    g.setFixedRows(1);
    g.setCell(0, 0, QStringLiteral("Br."));
    for (int r = 1; r < rows; ++r) {
        g.setCell(0, r, QString::number(rows - r));
        g.setCell(1, r, QStringLiteral("Opis retka %1 s nešto teksta").arg(r));
    }
}

// Every step moves on, none goes past the total, and the last is the end.
void expectProgress(const Steps& s, qint64 total) {
    // An ASSERT leaves this helper only, not the test, but that keeps s.back() below from reading
    // an empty list.
    ASSERT_GE(s.size(), 2u);
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s[i].second, total);
        EXPECT_LE(s[i].first, total);
        if (i) {
            EXPECT_GE(s[i].first, s[i - 1].first);
        }
    }
    EXPECT_EQ(s.back().first, total);
}

}  // namespace

TEST(GridProgress, SaveAndLoadReportTheirWayAndKeepTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("knjiga.kpi"));
    Grid g;
    fill(g, 5000);
    Steps saved;
    GridDatoteka::save(g, path, [&](qint64 d, qint64 t) { saved.emplace_back(d, t); });
    expectProgress(saved, 5000);
    EXPECT_GT(saved.size(), 10u) << "a large table is reported as it is written";

    Steps loaded;
    Grid back(1, 1);
    GridDatoteka::load(back, path, [&](qint64 d, qint64 t) { loaded.emplace_back(d, t); });
    expectProgress(loaded, QFileInfo(path).size());
    EXPECT_GT(loaded.size(), 3u);
    ASSERT_EQ(back.rowCount(), 5000);
    EXPECT_EQ(back.cell(1, 4999), g.cell(1, 4999));
    EXPECT_EQ(GridDatoteka::saveBytes(back, path), GridDatoteka::saveBytes(g, path));
}

TEST(GridProgress, AFailedLoadLeavesTheGridAsItWas) {
    QTemporaryDir dir;
    Grid g;
    fill(g, 3);
    int calls = 0;
    // The folder exists and the file does not, so the load throws before its first report.
    EXPECT_THROW(GridDatoteka::load(g, dir.filePath(QStringLiteral("nema.kpi")),
                                    [&](qint64, qint64) { ++calls; }),
                 Error);
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(calls, 0);
}

TEST(GridProgress, ClicksSortAscendingThenReverse) {
    Grid g;
    fill(g, 4);  // column 0 holds 3, 2, 1
    g.setColumnSortStyle(0, Grid::SortStyle::Number);
    int calls = 0;
    const GridProgress p = [&](qint64, qint64) { ++calls; };
    sortByClick(g, 0, p);
    EXPECT_EQ(g.cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(calls, 2) << "before and after the sort";
    // The same column again turns the order round; a different column below starts ascending.
    sortByClick(g, 0, p);
    EXPECT_EQ(g.cell(0, 1), QStringLiteral("3"));
    EXPECT_EQ(g.sortDirection(), Grid::SortDirection::Descending);
    sortByClick(g, 1);
    EXPECT_EQ(g.sortColumn(), 1);
    EXPECT_EQ(g.sortDirection(), Grid::SortDirection::Ascending) << "another column starts over";
}
