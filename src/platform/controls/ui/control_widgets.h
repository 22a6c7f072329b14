#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace veltrano {

class Control;

// Creates the widget of a control and binds the two both ways: what the user
// types or picks goes to the control and runs its handlers; every change of
// the control shows in the widget, without echoing back. The widget's object
// name is the control's name. A page control gives a tab widget whose pages
// are empty widgets with a vertical layout, for the form to fill; a panel
// control gives a group box with a vertical layout, likewise.
QWidget* createControlWidget(Control& control, QWidget* parent = nullptr);

// The mouse wheel over the widget (a combo, a spin box) scrolls the page
// unless the widget has the focus, so that scrolling a form changes no field.
void wheelOnlyWhenFocused(QWidget* widget);

// Receives the message of a handler that failed while the user typed; by
// default a message box shows it.
using ControlErrorReporter = std::function<void(const QString& message, QWidget* widget)>;
void setControlErrorReporter(ControlErrorReporter reporter);

}  // namespace veltrano
