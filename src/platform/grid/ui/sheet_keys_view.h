#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

#include "platform/grid/sheet_keys.h"

namespace veltrano {

class SheetView;

// The Delete key of a sheet view, by the sheet's delete rules: pressed on a
// cell while no editor is open, it writes the rule's text and validates
// the cell. Lives as long as the view.
class SheetDeleteKey : public QObject {
    Q_OBJECT
public:
    SheetDeleteKey(SheetView* view, std::vector<DeleteRule> rules);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

Q_SIGNALS:
    // The validation failed (a sum met a cell that is not a number).
    void failed(const QString& message);

private:
    QPointer<SheetView> view_;
    std::vector<DeleteRule> rules_;
};

// The clipboard keys of a sheet view while no editor is open: Ctrl+C copies
// the current cell's text, Ctrl+X copies it and empties the cell, Ctrl+V puts
// the clipboard's first line into the cell. Cutting and pasting are the
// user's edits: only where the rules allow one, with the validation after.
class SheetClipboardKeys : public QObject {
    Q_OBJECT
public:
    explicit SheetClipboardKeys(SheetView* view);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

Q_SIGNALS:
    void failed(const QString& message);

private:
    QPointer<SheetView> view_;
};

}  // namespace veltrano
