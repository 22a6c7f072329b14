#include "platform/grid/cell_choice.h"

#include <gtest/gtest.h>

#include <functional>

using namespace veltrano;

namespace {

using Pos = Grid::CellPos;
using Cells = std::vector<Pos>;

// A grid of 6 columns and 8 rows with 2 fixed rows; columns from 2 chosen.
struct Izbor {
    Grid grid{6, 8};
    CellChoice& choice = CellChoice::of(grid);
    Izbor() {
        grid.setFixedRows(2);
        choice.setColumns(2, 5);
    }
};

TEST(CellChoice, ClicksDragsAndCtrlPicksGiveTheCellsInTheirOrder) {
    const struct {
        const char* slucaj;
        std::function<void(CellChoice&)> radnje;
        Cells cells;
        bool picking;
    } slucajevi[] = {
        {"nothing chosen", [](CellChoice&) {}, {}, false},
        {"a click", [](CellChoice& c) { c.click(3, 4); }, {{3, 4}}, false},
        {"a rectangle, column by column",
         [](CellChoice& c) {
             c.click(4, 5);
             c.stretchTo(3, 3);
         },
         {{3, 3}, {3, 4}, {3, 5}, {4, 3}, {4, 4}, {4, 5}},
         false},
        {"Ctrl picks in the order of picking",
         [](CellChoice& c) {
             c.click(5, 6);
             c.click(2, 3, true);
             c.click(4, 7, true);
         },
         {{5, 6}, {2, 3}, {4, 7}},
         true},
        {"one Ctrl pick alone is the rectangle",
         [](CellChoice& c) {
             c.click(3, 3);
             c.stretchTo(4, 4);
             c.click(2, 6, true);
         },
         {{2, 6}},
         false},
        {"Ctrl on a picked cell drops it",
         [](CellChoice& c) {
             c.click(2, 2);
             c.click(3, 3, true);
             c.click(4, 4, true);
             c.click(3, 3, true);
         },
         {{2, 2}, {4, 4}},
         true},
        {"a drag after picking ends picking",
         [](CellChoice& c) {
             c.click(2, 2);
             c.click(3, 3, true);
             c.stretchTo(2, 4);
         },
         {{2, 3}, {2, 4}, {3, 3}, {3, 4}},
         false},
        {"a click left of the choosable columns takes the first one and ends picking",
         [](CellChoice& c) {
             c.click(2, 2);
             c.click(3, 3, true);
             c.click(0, 5, true);
         },
         {{2, 5}},
         false},
        {"fixed rows and cells outside are not chosen",
         [](CellChoice& c) {
             c.click(3, 1);
             c.click(3, 9);
             c.click(9, 3);
         },
         {},
         false},
        {"a drag stays within the choosable columns",
         [](CellChoice& c) {
             c.click(2, 3);
             c.stretchTo(0, 3);
         },
         {{2, 3}},
         false},
    };
    for (const auto& s : slucajevi) {
        Izbor i;
        s.radnje(i.choice);
        EXPECT_EQ(i.choice.cells(), s.cells) << s.slucaj;
        EXPECT_EQ(i.choice.picking(), s.picking) << s.slucaj;
    }
}

TEST(CellChoice, ARectangleTakesOnlyTheShownRowsAndAChangeOfRowsDropsTheChoice) {
    Izbor i;
    for (int r = 2; r < 8; ++r) i.grid.setCell(0, r, r % 2 ? QStringLiteral("a") : QString("b"));
    i.grid.filter().push_back({0, QStringLiteral("a")});
    i.grid.setFilterActive(true);
    i.choice.click(2, 3);
    i.choice.stretchTo(2, 7);
    EXPECT_EQ(i.choice.cells(), (Cells{{2, 3}, {2, 5}, {2, 7}}));
    i.choice.click(2, 4);
    EXPECT_EQ(i.choice.cells(), (Cells{{2, 3}, {2, 5}, {2, 7}})) << "a hidden row is not chosen";

    int promjene = 0;
    QObject::connect(&i.choice, &CellChoice::changed, [&] { ++promjene; });
    i.grid.setFilterActive(false);
    EXPECT_TRUE(i.choice.cells().empty());
    EXPECT_EQ(promjene, 1);
    EXPECT_EQ(&CellChoice::of(i.grid), &i.choice);
    EXPECT_EQ(CellChoice::find(Grid{}), nullptr);
}

}  // namespace
