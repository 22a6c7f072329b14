/*
 * Exercises a view that shows a grid's data rows under a header, and checks that the two stay in
 * step. Positions are translated between view rows and real grid rows, with fixed rows left out,
 * title rows optionally shown and filtered rows skipped. The tests change either the grid or the
 * view and read the result from the other side: current cell, edited text, styles and spans. The
 * later ones measure row and header heights after texts, widths or the scroll position change.
 */
#include "platform/grid/ui/grid_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QScrollBar>

#include "platform/grid/grid.h"

using namespace veltrano;

namespace {
// A header row and the texts a, b, c, d in column 1.
void fill(Grid& g) {
    g.setColCount(3);
    g.setRowCount(5);
    g.setCell(1, 0, QStringLiteral("Naziv"));
    // Goes into rows 1 to 4 in this order, so the text b stands in real row 2.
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

    // View row 0 is real row 1, because the header row is not among the model's rows.
    view.setCurrentIndex(view.model()->index(0, 2));
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(g.currentCol(), 2);

    // The exclamation mark turns the condition round: row 2 with b drops out, and real rows 1, 3
    // and 4 become view rows 0, 1 and 2.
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
    // A view is read-only until setEditable() is called.
    EXPECT_FALSE(view.model()->flags(cell) & Qt::ItemIsEditable);

    view.setEditable(true);
    // Column 0 stays closed to typing even in an editable view.
    EXPECT_FALSE(view.model()->flags(fixedCol) & Qt::ItemIsEditable);
    ASSERT_TRUE(view.model()->setData(cell, QStringLiteral("novo"), Qt::EditRole));
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("novo"));
    // The signal carries the column first and then the real row: view row 1 is reported as row 2.
    EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{1, 2}}));

    g.setCell(1, 3, QStringLiteral("kodom"));
    EXPECT_EQ(edited.size(), 1u) << "a cell set by code runs no editing handler";
    EXPECT_EQ(view.model()->data(view.model()->index(2, 1), Qt::DisplayRole).toString(),
              QStringLiteral("kodom"));
}

