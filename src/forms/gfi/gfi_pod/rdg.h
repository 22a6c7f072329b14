#pragma once

#include <span>

#include "platform/grid/sheet.h"

// The profit and loss sheet "RDG" (grid sg_rdg): AOP 128 to 229 for the
// previous year (column 6) and the current year (column 7).
namespace veltrano::gfi {

namespace rdg {
constexpr int Redaka = 109, Stupaca = 8, FiksnihStupaca = 5, FiksnihRedaka = 2, Tag = 18;
constexpr int Biljeska = 5, Prethodna = 6, Tekuca = 7;
}  // namespace rdg

// One line of the sheet: its row, numbering ("I.", "1.", "a)"; empty for a
// section header), AOP code (0 for a header) and its label in the three
// languages.
struct RedRdg {
    int red;
    const char16_t* oznaka;
    int aop;
    const char16_t* hr;
    const char16_t* en;
    const char16_t* de;
};
std::span<const RedRdg> redoviRdg();
bool jeZbrojniRedRdg(int red);
bool jeZaglavljeRdg(int red);

// Widths, numbering, AOP codes, spans and the drawing and editing rules.
void rdg_popuni(SheetGrid& sg_rdg);
// Row 0's titles and every line's label in the language (the combo's index).
void rdg_popuni_jezikom(SheetGrid& sg_rdg, int jezik);
void rdg_popuni_hrvatski(SheetGrid& sg_rdg);
void rdg_popuni_engleski(SheetGrid& sg_rdg);
void rdg_popuni_njemacki(SheetGrid& sg_rdg);

// The subtotals and totals of one year column. Every cell is read before
// anything is written: a cell that is not a number throws veltrano::Error
// and leaves every sum as it was.
void IzracunStupcaRdg(SheetGrid& sg_rdg, int stupac);
inline void Izracun_4(SheetGrid& sg_rdg) {
    IzracunStupcaRdg(sg_rdg, rdg::Prethodna);
}
inline void Izracun_5(SheetGrid& sg_rdg) {
    IzracunStupcaRdg(sg_rdg, rdg::Tekuca);
}
// Discontinued and total operations (rows 64, 68, 69, 71 to 77) of both
// year columns; both columns are read before either is written.
void IzracunMSFI(SheetGrid& sg_rdg);
// After the user changed a cell: the sums of its column, and the
// discontinued and total operations when a line they use changed.
void sg_rdgCellValidate(SheetGrid& sg_rdg, int stupac, int red);

}  // namespace veltrano::gfi
