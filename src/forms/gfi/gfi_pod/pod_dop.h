#pragma once

#include <span>

#include "forms/gfi/gfi_pod/izvjestaj.h"

// The additional data "POD-DOP" (grid sg_pod_dop): AOP 230 to 299 for the
// previous year (column 3) and the current year (column 4); Croatian only.
namespace veltrano::gfi {

namespace dop {
constexpr int Redaka = 83, Stupaca = 5, FiksnihStupaca = 3, FiksnihRedaka = 2, Tag = 16;
constexpr int Prethodna = 3, Tekuca = 4;
// Gross investments in long-term assets: the sum of rows 73 to 76.
constexpr int Investicije = 72;
constexpr StupciIzvjestaja Stupci{1, false};
}  // namespace dop

std::span<const RedIzvjestaja> redoviDop();
bool jeZaglavljeDop(int red);

// Widths, numbering, AOP codes, spans, the Croatian labels and the drawing
// and editing rules.
void pod_dop_napuni(SheetGrid& sg_pod_dop);
// After the user changed a cell: row 72 of its column when one of rows 73
// to 76 changed; nothing else. A bad cell of the column throws
// veltrano::Error before anything is written.
void sg_pod_dopCellValidate(SheetGrid& sg_pod_dop, int stupac, int red);
// Row 72 of column 3 and then of column 4; both columns are read first.
void Zbrojevi_dop(SheetGrid& sg_pod_dop);

}  // namespace veltrano::gfi
