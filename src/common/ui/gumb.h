#pragma once

#include <QPushButton>
#include <QString>

#include "platform/controls/ui/control_widgets.h"

namespace veltrano {

// A push button with the object name the windows and their tests find it by.
inline QPushButton* gumb(const QString& ime, const QString& tekst, QWidget* roditelj) {
    auto* b = new QPushButton(tekst, roditelj);
    b->setObjectName(ime);
    return b;
}

// The control's widget as the Qt class the window lays out.
template <class W>
W* widgetKontrole(Control& kontrola, QWidget* roditelj) {
    return qobject_cast<W*>(createControlWidget(kontrola, roditelj));
}

}  // namespace veltrano
