#include "platform/controls/registry.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/grid/grid.h"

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
    if (!rules_.empty()) watch(c);
    if (watchingChanges_) watchChanges(c);
    return c;
}

void ControlRegistry::watchChanges(Control& c) {
    const auto changed = [this] {
        if (onAnyChange_) onAnyChange_();
    };
    QObject::connect(&c, &Control::updated, &c, changed);
    // A grid's cells and rows change without the control's own signal.
    if (c.kind() == ControlKind::Grid) {
        Grid& g = static_cast<GridControl&>(c).grid();
        QObject::connect(&g, &Grid::cellChanged, &c, changed);
        QObject::connect(&g, &Grid::layoutChanged, &c, changed);
    }
}

void ControlRegistry::setOnAnyChange(std::function<void()> watcher) {
    onAnyChange_ = std::move(watcher);
    if (watchingChanges_ || !onAnyChange_) return;
    watchingChanges_ = true;
    for (const auto& c : controls_) watchChanges(*c);
}

void ControlRegistry::watch(Control& c) {
    QObject::connect(&c, &Control::updated, &c, [this] { applyRules(); });
}

void ControlRegistry::setVisibleWhen(Control& control,
                                     std::function<bool(const ControlRegistry&)> rule) {
    if (rules_.empty())
        for (const auto& c : controls_) watch(*c);
    const auto it = std::find_if(rules_.begin(), rules_.end(),
                                 [&](const auto& r) { return r.first == &control; });
    if (it != rules_.end())
        it->second = std::move(rule);
    else
        rules_.emplace_back(&control, std::move(rule));
    applyRules();
}

// Setting a control's visibility tells the views, which would ask the rules
// again; one pass settles them.
void ControlRegistry::applyRules() {
    if (applying_) return;
    applying_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{applying_};
    for (const auto& [control, rule] : rules_) control->setVisible(rule(*this));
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
        case ControlKind::Label:
            return add<LabelControl>(name);
        case ControlKind::Button:
            return add<ButtonControl>(name);
        case ControlKind::SpinEdit:
            return add<SpinEditControl>(name);
        case ControlKind::CheckList:
            return add<CheckListControl>(name);
        case ControlKind::Panel:
            return add<PanelControl>(name);
        case ControlKind::Tree:
            return add<TreeControl>(name);
    }
    throw Error(QStringLiteral("Nepoznata vrsta polja \"%1\".").arg(name));
}

void ControlRegistry::addFields(const FieldTable& table) {
    for (const FieldRow& row : table) {
        if (row.name.isEmpty()) continue;
        // The same name must not stand for another kind.
        Control& c = find(row.name) ? get(row.name, row.kind) : add(row.kind, row.name);
        if (!row.hint.isEmpty()) c.setHint(row.hint);
        if (row.readOnly) c.setReadOnly(true);
        if (auto* e = row.kind == ControlKind::Edit ? static_cast<EditControl*>(&c) : nullptr) {
            if (row.maxLength > 0) e->setMaxLength(row.maxLength);
            if (row.digitsOnly) e->setNumbersOnly(true);
            if (!row.refusalMessage.isEmpty()) e->setRefusalMessage(row.refusalMessage);
        }
        if (auto* m = row.kind == ControlKind::Memo ? static_cast<MemoControl*>(&c) : nullptr;
            m && row.maxLength > 0)
            m->setMaxLength(row.maxLength);
        if (row.visibleWhen) setVisibleWhen(c, row.visibleWhen);
    }
}

Control* ControlRegistry::find(const QString& name) const {
    return byName_.value(name.toUpper(), nullptr);
}

Control& ControlRegistry::get(const QString& name) const {
    Control* c = find(name);
    if (!c) throw Error(QStringLiteral("Obrazac nema polje \"%1\".").arg(name));
    return *c;
}

Control& ControlRegistry::get(const QString& name, ControlKind kind) const {
    Control* c = find(name);
    if (!c || c->kind() != kind)
        throw Error(QStringLiteral("Obrazac nema polje \"%1\" tražene vrste.").arg(name));
    return *c;
}

}  // namespace veltrano
