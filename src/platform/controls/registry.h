#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/controls.h"

namespace veltrano {

class ControlRegistry;

// One line of a form's layout table: the line's label, the control's name and
// its kind, and what the window shows of it. The engine creates the controls
// from the table and the view builds the page from the same table.
struct FieldRow {
    QString label;
    QString name;
    ControlKind kind;
    QString hint = {};
    bool readOnly = false;
    int maxLength = 0;        // edits and memos: the most characters typed; 0 for no limit
    bool digitsOnly = false;  // edits: identifier fields take digits only
    // Shown only while the rule holds; asked again after every change of the form.
    std::function<bool(const ControlRegistry&)> visibleWhen = {};
    // The column of the page's grid the control stands in (0 is the labels');
    // -1 follows the label: a row with a label starts a line, one without
    // stands beside the row before it; kBeside sets the row, with its label,
    // beside the row before it on that row's line.
    int column = -1;
    // Edits: the message shown when a typed key is refused.
    QString refusalMessage = {};
};
using FieldTable = std::vector<FieldRow>;
inline constexpr int kBeside = -2;

// The controls of a form window by name. Names are unique and looked up
// without regard to case, as the forms look them up.
class ControlRegistry {
public:
    ControlRegistry();
    ~ControlRegistry();
    ControlRegistry(const ControlRegistry&) = delete;
    ControlRegistry& operator=(const ControlRegistry&) = delete;

    // Adds a control; throws veltrano::Error when the name is taken.
    template <class T>
    T& add(const QString& name) {
        return static_cast<T&>(insert(std::make_unique<T>(name)));
    }
    Control& add(ControlKind kind, const QString& name);
    // Adds every control of the table that is not there yet and gives it the
    // row's hint, read-only state, length, digits rule and visibility rule.
    void addFields(const FieldTable& table);
    // A control shown only while the rule holds; the rule is asked at once
    // and again after every change of any control of the registry. A second
    // rule for the same control replaces the first.
    void setVisibleWhen(Control& control, std::function<bool(const ControlRegistry&)> rule);

    // Runs after any change of any control, there now or added later, by
    // code or by the user: a grid's cells and rows too. What a window
    // watches to know that its document may have changed. One watcher; an
    // empty one stops it.
    void setOnAnyChange(std::function<void()> watcher);

    // nullptr when there is no such control (or it is of another kind).
    Control* find(const QString& name) const;
    template <class T>
    T* find(const QString& name) const {
        Control* c = find(name);
        return c && c->kind() == T::kKind ? static_cast<T*>(c) : nullptr;
    }
    // As find, but a missing control is an error of the form's code: throws
    // veltrano::Error naming it.
    Control& get(const QString& name, ControlKind kind) const;
    Control& get(const QString& name) const;
    template <class T>
    T& get(const QString& name) const {
        return static_cast<T&>(get(name, T::kKind));
    }

    // In the order they were added.
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

private:
    Control& insert(std::unique_ptr<Control> control);
    void watch(Control& control);
    void watchChanges(Control& control);
    void applyRules();

    std::vector<std::unique_ptr<Control>> controls_;
    QHash<QString, Control*> byName_;
    std::vector<std::pair<Control*, std::function<bool(const ControlRegistry&)>>> rules_;
    bool applying_ = false;
    std::function<void()> onAnyChange_;
    bool watchingChanges_ = false;
};

}  // namespace veltrano
