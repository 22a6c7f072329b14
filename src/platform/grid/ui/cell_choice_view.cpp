/*
 * Turns mouse presses, drags and moves of the current cell in a table view into calls on a
 * CellChoice, and shows the result as the view's selection. Input comes in through eventFilter or
 * the currentChanged connection and goes to click or stretchTo; when the choice emits changed,
 * show rebuilds the selection from its cells. showing_ is set while show itself moves the current
 * cell, so that this move is not taken for a key.
 */
#include "platform/grid/ui/cell_choice_view.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableView>

#include "platform/grid/cell_choice.h"

namespace veltrano {

CellChoiceMouse::CellChoiceMouse(QTableView* view, CellChoice& choice)
    : QObject(view), view_(view), choice_(&choice) {
    // The choice decides what is selected; the view only shows it.
    view->setSelectionMode(QAbstractItemView::NoSelection);
    // A table view gets its mouse events through the viewport, so the filter sits there.
    view->viewport()->installEventFilter(this);
    connect(&choice, &CellChoice::changed, this, &CellChoiceMouse::show);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                // A key moved the current cell.
                if (showing_ || !i.isValid() || !choice_) return;
                if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
                    choice_->stretchTo(i.column(), i.row());
                else
                    choice_->click(i.column(), i.row());
            });
    show();
}

bool CellChoiceMouse::eventFilter(QObject* obj, QEvent* event) {
    if (!view_ || !choice_ || obj != view_->viewport()) return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    auto* e = static_cast<QMouseEvent*>(event);
    // Any release ends the drag, but only the left button's is kept from the view.
    if (type == QEvent::MouseButtonRelease) {
        dragging_ = false;
        return e->button() == Qt::LeftButton;
    }
    const QModelIndex i = view_->indexAt(e->position().toPoint());
    if (type == QEvent::MouseMove) {
        if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return false;
        if (i.isValid()) choice_->stretchTo(i.column(), i.row());
        return true;
    }
    // Another button (the context menu's) leaves the choice as it is.
    if (e->button() != Qt::LeftButton) return true;
    view_->setFocus(Qt::MouseFocusReason);
    if (!i.isValid()) return true;
    if (e->modifiers() & Qt::ShiftModifier) {
        choice_->stretchTo(i.column(), i.row());
    } else {
        // Ctrl starts no drag: moving the mouse after a Ctrl click must not stretch a rectangle
        // over the cells picked singly.
        choice_->click(i.column(), i.row(), e->modifiers() & Qt::ControlModifier);
        dragging_ = !(e->modifiers() & Qt::ControlModifier);
    }
    return true;
}

void CellChoiceMouse::show() {
    if (!view_ || !choice_) return;
    QAbstractItemModel* m = view_->model();
    QItemSelection s;
    for (const auto& p : choice_->cells()) {
        const QModelIndex i = m->index(p.row, p.col);
        s.select(i, i);
    }
    showing_ = true;
    view_->selectionModel()->select(s, QItemSelectionModel::ClearAndSelect);
    if (const auto end = choice_->end(); end.found()) {
        const QModelIndex i = m->index(end.row, end.col);
        // NoUpdate moves the current cell and leaves the selection set just before as it is.
        view_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
        view_->scrollTo(i);
    }
    showing_ = false;
}

}  // namespace veltrano