TEST(GridView, TitleRowsAboveTheColumnNamesAreShownAndStyled) {
    Grid g(3, 6);
    g.setFixedRows(2);
    g.setCell(0, 0, QStringLiteral("Popis računa"));
    const QStringList names = {"Račun", "Model", "Grad"};
    for (int c = 0; c < 3; ++c) g.setCell(c, 1, names[c]);
    const QStringList towns = {"Split", "Osijek", "Zadar", "Pula"};
    for (int r = 2; r < 6; ++r) g.setCell(2, r, towns[r - 2]);
    GridView view(&g);
    view.resize(400, 300);
    QAbstractItemModel* m = view.model();
    // Six rows less the two fixed ones. The header then takes its captions from row 0, as the next
    // check shows.
    EXPECT_EQ(m->rowCount(), 4) << "fixed rows are not shown by default";
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Popis računa"));

    // With the names in row 1 as the header, title row 0 above them becomes the first view row.
    // The four data rows follow, so there are five, and real row 2 is view row 1.
    view.setHeaderRow(1);
    // The callback gets grid coordinates, not view rows: Osijek is in real row 3 and is checked
    // below as view row 2.
    view.setCellStyle([&g](int col, int row) {
        CellLook look;
        if (g.cell(col, row) == QStringLiteral("Osijek")) look.background = Qt::yellow;
        look.alignment = col == 1 ? Qt::AlignHCenter : Qt::Alignment();
        return look;
    });
    // Zero asks for no span, and such a row reports the ordinary span of 1.
    view.setRowSpan([](int row) { return row == 0 ? 3 : 0; });
    ASSERT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Grad"));
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("Popis računa"));
    EXPECT_TRUE(m->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(view.columnSpan(0, 0), 3);
    EXPECT_EQ(view.columnSpan(1, 0), 1);
    EXPECT_EQ(m->index(2, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(m->index(2, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("Osijek"));
    // The style names only the horizontal alignment; the vertical centring is added to it.
    EXPECT_EQ(m->index(2, 1).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignHCenter | Qt::AlignVCenter));
    // This cell holds Split, for which the callback sets no colour. The role then gives an invalid
    // value and not some default colour.
    EXPECT_FALSE(m->index(1, 2).data(Qt::BackgroundRole).isValid());

    // The filter hides data rows only, and rows map both ways.
    g.filter().push_back({2, QStringLiteral("!Osijek")});
    g.setFilterActive(true);
    // The title row is kept and Osijek is dropped, which leaves the title, Split, Zadar and Pula.
    EXPECT_EQ(m->rowCount(), 4);
    g.setCurrentCell(2, 4);
    // Real row 4 is Zadar, now third after the title and Split.
    EXPECT_EQ(view.currentIndex().row(), 2);

    // A long text wraps within its column and the row grows to hold it.
    const int oneLine = view.rowHeight(2);
    g.setCell(1, 4, QStringLiteral("Zadar Zadar Zadar Zadar Zadar Zadar Zadar Zadar"));
    g.setColWidth(1, 60);
    g.setFilterActive(true);
    EXPECT_GT(view.rowHeight(2), 2 * oneLine);
}

TEST(GridView, FittedRowsKeepTheSpareTheyAreGiven) {
    Grid g;
    fill(g);
    g.setColWidth(1, 60);
    g.setCell(1, 2, QStringLiteral("Zadar Zadar Zadar Zadar Zadar Zadar"));
    // The view is never shown in this test, so the heights must be right without waiting for a
    // window or a paint.
    GridView view(&g);
    const int oneLine = view.rowHeight(0);
    // View row 1 is real row 2, whose six words cannot stand on one line in 60 pixels; view row 0
    // holds a single letter.
    const int wrapped = view.rowHeight(1);
    ASSERT_GT(wrapped, oneLine);

    view.setRowHeightSpare(10);
    // The spare is added once on top of the fitted height, the same for a one-line row and a
    // wrapped one.
    EXPECT_EQ(view.rowHeight(0), oneLine + 10);
    EXPECT_EQ(view.rowHeight(1), wrapped + 10);
    g.setFilterActive(true);
    EXPECT_EQ(view.rowHeight(1), wrapped + 10) << "refitting keeps the spare";
}

// A long list fits the rows that come into view: those shown at first, those
// scrolled to by the scroll bar and a row the view is asked to show, which
// then stands wholly in view with its full height.
TEST(GridView, RowsFitTheirTextsAsTheyComeIntoView) {
    Grid g(3, 301);
    g.setFixedRows(1);
    g.setCell(1, 0, QStringLiteral("Opis"));
    for (int r = 1; r < g.rowCount(); ++r)
        g.setCell(1, r,
                  QStringLiteral("Zadar Split Osijek Rijeka Pula Zadar Split Osijek %1").arg(r));
    g.setColWidth(1, 80);
    GridView view(&g);
    view.resize(300, 200);
    view.show();
    QApplication::processEvents();
    // The header's smallest section serves as the height of a one-line row, which the last check
    // of this test relies on.
    const int oneLine = view.verticalHeader()->minimumSectionSize();
    EXPECT_GT(view.rowHeight(0), 2 * oneLine) << "a shown row";

    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QApplication::processEvents();
    // rowAt() takes a height within the viewport and gives -1 where no row lies, so the result is
    // checked before it is used as a row.
    const int last = view.rowAt(view.viewport()->height() - 1);
    ASSERT_GE(last, 0);
    EXPECT_GT(view.rowHeight(last), 2 * oneLine) << "a row scrolled into view";

    // The scroll bar jumped from the top straight to the end, so this row has not been in view
    // before.
    const int middle = 150;
    view.scrollTo(view.model()->index(middle, 1));
    QApplication::processEvents();
    EXPECT_GT(view.rowHeight(middle), 2 * oneLine) << "a row scrolled to";
    const QRect cell = view.visualRect(view.model()->index(middle, 1));
    // Rows grow as they are fitted, so a scroll position worked out from the old heights could
    // leave the cell cut off at an edge.
    EXPECT_TRUE(view.viewport()->rect().contains(cell)) << "wholly in view";

    // New widths fit again the rows in view.
    g.setColWidth(1, 600);
    QApplication::processEvents();
    // At 600 pixels the text needs one line, so fitting must also shrink rows that had grown.
    EXPECT_EQ(view.rowHeight(view.rowAt(0)), oneLine);
}

// A caption longer than the widest column a caption may widen wraps at its
// blanks, and the header grows as tall as it needs; a narrower column later
// makes it taller still.
TEST(GridView, ALongCaptionWrapsInATallerHeader) {
    Grid g;
    fill(g);
    const QString naslov = QStringLiteral(
        "12.7. Dodatni doprinos za mirovinsko osiguranje za staž osiguranja koji se računa s "
        "povećanim trajanjem - II STUP");
    g.setCell(1, 0, naslov);
    GridView view(&g);
    view.resize(900, 300);
    view.show();
    QApplication::processEvents();
    QHeaderView* h = view.horizontalHeader();
    EXPECT_LE(view.columnWidth(1), 240);
    const int redak = h->fontMetrics().height();
    const int visina = h->height();
    EXPECT_GE(visina, 3 * redak);
    // Measures the height the wrapped caption needs in the column's width less 8 pixels; the 10000
    // is only there to leave the height unlimited.
    const QRect treba =
        h->fontMetrics().boundingRect(QRect(0, 0, view.columnWidth(1) - 8, 10000),
                                      int(Qt::AlignCenter | Qt::TextWordWrap), naslov);
    EXPECT_LE(treba.height(), visina);
    view.setColumnWidth(1, 120);
    QApplication::processEvents();
    // In 120 pixels the caption breaks into more lines, and the header must follow a width set on
    // the view itself.
    EXPECT_GT(h->height(), visina);
}
