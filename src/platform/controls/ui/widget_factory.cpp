#include "platform/controls/ui/widget_factory.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include "platform/controls/ui/control_widgets.h"

namespace veltrano {

QWidget* buildPage(ControlRegistry& registry, const FieldTable& table, QWidget* parent) {
    // Every control is checked before a widget exists, so a bad table builds nothing.
    std::vector<Control*> controls;
    controls.reserve(table.size());
    for (const FieldRow& row : table) controls.push_back(&registry.get(row.name, row.kind));

    auto* page = new QWidget(parent);
    auto* layout = new QGridLayout(page);
    int line = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const FieldRow& row = table[i];
        auto* label = new QLabel(row.label, page);
        QWidget* widget = createControlWidget(*controls[i], page);
        label->setBuddy(widget);
        const bool wide = row.kind == ControlKind::Grid || row.kind == ControlKind::Memo ||
                          row.kind == ControlKind::PageControl;
        if (wide) {
            layout->addWidget(label, line++, 0, 1, 2);
            layout->addWidget(widget, line++, 0, 1, 2);
        } else {
            layout->addWidget(label, line, 0);
            layout->addWidget(widget, line++, 1);
        }
    }
    layout->setRowStretch(line, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

}  // namespace veltrano
