#pragma once

class QWidget;

namespace veltrano {

class ListBoxControl;

// A list bound to the control that draws its items itself: each text at the
// item's left edge, bold where the control says. A click on an item tells
// the control; the item under the mouse shows its text as a hint for the
// control's hint time, and moving to another item shows that one's at once.
QWidget* createListBoxWidget(ListBoxControl& control, QWidget* parent = nullptr);

}  // namespace veltrano
