#pragma once

class QWidget;

namespace veltrano {

class PageButtonsControl;

// A row of checkable buttons bound to the control, named as its buttons:
// the pressed one shows pressed, each caption in the control's colour and
// weight, disabled buttons greyed. A click presses the button through the
// control.
QWidget* createPageButtonsWidget(PageButtonsControl& control, QWidget* parent = nullptr);

}  // namespace veltrano
