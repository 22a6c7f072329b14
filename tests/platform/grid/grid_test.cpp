/*
 * Checks the Grid itself: cell access, sorting, filtering, searching, typed values, row changes
 * and the signals to its views. Sorting moves the texts between real rows, while a filter leaves
 * them in place and only changes which rows have a display position, so realRow and displayRowOf
 * translate between the two. Cells are addressed as column, then row. The expected texts follow
 * Croatian style, with a decimal comma, dots between thousands and dates as day.month.year.
 */
#include "platform/grid/grid.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"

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

// Reads a column in display order without the fixed rows, so one comparison shows the effect of
// both the sort and the filter.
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
    // Each list would come out differently by plain character order: "100" would stand before "9",
    // "02.01.2024" before "31.12.2023", and "čaj" after "Zagreb". The sort has to recognise what
    // the column holds, and order texts with č after c and ž after z.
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
        // Reversing the ascending list gives the descending one only because no case holds equal
        // keys; rows with equal keys keep their order in both directions.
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
    // Row 2, "Dobit", is hidden, so display row 2 is real row 3, and a hidden row answers -1 for
    // its display position.
    EXPECT_EQ(g.realRow(2), 3);
    EXPECT_EQ(g.displayRowOf(2), -1);
    g.filter()[0].caseSensitive = true;
    // The condition is edited in place through filter(), then the list is applied again by
    // switching the filter on, although it was on already.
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
    // Rows 1 and 3 are shown and get 1 and 2, so real row 3 carries the number 2.
    g.renumberColumn(0);
    EXPECT_EQ(column(g, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(g.cell(0, 3), QStringLiteral("2"));
}

TEST(Grid, FilterConditionsUseTheMatchSyntax) {
    Grid g;
    g.setColCount(3);
    g.setRowCount(5);
    const QStringList codes = {"PDV", "PDV-K", "pdv", "Dobit"};
    const QStringList dates = {"15.12.2024", "30.04.2024", "01.05.2024", "02.01.2025"};
    for (int i = 0; i < 4; ++i) {
        g.setCell(1, i + 1, codes[i]);
        g.setCell(2, i + 1, dates[i]);
    }
    // Both conditions must hold. The first ignores case and lets rows 1 to 3 through; the second
    // compares dates, so 30.04.2024 falls out although its text would sort after 01.05.2024, and
    // the boundary date itself passes. Rows 1 and 3 remain.
    g.filter().push_back({1, QStringLiteral("*pdv*")});
    g.filter().push_back({2, QStringLiteral(">=01.05.2024")});
    g.setFilterActive(true);
    EXPECT_EQ(column(g, 1), (QStringList{"PDV", "pdv"}));
    EXPECT_EQ(g.displayRowOf(2), -1);
    EXPECT_EQ(g.displayRowOf(3), 2);
}

TEST(Grid, FindWithItsOptions) {
    // Row 0 and column 0 fixed; the data:
    //        c1      c2      c3
    //  r1    T-10    abc     12
    //  r2    x       T-1     Abc
    //  r3    t-100   9       abc
    Grid g(4, 4);
    const char* data[3][3] = {{"T-10", "abc", "12"}, {"x", "T-1", "Abc"}, {"t-100", "9", "abc"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) g.setCell(c + 1, r + 1, QString::fromUtf8(data[r][c]));
    g.setCell(1, 0, QStringLiteral("abc"));  // a fixed cell
    using P = Grid::CellPos;
    // Positions are column, then row. Without options the hits come column by column from top to
    // bottom, which is why {1, 3} stands before {2, 2}. The hit at {1, 0} lies above the current
    // cell {1, 2}, so a search is not confined to what follows that cell. MatchRegular must fit
    // the whole cell: "1?" finds "12" but not "T-10", and "t-1?" finds "T-10" but neither "T-1"
    // nor "t-100".
    const struct {
        const char* text;
        Grid::FindOptions options;
        P current;
        std::vector<P> hits;  // findFirst, then findNext until none
    } cases[] = {
        {"t-1", 0, {1, 1}, {{1, 1}, {1, 3}, {2, 2}}},
        {"t-1", Grid::MatchCase, {1, 1}, {{1, 3}}},
        {"t-1", Grid::MatchFull, {1, 1}, {{2, 2}}},
        {"abc", Grid::LeftToRight, {1, 1}, {{2, 1}, {3, 2}, {3, 3}}},
        {"abc", 0, {1, 1}, {{2, 1}, {3, 2}, {3, 3}}},
        {"abc", Grid::IncludeFixed | Grid::InCurrentCol, {1, 2}, {{1, 0}}},
        {"abc", Grid::InCurrentRow | Grid::MatchCase, {1, 2}, {}},
        {"abc", Grid::InCurrentRow, {1, 2}, {{3, 2}}},
        {"abc", Grid::InCurrentCol | Grid::MatchFull, {3, 1}, {{3, 2}, {3, 3}}},
        {"abc", Grid::Backward, {1, 1}, {{3, 3}, {3, 2}, {2, 1}}},
        {"<10", Grid::MatchRegular, {1, 1}, {{2, 3}}},
        {"1?", Grid::MatchRegular, {1, 1}, {{3, 1}}},
        {"t-1?", Grid::MatchRegular, {1, 1}, {{1, 1}}},
        {"t-1?", Grid::MatchRegular | Grid::MatchCase, {1, 1}, {}},
        {"nema", 0, {1, 1}, {}},
    };
    for (const auto& c : cases) {
        g.setCurrentCell(c.current.col, c.current.row);
        std::vector<P> found;
        // The loop ends because findNext does not start over after the last hit; the check below
        // asks once more to prove that it stays at the end.
        for (P p = g.findFirst(QString::fromUtf8(c.text), c.options); p.found(); p = g.findNext())
            found.push_back(p);
        EXPECT_EQ(found, c.hits) << c.text << " options " << c.options;
        EXPECT_EQ(g.currentCol(), c.current.col) << "find leaves the current cell alone";
        EXPECT_FALSE(g.findNext().found());
    }
}

TEST(Grid, FindSkipsRowsHiddenByTheFilterAndHiddenColumns) {
    Grid g(3, 4);
    g.setCell(1, 1, QStringLiteral("a"));
    g.setCell(1, 2, QStringLiteral("b"));
    g.setCell(2, 2, QStringLiteral("x"));
    g.setCell(2, 3, QStringLiteral("x"));
    // "!b" hides row 2 and with it the first "x". Row 3 passes because its empty cell is not "b".
    g.filter().push_back({1, QStringLiteral("!b")});
    g.setFilterActive(true);
    EXPECT_EQ(g.findFirst(QStringLiteral("x")), (Grid::CellPos{2, 3}));
    g.hideColumn(2);
    EXPECT_FALSE(g.findFirst(QStringLiteral("x")).found());
}

TEST(Grid, NumberAndDateValuesFollowTheFloatFormat) {
    Grid g(3, 3);
    // The n format groups thousands and f does not. 2.675 and 1.005 are stored as doubles slightly
    // below those values, yet they must round up as the written decimals would, to 2,68 and 1,01.
    // A negative value that rounds to nothing loses its minus, and text after the format is kept.
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"%.2n", 1234567.891, "1.234.567,89"},
        {"%.2f", 1234.5, "1234,50"},
        {"%.2f", 2.675, "2,68"},
        {"%.2f", 1.005, "1,01"},
        {"%.2f", -0.005, "-0,01"},
        {"%.2f", -0.004, "0,00"},
        {"%.3n", -1234.5, "-1.234,500"},
        {"%.0n", 999.5, "1.000"},
        {"%g", 0.1, "0,1"},
        {"%g", 1234.5, "1234,5"},
        {"%.2n EUR", 5, "5,00 EUR"},
    };
    for (const auto& c : cases) {
        g.setFloatFormat(QString::fromUtf8(c.format));
        g.setFloats(1, 1, c.value);
        EXPECT_EQ(g.cell(1, 1), QString::fromUtf8(c.text)) << c.format << " " << c.value;
    }
    g.setCell(1, 1, QStringLiteral("1.234,56"));
    EXPECT_DOUBLE_EQ(g.floats(1, 1), 1234.56);
    EXPECT_DOUBLE_EQ(g.floats(2, 2), 0.0) << "an empty cell counts as 0";
    g.setCell(1, 1, QStringLiteral("iznos"));
    try {
        g.floats(1, 1);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cell does not contain a float value"));
    }
    g.setInts(1, 2, 42);
    EXPECT_EQ(g.ints(1, 2), 42);
    // A valid number with decimals is still no integer, so ints throws instead of cutting it to 4.
    g.setCell(1, 2, QStringLiteral("4,2"));
    EXPECT_THROW(g.ints(1, 2), Error);

    g.setDates(2, 1, QDate(2024, 3, 5));
    EXPECT_EQ(g.cell(2, 1), QStringLiteral("05.03.2024"));
    EXPECT_EQ(g.dates(2, 1), QDate(2024, 3, 5));
    // The text has the shape of a date, but February has no day 31.
    g.setCell(2, 1, QStringLiteral("31.02.2024"));
    EXPECT_THROW(g.dates(2, 1), Error);
}

