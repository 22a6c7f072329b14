#pragma once

#include <QPointer>
#include <QTableView>
#include <QWidget>
#include <utility>
#include <vector>

namespace veltrano {

// A row of widgets lined up under the columns of a table view, such as a
// book's totals under the columns they sum: each widget takes its column's
// left edge and width, and follows the view as its columns are resized or
// scrolled and as either is laid out again. A caption stands right before
// the first placed column. A widget whose column is hidden is hidden too.
class ColumnAlignedRow : public QWidget {
public:
    ColumnAlignedRow(QTableView* view, QWidget* parent = nullptr);

    // The widget stands under column `col`, as wide as the column (the row
    // takes it over).
    void place(int col, QWidget* widget);
    // The caption ends a small gap before the first placed column.
    void setCaption(QWidget* caption);
    static constexpr int kCaptionGap = 6;
    // Places the widgets again; runs by itself on every change of the view.
    void realign();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int columnLeft(int col) const;
    int rowHeight() const;

    QPointer<QTableView> view_;
    std::vector<std::pair<int, QPointer<QWidget>>> widgets_;
    QPointer<QWidget> caption_;
};

}  // namespace veltrano
