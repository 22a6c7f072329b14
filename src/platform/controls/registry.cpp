#include "platform/controls/registry.h"

#include "platform/base/error.h"

namespace veltrano {

ControlRegistry::ControlRegistry() = default;
ControlRegistry::~ControlRegistry() = default;

Control& ControlRegistry::insert(std::unique_ptr<Control> control) {
    const QString key = control->name().toUpper();
    if (byName_.contains(key))
        throw Error(QStringLiteral("Polje \"%1\" već postoji.").arg(control->name()));
    Control& c = *control;
    byName_.insert(key, &c);
    controls_.push_back(std::move(control));
    return c;
}

Control& ControlRegistry::add(ControlKind kind, const QString& name) {
    switch (kind) {
        case ControlKind::Edit:
            return add<EditControl>(name);
        case ControlKind::Amount:
            return add<AmountControl>(name);
        case ControlKind::Date:
            return add<DateControl>(name);
        case ControlKind::Combo:
            return add<ComboControl>(name);
        case ControlKind::CheckBox:
            return add<CheckBoxControl>(name);
        case ControlKind::RadioGroup:
            return add<RadioGroupControl>(name);
        case ControlKind::Memo:
            return add<MemoControl>(name);
        case ControlKind::PageControl:
            return add<PageControl>(name);
        case ControlKind::Grid:
            return add<GridControl>(name);
    }
    throw Error(QStringLiteral("Nepoznata vrsta polja \"%1\".").arg(name));
}

void ControlRegistry::addFields(const FieldTable& table) {
    for (const FieldRow& row : table) {
        if (!find(row.name))
            add(row.kind, row.name);
        else
            get(row.name, row.kind);  // the same name must not stand for another kind
    }
}

Control* ControlRegistry::find(const QString& name) const {
    return byName_.value(name.toUpper(), nullptr);
}

Control& ControlRegistry::get(const QString& name, ControlKind kind) const {
    Control* c = find(name);
    if (!c || c->kind() != kind)
        throw Error(QStringLiteral("Obrazac nema polje \"%1\" tražene vrste.").arg(name));
    return *c;
}

}  // namespace veltrano
