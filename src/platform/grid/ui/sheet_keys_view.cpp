#include "platform/grid/ui/sheet_keys_view.h"

#include <QKeyEvent>

#include "platform/base/error.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {

SheetDeleteKey::SheetDeleteKey(SheetView* view, std::vector<DeleteRule> rules)
    : QObject(view), view_(view), rules_(std::move(rules)) {
    view->installEventFilter(this);
}

bool SheetDeleteKey::eventFilter(QObject* obj, QEvent* event) {
    if (obj != view_ || event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
        return QObject::eventFilter(obj, event);
    // An open editor takes its own keys; the view gets those of a cell.
    const QModelIndex i = view_->currentIndex();
    if (!i.isValid() || !view_->sheet()) return false;
    try {
        return deleteKey(*view_->sheet(), rules_, i.column(), i.row());
    } catch (const Error& e) {
        Q_EMIT failed(e.message());
        return true;
    }
}

}  // namespace veltrano
