#include "platform/grid/ui/sheet_keys_view.h"

#include <QClipboard>
#include <QGuiApplication>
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

SheetClipboardKeys::SheetClipboardKeys(SheetView* view) : QObject(view), view_(view) {
    view->installEventFilter(this);
}

bool SheetClipboardKeys::eventFilter(QObject* obj, QEvent* event) {
    if (obj != view_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(obj, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool copy = key->matches(QKeySequence::Copy), cut = key->matches(QKeySequence::Cut),
               paste = key->matches(QKeySequence::Paste);
    if (!copy && !cut && !paste) return false;
    const QModelIndex i = view_->currentIndex();
    SheetGrid* sheet = view_->sheet();
    if (!i.isValid() || !sheet) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    try {
        if (copy || cut) clipboard->setText(sheet->grid().cell(i.column(), i.row()));
        if (cut) sheet->editCell(i.column(), i.row(), QString());
        if (paste) {
            const QString text = clipboard->text().section(u'\n', 0, 0).remove(u'\r');
            sheet->editCell(i.column(), i.row(), text);
        }
    } catch (const Error& e) {
        Q_EMIT failed(e.message());
    }
    return true;
}

}  // namespace veltrano
