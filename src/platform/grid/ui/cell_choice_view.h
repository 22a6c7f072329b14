#pragma once

#include <QObject>
#include <QPointer>

class QTableView;

namespace veltrano {

class CellChoice;

// Lets the user choose cells of a table view as its grid's CellChoice keeps
// them: a click chooses a cell, dragging or Shift a rectangle, Ctrl picks
// single cells one by one; the arrow keys move a one-cell choice (with
// Shift, stretch the rectangle). The view shows the chosen cells selected.
// The view's model rows must be the grid's rows. Lives as long as the view.
class CellChoiceMouse : public QObject {
    Q_OBJECT
public:
    CellChoiceMouse(QTableView* view, CellChoice& choice);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void show();

    QPointer<QTableView> view_;
    QPointer<CellChoice> choice_;
    bool dragging_ = false;
    bool showing_ = false;
};

}  // namespace veltrano
