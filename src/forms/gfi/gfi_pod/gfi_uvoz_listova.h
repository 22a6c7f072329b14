#pragma once

#include "forms/gfi/gfi_pod/gfi_zapis.h"

namespace veltrano {
class GfiUvoz;
}

// Older documents in the financial-statements window: the import engine
// reads them into its working grids, and these copy the grids into the six
// sheets of the window's own layout.
namespace veltrano::gfi {

// Copies the working grids into the sheets, in the layout of the general
// data's sheet, and recomputes the sums in their order: the balance sheet,
// the P&L's previous and current year, the additional data and the two cash
// flows. Of these the window has the P&L's so far; the others follow when
// their sheets get their sums.
void RadniGfi_u_KorisnickiGfi(GfiPod& gfi, GfiUvoz& uvoz);

// Reads a document of an older layout ("v.10s", "v.10z", "v.11z", "v.16z",
// "v.17z") or the agency's workbook ("XLS") into the engine and returns the
// copy into the sheets. Throws veltrano::Error with the engine's message when
// the engine refuses it (the sheets are then untouched); the messages of a
// read that went on (a sheet of the workbook missing) stay in the engine's
// list for the window to show.
UpisStarijegOblika citajKrozUvoz(GfiUvoz& uvoz, const QString& put, const QString& oblik);

}  // namespace veltrano::gfi
