#pragma once

#include <QSet>
#include <functional>

#include "platform/controls/controls.h"

namespace veltrano {

// A list box whose items the form draws itself: each item's text at the
// item's left edge, bold where the form marks it; the item under the mouse
// shows its text as a hint for a while, for items wider than the list.
// Walks that branch on the kind read it as a combo (its items and the chosen
// item).
class ListBoxControl : public ComboControl {
    Q_OBJECT
public:
    explicit ListBoxControl(const QString& name, QObject* parent = nullptr);

    // The items drawn bold; the others are regular. Indexes outside the
    // list are kept for items added later.
    bool bold(int index) const { return bold_.contains(index); }
    void setBold(const QSet<int>& indexes);

    // The hint over an item: its text; none outside the items.
    QString itemHint(int index) const;
    // How long an item's hint stays shown, in milliseconds.
    int hintTime() const { return hintTime_; }
    void setHintTime(int ms) { hintTime_ = ms; }

    // The user's click on an item: it becomes the chosen item, then the click
    // handler runs with it, also when it was chosen already. A click outside
    // the items does nothing.
    void setOnClick(std::function<void(int)> handler) { onClick_ = std::move(handler); }
    void userClick(int index);

private:
    QSet<int> bold_;
    int hintTime_ = 20000;
    std::function<void(int)> onClick_;
};

}  // namespace veltrano
