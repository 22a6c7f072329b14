#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "platform/controls/controls.h"

namespace veltrano {

// One line of a form's layout table: the line's label, the control's name and
// its kind. The engine creates the controls from the table and the view
// builds the page from the same table.
struct FieldRow {
    QString label;
    QString name;
    ControlKind kind;
};
using FieldTable = std::vector<FieldRow>;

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
    // Adds every control of the table that is not there yet.
    void addFields(const FieldTable& table);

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
    template <class T>
    T& get(const QString& name) const {
        return static_cast<T&>(get(name, T::kKind));
    }

    // In the order they were added.
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

private:
    Control& insert(std::unique_ptr<Control> control);
    std::vector<std::unique_ptr<Control>> controls_;
    QHash<QString, Control*> byName_;
};

}  // namespace veltrano
