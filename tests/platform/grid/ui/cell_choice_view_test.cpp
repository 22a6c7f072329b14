/*
 * Drives a sheet view with simulated clicks, a drag and keys, then compares two results: the cells
 * held by the choice and the cells the view's selection model marks. The choice is looked up from
 * the grid, so the mouse handler and the checks work on one object. The steps of the test run on
 * one fixture without a reset, so a step starts from the choice the step before it left.
 */
#include "platform/grid/ui/cell_choice_view.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QTest>

#include "platform/grid/cell_choice.h"
#include "platform/grid/ui/sheet_view.h"

using namespace veltrano;

namespace {

using Cells = std::vector<Grid::CellPos>;

struct Tablica {
    Grid grid{5, 8};
    SheetGrid sheet{grid, QStringLiteral("Test")};
    SheetView view{&sheet};
    // Members are built in the order they are declared, so the grid and the view over it already
    // exist when the choice is looked up here.
    CellChoice& choice = CellChoice::of(grid);
    Tablica() {
        grid.setFixedRows(1);
        choice.setColumns(1, 4);
        new CellChoiceMouse(&view, choice);
        view.resize(600, 400);
        view.show();
        // The clicks are aimed at positions read from the view's layout, so the window has to be
        // on screen before the first one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // Takes column first, while index() takes row first. The point is in viewport coordinates, so
    // mouse events that use it must go to the viewport and not to the view.
    QPoint tocka(int col, int row) const {
        return view.visualRect(view.model()->index(row, col)).center();
    }
    void klik(int col, int row, Qt::KeyboardModifiers tipke = {}) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, tipke, tocka(col, row));
    }
    Cells odabrano() const {
        Cells c;
        for (const QModelIndex& i : view.selectionModel()->selectedIndexes())
            c.push_back({i.column(), i.row()});
        // selectedIndexes() promises no order, so the cells are sorted by column and then by row
        // to make the comparison stable.
        std::sort(c.begin(), c.end(),
                  [](auto a, auto b) { return std::pair(a.col, a.row) < std::pair(b.col, b.row); });
        return c;
    }
};

}  // namespace

TEST(CellChoiceView, ClicksCtrlAndShiftChooseCellsAndTheViewShowsThem) {
    Tablica t;
    t.klik(2, 2);
    t.klik(4, 5, Qt::ControlModifier);
    t.klik(1, 3, Qt::ControlModifier);
    // The choice lists cells in the order they were clicked; the helper's list is sorted, so the
    // same three cells come out differently below.
    EXPECT_EQ(t.choice.cells(), (Cells{{2, 2}, {4, 5}, {1, 3}}));
    EXPECT_EQ(t.odabrano(), (Cells{{1, 3}, {2, 2}, {4, 5}}));

    t.klik(3, 4, Qt::ShiftModifier);
    // The rectangle runs from the last clicked cell {1, 3} to {3, 4}: three columns by two rows.
    // The separate cells {2, 2} and {4, 5} are no longer listed on their own account.
    EXPECT_EQ(t.choice.cells(), (Cells{{1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 3}, {3, 4}}));
    EXPECT_EQ(t.odabrano().size(), 6u);

    // A click on a column that cannot be chosen takes the first one of its row.
    t.klik(0, 6, Qt::ControlModifier);
    // Column 0 lies outside the allowed 1 to 4, so the click counts for column 1. The six earlier
    // cells are gone although Ctrl was held.
    EXPECT_EQ(t.choice.cells(), (Cells{{1, 6}}));
    EXPECT_EQ(t.view.currentIndex(), t.view.model()->index(6, 1));

    // A drag stretches the rectangle; an arrow key moves a one-cell choice.
    QTest::mousePress(t.view.viewport(), Qt::LeftButton, {}, t.tocka(2, 2));
    // A move has no button of its own but reports the left one as held down, which is what makes
    // it a drag.
    QMouseEvent pomak(QEvent::MouseMove, t.tocka(3, 3),
                      t.view.viewport()->mapToGlobal(t.tocka(3, 3)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(t.view.viewport(), &pomak);
    QTest::mouseRelease(t.view.viewport(), Qt::LeftButton, {}, t.tocka(3, 3));
    EXPECT_EQ(t.choice.cells(), (Cells{{2, 2}, {2, 3}, {3, 2}, {3, 3}}));
    QTest::keyClick(&t.view, Qt::Key_Down);
    // The drag ended on {3, 3}, so Down leads to {3, 4} and the four cells shrink to one.
    EXPECT_EQ(t.choice.cells(), (Cells{{3, 4}}));

    // The right button leaves the choice for the context menu.
    QTest::mouseClick(t.view.viewport(), Qt::RightButton, {}, t.tocka(1, 1));
    EXPECT_EQ(t.choice.cells(), (Cells{{3, 4}}));
}
