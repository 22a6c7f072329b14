#include "platform/controls/ui/widget_factory.h"

#include <QGridLayout>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "platform/controls/ui/control_widgets.h"

namespace veltrano {

QWidget* buildPage(ControlRegistry& registry, const FieldTable& table, QWidget* parent,
                   const QStringList& headings) {
    // Every control is checked before a widget exists, so a bad table builds nothing.
    std::vector<Control*> controls;
    controls.reserve(table.size());
    for (const FieldRow& row : table)
        controls.push_back(row.name.isEmpty() ? nullptr : &registry.get(row.name, row.kind));

    auto* page = new QWidget(parent);
    auto* layout = new QGridLayout(page);
    int line = -1;
    int col = 0;
    for (int i = 0; i < headings.size(); ++i) {
        auto* heading = new QLabel(headings[i], page);
        heading->setAlignment(Qt::AlignCenter);
        heading->setWordWrap(true);
        layout->addWidget(heading, 0, i + 1);
        line = 0;
    }
    // Amounts keep their width and long line texts take the rest; text fields
    // take the rest where a page has them.
    bool textFields = false;
    for (size_t i = 0; i < table.size(); ++i) {
        const FieldRow& row = table[i];
        const bool wide = row.kind == ControlKind::Grid || row.kind == ControlKind::Memo ||
                          row.kind == ControlKind::PageControl;
        QLabel* label = nullptr;
        if (!row.label.isEmpty() || line < 0 || wide) {
            ++line;
            col = 1;
            if (!row.label.isEmpty()) {
                label = new QLabel(row.label, page);
                label->setWordWrap(true);
                layout->addWidget(label, line, 0, 1, wide ? 2 : 1);
            }
        }
        if (!controls[i]) {
            ++col;
            continue;
        }
        textFields = textFields || row.kind == ControlKind::Edit ||
                     row.kind == ControlKind::Combo || row.kind == ControlKind::Date;
        QWidget* widget = createControlWidget(*controls[i], page);
        if (label) {
            label->setBuddy(widget);
            label->setVisible(controls[i]->visible());
        }
        if (row.column > 0) col = row.column;
        if (wide) {
            if (label) ++line;
            layout->addWidget(widget, line, 0, 1, -1);
        } else {
            layout->addWidget(widget, line, col++);
        }
    }
    layout->setRowStretch(line + 1, 1);
    layout->setColumnStretch(0, textFields ? 0 : 1);
    layout->setColumnStretch(1, textFields ? 1 : 0);
    return page;
}

}  // namespace veltrano