TEST(Grid, SortStylesPutEmptyCellsFirst) {
    // An empty cell does not turn an automatic sort into a text sort: the second list still orders
    // -3 before 2,5 before 10. Only the Text style puts "100" before "9".
    const struct {
        Grid::SortStyle style;
        QStringList in;
        QStringList ascending;
    } cases[] = {
        {Grid::SortStyle::Number, {"10", "", "-3", "2,5"}, {"", "-3", "2,5", "10"}},
        {Grid::SortStyle::Automatic, {"10", "", "-3", "2,5"}, {"", "-3", "2,5", "10"}},
        {Grid::SortStyle::Date, {"02.01.2024", "", "31.12.2023"}, {"", "31.12.2023", "02.01.2024"}},
        {Grid::SortStyle::Text, {"10", "9", "100"}, {"10", "100", "9"}},
        {Grid::SortStyle::Automatic, {"b", "", "A", "a"}, {"", "A", "a", "b"}},
    };
    for (const auto& c : cases) {
        Grid g;
        fill(g, c.in);
        g.setColumnSortStyle(1, c.style);
        g.sortByColumn(1, Grid::SortDirection::Ascending);
        EXPECT_EQ(column(g, 1), c.ascending);
    }
    // Equal keys keep their order in both directions.
    Grid g;
    // Column 2 holds the original row numbers. Simply reversing an ascending sort would give 4, 2,
    // 3, 1 instead.
    fill(g, {"1", "2", "1", "2"});
    g.sortByColumn(1, Grid::SortDirection::Descending);
    EXPECT_EQ(column(g, 2), (QStringList{"2", "4", "1", "3"}));
}

