/*
 * Keeps a row of widgets lined up with the columns of a table view that may lie elsewhere in the
 * same window. Signals of the view's headers and scroll bar, events of the view and its viewport,
 * and the row's own move, resize and show events all lead to realign, which computes each position
 * afresh. The row's height is the tallest size hint among its widgets and caption.
 */
#include "platform/grid/ui/column_aligned_row.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

namespace veltrano {

ColumnAlignedRow::ColumnAlignedRow(QTableView* view, QWidget* parent)
    : QWidget(parent), view_(view) {
    // Ignored lets the layout give the row any width, as the columns decide the positions; the
    // height stays at the hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    const auto again = [this] { realign(); };
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, again);
    connect(view->horizontalHeader(), &QHeaderView::sectionCountChanged, this, again);
    connect(view->horizontalHeader(), &QHeaderView::geometriesChanged, this, again);
    connect(view->verticalHeader(), &QHeaderView::geometriesChanged, this, again);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, again);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

void ColumnAlignedRow::place(int col, QWidget* widget) {
    widget->setParent(this);
    // The column sets the width, whatever the widget had of its own.
    widget->setMinimumWidth(0);
    widget->setMaximumWidth(QWIDGETSIZE_MAX);
    widgets_.emplace_back(col, widget);
    // The new widget may be taller than the others, so the layout has to ask for the height hint
    // again.
    updateGeometry();
    realign();
}

void ColumnAlignedRow::setCaption(QWidget* caption) {
    caption->setParent(this);
    caption_ = caption;
    updateGeometry();
    realign();
}

int ColumnAlignedRow::rowHeight() const {
    int h = 0;
    // A widget deleted elsewhere leaves a null pointer in the list and is passed over.
    for (const auto& [col, w] : widgets_)
        if (w) h = std::max(h, w->sizeHint().height());
    if (caption_) h = std::max(h, caption_->sizeHint().height());
    return h;
}

QSize ColumnAlignedRow::sizeHint() const {
    return {0, rowHeight()};
}
QSize ColumnAlignedRow::minimumSizeHint() const {
    return {0, rowHeight()};
}

// The column's left edge in this row's coordinates, through the window both
// lie in.
int ColumnAlignedRow::columnLeft(int col) const {
    // With the viewport at x 30 in the window, a column at 100 within it and this row at 20, the
    // result is 30 + 100 - 20 = 110.
    QWidget* top = window();
    const QPoint inView(view_->columnViewportPosition(col), 0);
    return mapFrom(top, view_->viewport()->mapTo(top, inView)).x();
}

void ColumnAlignedRow::realign() {
    if (!view_) return;
    const int h = rowHeight();
    int first = -1;
    for (const auto& [col, w] : widgets_) {
        if (!w) continue;
        // A column being hidden is first made 0 wide.
        const bool shown = col < view_->model()->columnCount() && !view_->isColumnHidden(col) &&
                           view_->columnWidth(col) > 0;
        w->setVisible(shown);
        if (!shown) continue;
        const int x = columnLeft(col);
        w->setGeometry(x, 0, view_->columnWidth(col), h);
        if (first < 0 || x < first) first = x;
    }
    if (caption_) {
        // With the first column at 100 the caption ends at 94: a hint of 40 puts it at 54, while a
        // hint of 120 is cut to 94 and starts at 0. With no column shown it gets no width.
        const int end = std::max(first - kCaptionGap, 0);
        const int w = std::min(caption_->sizeHint().width(), end);
        caption_->setGeometry(end - w, 0, w, h);
    }
}

bool ColumnAlignedRow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
        event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        realign();
    return QWidget::eventFilter(watched, event);
}

void ColumnAlignedRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    realign();
}

void ColumnAlignedRow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    realign();
}

void ColumnAlignedRow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    realign();
}

}  // namespace veltrano
