/*
 * Checks the marks a grid can carry for its rows: hidden rows and ticks. RowMarks::of makes them
 * on first request and later returns the same object, while RowMarks::find only looks. Rows are
 * marked by their real number, the result is read through the display order, and the marks travel
 * with their rows when the grid sorts, inserts or removes.
 */
#include "platform/grid/grid_rows.h"

#include <gtest/gtest.h>

#include "platform/grid/grid.h"

using namespace veltrano;

namespace {

// A list of five numbered lines under one title row.
struct Lines {
    Grid grid{2, 6};
    Lines() {
        grid.setFixedRows(1);
        grid.setCell(0, 0, QStringLiteral("Br."));
        for (int r = 1; r < 6; ++r) grid.setCell(0, r, QString::number(r));
    }
    // Walks display positions and maps each to its real row, so hidden or filtered rows drop out
    // because the display is shorter.
    QStringList shown() const {
        QStringList out;
        for (int d = grid.fixedRows(); d < grid.displayRowCount(); ++d)
            out << grid.cell(0, grid.realRow(d));
        return out;
    }
};

}  // namespace

TEST(RowMarks, HiddenRowsLeaveTheDisplayAndComeBackWhole) {
    Lines l;
    EXPECT_EQ(RowMarks::find(l.grid), nullptr) << "a grid carries no marks until asked";
    RowMarks& m = RowMarks::of(l.grid);
    EXPECT_EQ(&RowMarks::of(l.grid), &m);
    int layouts = 0;
    QObject::connect(&l.grid, &Grid::layoutChanged, [&] { ++layouts; });
    m.hideRows({0, 2, 4});
    EXPECT_EQ(l.shown(), (QStringList{"1", "3", "5"})) << "the title row is never hidden";
    EXPECT_EQ(l.grid.displayRowOf(2), -1);
    EXPECT_EQ(m.hiddenCount(), 2);
    EXPECT_GE(layouts, 1);
    // The filter hides on top of the marks.
    l.grid.filter().push_back({0, QStringLiteral("5")});
    l.grid.setFilterActive(true);
    EXPECT_EQ(l.shown(), (QStringList{"5"}));
    l.grid.setFilterActive(false);
    m.showAll();
    EXPECT_EQ(l.shown(), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(m.hiddenCount(), 0);
}

TEST(RowMarks, MarksFollowTheirRowsThroughSortsInsertsAndRemovals) {
    Lines l;
    RowMarks& m = RowMarks::of(l.grid);
    m.showTicks(0, 1);
    m.setTicked(2, true);
    m.hideRows({4});
    l.grid.sortByColumn(0, Grid::SortDirection::Descending, Grid::SortStyle::Number);
    // 5 4 3 2 1: line 2 now stands in row 4, line 4 in row 2.
    EXPECT_EQ(m.tickedRows(), (std::vector<int>{4}));
    EXPECT_TRUE(m.hidden(2));
    // One row goes in at row 1 and pushes both marks down: the tick from 4 to 5, the hidden row
    // from 2 to 3.
    l.grid.insertRows(1);
    EXPECT_EQ(m.tickedRows(), (std::vector<int>{5}));
    EXPECT_TRUE(m.hidden(3));
    // Rows 1 and 2 go, so the marks move up by two, 5 to 3 and 3 to 1.
    l.grid.removeRows(1, 2);
    EXPECT_EQ(m.tickedRows(), (std::vector<int>{3}));
    EXPECT_TRUE(m.hidden(1));
    // Rows 0 to 2 remain, so the tick in row 3 goes with its row.
    l.grid.setRowCount(3);
    EXPECT_TRUE(m.tickedRows().empty());
}

TEST(RowMarks, TicksStandInTheirColumnFromTheFirstRowAndSignalChanges) {
    Lines l;
    RowMarks& m = RowMarks::of(l.grid);
    EXPECT_FALSE(m.hasTick(0, 1));
    m.showTicks(0, 1);
    EXPECT_TRUE(m.ticksShown());
    EXPECT_TRUE(m.hasTick(0, 1));
    EXPECT_FALSE(m.hasTick(0, 0)) << "no tick in the title row";
    EXPECT_FALSE(m.hasTick(1, 1)) << "only in its column";
    int ticks = 0;
    QObject::connect(&m, &RowMarks::tickChanged, [&] { ++ticks; });
    // Three of these five calls change something: ticking 2, ticking 4 and clearing 4. The
    // repeated tick and the title row stay silent.
    m.setTicked(2, true);
    m.setTicked(2, true);
    m.setTicked(4, true);
    m.setTicked(4, false);
    m.setTicked(0, true);
    EXPECT_EQ(ticks, 3) << "only changes are signalled, the title row takes none";
    EXPECT_EQ(m.tickedRows(), (std::vector<int>{2}));
    m.removeTicks();
    EXPECT_FALSE(m.ticksShown());
    EXPECT_TRUE(m.tickedRows().empty());
    m.showTicks(0, 1);
    EXPECT_TRUE(m.tickedRows().empty()) << "boxes shown again start unticked";
}
