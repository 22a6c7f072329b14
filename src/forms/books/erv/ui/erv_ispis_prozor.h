#pragma once

class QHBoxLayout;

namespace veltrano {

class SheetView;
class Tfr_erv;

namespace erv {
class IspisErv;
}

// The totals and printouts of the records window, added to a page as the
// window builds it: "Ispiši" on the workers, records and totals pages, the
// totals page's "Zbroji kolone" and "Potpis (ispis):", and the workers' and
// totals tables' context menus. The printouts open in the preview.
void AlatiIspisa(Tfr_erv& prozor, int stranica, QHBoxLayout& alati, SheetView& tablica);
// The window's printouts, made with its first tool bar.
erv::IspisErv& IspisProzora(Tfr_erv& prozor);

}  // namespace veltrano
