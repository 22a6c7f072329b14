/*
 * Checks that widgets in a row under a table stay exactly beneath the columns they were placed
 * for. The fixture puts the table and the row in one window and maps both to that window's
 * coordinates, so their left edges can be compared as plain numbers. The test then changes column
 * widths, row count, window size, scroll position and column visibility, and measures again after
 * the change.
 */
#include "platform/grid/ui/column_aligned_row.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace veltrano;

namespace {
// A window with a table of seven columns and, under it, the totals of
// columns 4 to 6 with their caption.
struct Window {
    QStandardItemModel model{3, 7};  // outlives the view
    QWidget top;
    // The table and the row are children of the top widget, which deletes them when it goes.
    QTableView* view = new QTableView(&top);
    ColumnAlignedRow* row = new ColumnAlignedRow(view, &top);
    QLabel* caption = new QLabel(QStringLiteral("UKUPNO"));
    QLineEdit* totals[3] = {new QLineEdit, new QLineEdit, new QLineEdit};

    Window() {
        auto* layout = new QVBoxLayout(&top);
        layout->addWidget(view);
        layout->addWidget(row);
        view->setModel(&model);
        // The widths add up to 820 pixels: less than the window's 1100 here and more than the 500
        // it is narrowed to later, which is what gives the table something to scroll.
        const int widths[] = {50, 90, 90, 180, 150, 150, 110};
        for (int c = 0; c < 7; ++c) view->setColumnWidth(c, widths[c]);
        for (int i = 0; i < 3; ++i) row->place(4 + i, totals[i]);
        row->setCaption(caption);
        top.resize(1100, 300);
        top.show();
        // Lets the pending show and layout events run, so that positions are settled before they
        // are measured.
        QApplication::processEvents();
    }
    int left(QWidget* w) const { return w->mapTo(&top, QPoint(0, 0)).x(); }
    int columnLeft(int col) const {
        // columnViewportPosition() counts from the viewport, which begins to the right of the row
        // numbers. Mapping from the viewport therefore includes their width.
        return view->viewport()->mapTo(&top, QPoint(view->columnViewportPosition(col), 0)).x();
    }
    void expectUnderColumns() const {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(totals[i]->isVisible());
            EXPECT_EQ(left(totals[i]), columnLeft(4 + i));
            EXPECT_EQ(totals[i]->width(), view->columnWidth(4 + i));
        }
        // The caption's right edge stops kCaptionGap pixels short of column 4, the first column
        // with a total.
        EXPECT_EQ(left(caption) + caption->width() + ColumnAlignedRow::kCaptionGap, columnLeft(4));
    }
};
}  // namespace

TEST(ColumnAlignedRow, WidgetsFollowTheirColumnsAsTheyAreResizedScrolledOrHidden) {
    Window w;
    w.expectUnderColumns();

    // Column 3 has no total but lies left of those that do, so going from 180 to 260 moves them by
    // 80 pixels. No events are processed before the check.
    w.view->setColumnWidth(3, 260);
    w.expectUnderColumns();
    w.view->setColumnWidth(5, 40);
    w.expectUnderColumns();

    // More rows widen the row numbers; the columns move right and the totals with them.
    const int before = w.left(w.totals[0]);
    w.model.setRowCount(2000);
    QApplication::processEvents();
    w.expectUnderColumns();
    EXPECT_GT(w.left(w.totals[0]), before);

    // A narrower window scrolls the table sideways.
    w.top.resize(500, 300);
    QApplication::processEvents();
    // The scroll range follows from the new window size, so the maximum is read after the resize
    // has been processed.
    w.view->horizontalScrollBar()->setValue(w.view->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.left(w.totals[i]), w.columnLeft(4 + i)) << i;

    w.view->setColumnHidden(5, true);
    // Column 5 holds the second total, since placing began at column 4; the total of column 6 must
    // stay.
    EXPECT_FALSE(w.totals[1]->isVisible());
    EXPECT_TRUE(w.totals[2]->isVisible());
}
