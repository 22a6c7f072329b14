#pragma once

namespace veltrano {

class Grid;
class GridControl;

namespace komp {

// A table's header row, its only fixed row, over one empty data row.
void ZaglavljeTablice(GridControl& tablica, const char16_t* const* naslovi, int stupaca);
// Removes a data row, or clears it when it is the table's only one.
void UkloniRedTablice(Grid& tablica, int red);

}  // namespace komp
}  // namespace veltrano
