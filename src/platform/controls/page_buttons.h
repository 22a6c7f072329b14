#pragma once

#include <QStringList>
#include <vector>

#include "platform/controls/controls.h"

namespace veltrano {

// A row of page buttons of which one is pressed at a time (the windows'
// button group above a page control): the buttons' names and captions, the
// pressed one, which ones the user may press and how each caption is drawn.
// The change handler runs whenever another button becomes the pressed one,
// by the user or by code, as the group's change event does; it can read the
// button pressed before. Walks that branch on the kind read it as a radio
// group (the captions and the pressed index).
class PageButtonsControl : public RadioGroupControl {
    Q_OBJECT
public:
    explicit PageButtonsControl(const QString& name, QObject* parent = nullptr);

    // The buttons anew: all enabled, none pressed, captions drawn plain.
    void setButtons(const QStringList& names, const QStringList& captions);
    const QStringList& buttonNames() const { return names_; }
    int count() const { return static_cast<int>(items().size()); }

    // The button pressed before the last change; -1 when none was.
    int previous() const { return previous_; }
    // Presses the button as the user does: a disabled button, or the one
    // already pressed, changes nothing.
    void userPress(int index);
    // Presses the button by code; an index outside the row presses none.
    void press(int index);

    // Indexes outside the row read as disabled and change nothing.
    bool buttonEnabled(int index) const;
    void setButtonEnabled(int index, bool on);

    // How a caption is drawn: its colour and whether bold; unset, the style's.
    struct Look {
        std::optional<ControlColor> color;
        bool bold = false;
        bool operator==(const Look&) const = default;
    };
    Look look(int index) const;
    void setLook(int index, const Look& look);

private:
    QStringList names_;
    std::vector<bool> enabled_;
    std::vector<Look> looks_;
    int previous_ = -1;
};

}  // namespace veltrano
