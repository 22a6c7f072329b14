#include <gtest/gtest.h>

#include "platform/grid/grid.h"

using namespace veltrano;

namespace {
// A header row and the given column-1 texts below it.
void fill(Grid& g, const QStringList& values) {
    g.setColCount(3);
    g.setRowCount(values.size() + 1);
    g.setCell(1, 0, QStringLiteral("Vrijednost"));
    for (int i = 0; i < values.size(); ++i) {
        g.setCell(1, i + 1, values[i]);
        g.setCell(2, i + 1, QString::number(i + 1));  // remembers the original row
    }
}

QStringList column(const Grid& g, int col) {
    QStringList out;
    for (int d = 0; d < g.displayRowCount(); ++d)
        if (g.realRow(d) >= g.fixedRows()) out << g.cell(col, g.realRow(d));
    return out;
}
}  // namespace

TEST(Grid, CellsOutsideTheGridAreEmptyAndIgnored) {
    Grid g(2, 2);
    g.setCell(5, 5, QStringLiteral("x"));
    EXPECT_EQ(g.cell(5, 5), QString());
    EXPECT_EQ(g.cell(-1, 0), QString());
    g.setCell(1, 1, QStringLiteral("a"));
    g.setColCount(4);
    g.setRowCount(3);
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("a"));
}

TEST(Grid, SortPicksNumbersDatesOrTexts) {
    const struct {
        QStringList in;
        QStringList ascending;
    } cases[] = {
        {{"10", "9", "100", "1.000,50"}, {"9", "10", "100", "1.000,50"}},
        {{"02.01.2024", "31.12.2023", "01.02.2023"}, {"01.02.2023", "31.12.2023", "02.01.2024"}},
        {{"Žito", "čaj", "Cesta", "Zagreb"}, {"Cesta", "čaj", "Zagreb", "Žito"}},
    };
    for (const auto& c : cases) {
        Grid g;
        fill(g, c.in);
        g.sortByColumn(1, Grid::SortDirection::Ascending);
        EXPECT_EQ(column(g, 1), c.ascending);
        g.sortByColumn(1, Grid::SortDirection::Descending);
        QStringList desc = c.ascending;
        std::reverse(desc.begin(), desc.end());
        EXPECT_EQ(column(g, 1), desc);
        EXPECT_EQ(g.cell(1, 0), QStringLiteral("Vrijednost")) << "header row stays";
    }
}

TEST(Grid, FilterHidesRowsAndKeepsThem) {
    Grid g;
    fill(g, {"PDV", "Dobit", "pdv", "Ostalo"});
    g.filter().push_back({1, QStringLiteral("PDV"), false});
    g.setFilterActive(true);
    EXPECT_EQ(column(g, 1), (QStringList{"PDV", "pdv"}));
    EXPECT_EQ(g.realRow(2), 3);
    EXPECT_EQ(g.displayRowOf(2), -1);
    g.filter()[0].caseSensitive = true;
    g.setFilterActive(true);
    EXPECT_EQ(column(g, 1), QStringList{"PDV"});
    g.setFilterActive(false);
    EXPECT_EQ(column(g, 1).size(), 4);
}

TEST(Grid, RenumberCountsOnlyShownRows) {
    Grid g;
    fill(g, {"a", "b", "a"});
    g.filter().push_back({1, QStringLiteral("a"), false});
    g.setFilterActive(true);
    g.renumberColumn(0);
    EXPECT_EQ(column(g, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(g.cell(0, 3), QStringLiteral("2"));
}
