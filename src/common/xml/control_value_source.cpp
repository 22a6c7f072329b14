/*
 * Looks a control up by name and turns its state into the plain value that the XML export reads.
 * control() chooses the conversion by the control's concrete type, while the cells of a grid come
 * separately from gridRows().
 */
#include "common/xml/control_value_source.h"

#include "platform/controls/registry.h"
#include "platform/grid/grid.h"

namespace veltrano::xml {
namespace {

// The index is kept even when it points at no item: with three items, index -1 or 3 gives an empty
// text and that same index.
ControlValue chosen(ControlKind kind, const QStringList& items, int index) {
    ControlValue v{kind};
    v.index = index;
    if (index >= 0 && index < items.size()) v.text = items[index];
    return v;
}

}  // namespace

ControlValue ControlValueSource::control(const QString& name) const {
    const Control* c = kontrole_.find(name);
    // An unknown name gives a default ControlValue, not an error.
    if (!c) return {};
    // The branches are resolved at compile time for each control type, because members such as
    // checked() or lines() do not exist on all of them.
    return visitControl(*c, [](const auto& k) -> ControlValue {
        using T = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<T, EditControl>) {
            return {ControlKind::Edit, k.text()};
        } else if constexpr (std::is_same_v<T, AmountControl>) {
            return {ControlKind::Amount, k.text()};
        } else if constexpr (std::is_same_v<T, DateControl>) {
            return {ControlKind::Date, k.text()};
        } else if constexpr (std::is_same_v<T, ComboControl>) {
            // The text is taken from the control itself, not looked up by index as for a radio
            // group.
            ControlValue v{ControlKind::Combo, k.text()};
            v.index = k.itemIndex();
            return v;
        } else if constexpr (std::is_same_v<T, CheckBoxControl>) {
            ControlValue v{ControlKind::CheckBox};
            v.checked = k.checked();
            return v;
        } else if constexpr (std::is_same_v<T, RadioGroupControl>) {
            return chosen(ControlKind::RadioGroup, k.items(), k.itemIndex());
        } else if constexpr (std::is_same_v<T, MemoControl>) {
            QString text;
            // Every line ends with CR LF, the last one too; a memo without lines gives an empty
            // text.
            for (const QString& line : k.lines()) text += line + QStringLiteral("\r\n");
            return {ControlKind::Memo, text};
        } else if constexpr (std::is_same_v<T, GridControl>) {
            return {ControlKind::Grid};
        } else if constexpr (std::is_same_v<T, SpinEditControl>) {
            // A spin edit (a report's year) gives its number as text.
            return {ControlKind::SpinEdit, QString::number(k.value())};
        } else {
            // Other controls report only their kind.
            return {k.kind()};
        }
    });
}

QList<QStringList> ControlValueSource::gridRows(const QString& name) const {
    const auto* g = kontrole_.find<GridControl>(name);
    if (!g) return {};
    QList<QStringList> rows;
    // Rows and columns run from 0, so heading cells held in the grid are included. Two columns and
    // three rows give three lists of two texts; cell() takes the column first.
    for (int r = 0; r < g->grid().rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g->grid().colCount(); ++c) row << g->cell(c, r);
        rows << row;
    }
    return rows;
}

}  // namespace veltrano::xml
