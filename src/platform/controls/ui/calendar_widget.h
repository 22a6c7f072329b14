#pragma once

class QWidget;

namespace veltrano {

class MonthCalendarControl;

// A month calendar bound to the control: a click picks a day, Shift and a
// click extends the run from the first chosen day; the run is highlighted,
// and paging to another month tells the control.
QWidget* createCalendarWidget(MonthCalendarControl& control, QWidget* parent = nullptr);

}  // namespace veltrano
