#pragma once

class QBoxLayout;
class QWidget;

namespace veltrano {

class SheetView;

namespace erv {

class ObrazacErv;

// The manual-entry bar of the records page and the month record's cell
// choice and context menu.
void PostaviRucniUnos(ObrazacErv& m, QBoxLayout* traka, SheetView* tablica, QWidget* prozor);
// The automatic fill's scope and "&Popuni" on the settings page.
void PostaviPopunjavanje(ObrazacErv& m, QBoxLayout* traka, QWidget* stranica);

}  // namespace erv
}  // namespace veltrano
