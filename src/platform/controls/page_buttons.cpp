#include "platform/controls/page_buttons.h"

namespace veltrano {

PageButtonsControl::PageButtonsControl(const QString& name, QObject* parent)
    : RadioGroupControl(name, parent) {}

void PageButtonsControl::setButtons(const QStringList& names, const QStringList& captions) {
    names_ = names;
    enabled_.assign(static_cast<size_t>(captions.size()), true);
    looks_.assign(static_cast<size_t>(captions.size()), Look{});
    previous_ = -1;
    // No button is pressed; emptying the items first drops the index without
    // running the change handler.
    setItems({});
    setItems(captions);
}

void PageButtonsControl::press(int index) {
    if (index < -1 || index >= count()) index = -1;
    if (index == itemIndex()) return;
    previous_ = itemIndex();
    setItemIndex(index);
}

void PageButtonsControl::userPress(int index) {
    if (!enabled() || !buttonEnabled(index)) return;
    press(index);
}

bool PageButtonsControl::buttonEnabled(int index) const {
    return index >= 0 && index < static_cast<int>(enabled_.size()) &&
           enabled_[static_cast<size_t>(index)];
}

void PageButtonsControl::setButtonEnabled(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(enabled_.size()) ||
        enabled_[static_cast<size_t>(index)] == on)
        return;
    enabled_[static_cast<size_t>(index)] = on;
    shown();
}

PageButtonsControl::Look PageButtonsControl::look(int index) const {
    if (index < 0 || index >= static_cast<int>(looks_.size())) return {};
    return looks_[static_cast<size_t>(index)];
}

void PageButtonsControl::setLook(int index, const Look& look) {
    if (index < 0 || index >= static_cast<int>(looks_.size()) ||
        looks_[static_cast<size_t>(index)] == look)
        return;
    looks_[static_cast<size_t>(index)] = look;
    shown();
}

}  // namespace veltrano