TEST(Grid, InsertAndRemoveRowsMoveTheCurrentRow) {
    Grid g(2, 5);
    for (int r = 0; r < 5; ++r) g.setCell(1, r, QString::number(r));
    g.setCurrentCell(1, 3);
    // Two rows go in above the current row, which moves from 3 to 5 together with its text.
    g.insertRows(1, 2);
    EXPECT_EQ(g.rowCount(), 7);
    EXPECT_EQ(g.cell(1, 1), QString());
    EXPECT_EQ(g.cell(1, 3), QStringLiteral("1"));
    EXPECT_EQ(g.currentRow(), 5);
    // Takes the two empty rows and the old row "1", so the current row moves up by three, from 5
    // to 2.
    g.removeRows(1, 3);
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("2"));
    EXPECT_EQ(g.currentRow(), 2);
    // Only two rows are left from row 2 on, so the count is cut to them. The current row was among
    // them and falls back to the last one left.
    g.removeRows(2, 10);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.currentRow(), 1);
}

TEST(Grid, UpdatesTellTheViewsOnce) {
    Grid g(3, 3);
    int layouts = 0, cells = 0;
    QObject::connect(&g, &Grid::layoutChanged, [&] { ++layouts; });
    QObject::connect(&g, &Grid::cellChanged, [&] { ++cells; });
    // Until endUpdate no signal goes out, and then a single layoutChanged stands for all the
    // changes, the cell texts included.
    g.beginUpdate();
    g.setRowCount(100);
    for (int r = 0; r < 100; ++r) g.setCell(1, r, QStringLiteral("x"));
    g.setColWidth(1, 10);
    EXPECT_EQ(layouts + cells, 0);
    g.endUpdate();
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(cells, 0);
    g.setCell(1, 1, QStringLiteral("y"));
    EXPECT_EQ(cells, 1);
}

TEST(Grid, RowsTakeTheirCellsWhenSetAndLoadedRowsMergeIntoThem) {
    Grid g(4, 100'000);
    // A row that was never written still answers with one empty text for each column.
    EXPECT_EQ(g.rowCells(99'999), (QStringList{"", "", "", ""}));
    g.setCell(3, 5, QStringLiteral("d"));
    g.setColCount(2);
    g.setColCount(4);
    EXPECT_EQ(g.cell(3, 5), QString()) << "a column taken away takes its texts";
    g.setCell(1, 5, QStringLiteral("b"));
    EXPECT_EQ(g.cellView(1, 5), u"b");
    EXPECT_TRUE(g.cellView(9, 5).isEmpty());

    // A loaded row: null texts keep the cell, empty ones clear it.
    g.setCell(0, 5, QStringLiteral("ostaje"));
    g.setCell(2, 5, QStringLiteral("briše se"));
    // QString() is null and keeps "ostaje", while QStringLiteral("") is empty but not null and
    // clears its cell.
    g.setLoadedRow(5, {QString(), QStringLiteral("B"), QStringLiteral(""), QStringLiteral("D")});
    EXPECT_EQ(g.rowCells(5), (QStringList{"ostaje", "B", "", "D"}));
    // A loaded row may be shorter than the grid; the columns it lacks stay as they were.
    g.setLoadedRow(6, {QStringLiteral("x"), QString()});
    EXPECT_EQ(g.rowCells(6), (QStringList{"x", "", "", ""}));

    // Numbering rewrites only the numbers that changed.
    Grid n(2, 4);
    n.setCell(0, 1, QStringLiteral("1"));
    n.setCell(0, 2, QStringLiteral("7"));
    n.renumberColumn(0);
    EXPECT_EQ((QStringList{n.cell(0, 1), n.cell(0, 2), n.cell(0, 3)}),
              (QStringList{"1", "2", "3"}));
}
