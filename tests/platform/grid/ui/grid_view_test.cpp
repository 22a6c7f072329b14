#include <gtest/gtest.h>

#include "platform/grid/grid.h"
#include "platform/grid/ui/grid_view.h"

using namespace veltrano;

namespace {
// A header row and the texts a, b, c, d in column 1.
void fill(Grid& g) {
    g.setColCount(3);
    g.setRowCount(5);
    g.setCell(1, 0, QStringLiteral("Naziv"));
    const QStringList texts = {"d", "b", "c", "a"};
    for (int i = 0; i < 4; ++i) g.setCell(1, i + 1, texts[i]);
}
}  // namespace

TEST(GridView, CurrentCellFollowsTheGridThroughFilterAndSort) {
    Grid g;
    fill(g);
    GridView view(&g);
    g.setCurrentCell(1, 3);
    EXPECT_EQ(view.currentRealRow(), 3);
    EXPECT_EQ(view.currentIndex().column(), 1);

    view.setCurrentIndex(view.model()->index(0, 2));
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(g.currentCol(), 2);

    g.filter().push_back({1, QStringLiteral("!b")});
    g.setFilterActive(true);
    g.setCurrentCell(1, 4);
    EXPECT_EQ(view.currentIndex().row(), 2) << "the third shown row is real row 4";
    EXPECT_EQ(view.currentRealRow(), 4);
}

TEST(GridView, TypingIntoACellWritesTheGridAndSaysSo) {
    Grid g;
    fill(g);
    GridView view(&g);
    std::vector<std::pair<int, int>> edited;
    QObject::connect(&view, &GridView::cellEdited,
                     [&](int c, int r) { edited.emplace_back(c, r); });
    const QModelIndex fixedCol = view.model()->index(0, 0);
    const QModelIndex cell = view.model()->index(1, 1);
    EXPECT_FALSE(view.model()->flags(cell) & Qt::ItemIsEditable);

    view.setEditable(true);
    EXPECT_FALSE(view.model()->flags(fixedCol) & Qt::ItemIsEditable);
    ASSERT_TRUE(view.model()->setData(cell, QStringLiteral("novo"), Qt::EditRole));
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("novo"));
    EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{1, 2}}));

    g.setCell(1, 3, QStringLiteral("kodom"));
    EXPECT_EQ(edited.size(), 1u) << "a cell set by code runs no editing handler";
    EXPECT_EQ(view.model()->data(view.model()->index(2, 1), Qt::DisplayRole).toString(),
              QStringLiteral("kodom"));
}
