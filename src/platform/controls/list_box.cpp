#include "platform/controls/list_box.h"

namespace veltrano {

ListBoxControl::ListBoxControl(const QString& name, QObject* parent) : ComboControl(name, parent) {}

void ListBoxControl::setBold(const QSet<int>& indexes) {
    if (indexes == bold_) return;
    bold_ = indexes;
    shown();
}

QString ListBoxControl::itemHint(int index) const {
    if (index < 0 || index >= static_cast<int>(items().size())) return {};
    return items()[static_cast<size_t>(index)].text;
}

void ListBoxControl::userClick(int index) {
    if (index < 0 || index >= static_cast<int>(items().size())) return;
    setItemIndex(index);
    if (onClick_) {
        const auto handler = onClick_;  // the handler may replace itself
        handler(index);
    }
}

}  // namespace veltrano
