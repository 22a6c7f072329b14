#pragma once

#include <span>

#include "forms/gfi/gfi_pod/izvjestaj.h"

// The balance sheet "POD-BIL" (grid sg_bil): assets AOP 001 to 066 in rows
// 3 to 68, liabilities AOP 067 to 127 in rows 70 to 130, for the previous
// year (column 5) and the current year (column 6).
namespace veltrano::gfi {

namespace bil {
constexpr int Redaka = 131, Stupaca = 7, FiksnihStupaca = 4, FiksnihRedaka = 2, Tag = 18;
constexpr int Biljeska = 4, Prethodna = 5, Tekuca = 6;
constexpr int UkupnoAktiva = 67, UkupnoPasiva = 129;
constexpr StupciIzvjestaja Stupci{2, true};
}  // namespace bil

std::span<const RedIzvjestaja> redoviBil();
// The section sums and the totals, in the order they are computed.
std::span<const Zbroj> sekcijeBil();
std::span<const Zbroj> ukupnoBil();
bool jeZbrojniRedBil(int red);

// Widths, numbering, AOP codes, spans and the drawing and editing rules.
void bil_popuni(SheetGrid& sg_bil);
// Row 0's titles, the side titles and every line's label in the language.
void bil_popuni_jezikom(SheetGrid& sg_bil, int jezik);
void bil_popuni_hrvatski(SheetGrid& sg_bil);
void bil_popuni_engleski(SheetGrid& sg_bil);
void bil_popuni_njemacki(SheetGrid& sg_bil);

// Every section sum and then the five totals of one year column. The
// column is read before anything is written: a cell that is not a number
// throws veltrano::Error and leaves every sum as it was.
void IzracunStupcaBil(SheetGrid& sg_bil, int stupac);
// Column 5, then column 6; both are read before either is written.
void Zbrojevi_bil(SheetGrid& sg_bil);
// After the user changed a cell: in a year column the section that holds
// the row, then the totals of that column; other columns change nothing.
void sg_bilCellValidate(SheetGrid& sg_bil, int stupac, int red);

// The balance check of a year column: total assets equal total liabilities.
bool bilancaUskladena(const SheetGrid& sg_bil, int stupac);

}  // namespace veltrano::gfi
