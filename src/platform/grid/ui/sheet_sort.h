#pragma once

#include <functional>

namespace veltrano {

class SheetView;

// A sheet whose titles stand in several merged rows sorts by a click on a
// cell of one title row, as a grid sorts by a click on its header: `sort`
// gets the clicked column (a form that shows a wait window meanwhile); none
// sorts the sheet's grid by sortByClick. Clicks on other rows do nothing.
void sortOnTitleRowClick(SheetView* view, int row, std::function<void(int col)> sort = {});

}  // namespace veltrano
