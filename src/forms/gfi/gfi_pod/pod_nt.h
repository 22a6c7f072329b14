#pragma once

#include <QString>
#include <span>

#include "forms/gfi/gfi_pod/izvjestaj.h"

// The cash-flow statements by the indirect method "POD-NTI" (grid
// sg_pod_nti, AOP 001 to 050) and by the direct method "POD-NTD" (grid
// sg_pod_ntd, AOP 001 to 044): previous year in column 5, current year in
// column 6; Croatian labels in every language.
namespace veltrano::gfi {

namespace nt {
constexpr int Stupaca = 7, FiksnihStupaca = 4, FiksnihRedaka = 2, Tag = 16;
constexpr int Biljeska = 4, Prethodna = 5, Tekuca = 6;
constexpr StupciIzvjestaja Stupci{2, true};
}  // namespace nt
namespace nti {
constexpr int Redaka = 55;
// The cash at the beginning and at the end of the period.
constexpr int Pocetak = 53, Kraj = 54;
}  // namespace nti
namespace ntd {
constexpr int Redaka = 49;
constexpr int Pocetak = 47, Kraj = 48;
}  // namespace ntd

std::span<const RedIzvjestaja> redoviNti();
std::span<const RedIzvjestaja> redoviNtd();
bool jeZbrojniRedNti(int red);
bool jeZbrojniRedNtd(int red);

// Layouts: widths, numbering, AOP codes, spans and the drawing and editing
// rules. Labels: row 0's titles and the Croatian label of every line.
void pod_nti_napuni(SheetGrid& sg_pod_nti);
void pod_nti_napuni_hrv(SheetGrid& sg_pod_nti);
void pod_ntd_napuni(SheetGrid& sg_pod_ntd);
void pod_ntd_hrvatski(SheetGrid& sg_pod_ntd);

// The sign a POD-NTI line allows: a warning when the amount typed into a
// year column breaks it, else an empty text. The amount stays and counts.
QString upozorenjeNti(const SheetGrid& sg_pod_nti, int stupac, int red);

// Every sum of one year column: the section sums, then the lines that add
// the sections. Every cell they read is read before anything is written: a
// cell that is not a number throws veltrano::Error and changes no sum.
void IzracunStupcaNti(SheetGrid& sg_pod_nti, int stupac);
void IzracunStupcaNtd(SheetGrid& sg_pod_ntd, int stupac);
// After the user changed a cell of a year column: the section that holds
// the row, then the adding lines of that column; after a previous-year edit
// the current year's opening cash takes the previous year's closing cash
// (the current year's sums wait for its next edit).
void sg_pod_ntiCellValidate(SheetGrid& sg_pod_nti, int stupac, int red);
void sg_pod_ntdCellValidate(SheetGrid& sg_pod_ntd, int stupac, int red);
// Column 5, the opening cash carried over, then column 6.
void Zbrojevi_nti(SheetGrid& sg_pod_nti);
void Zbrojevi_ntd(SheetGrid& sg_pod_ntd);

// The option cb_nti "POD-NTI": while it is on, lines of the profit and loss
// account and of the balance sheet are copied into the current year of
// POD-NTI as the user types them, and POD-NTI's current year is summed.
enum class IzvorNti { Rdg, Bil };
// Which amount of the source line: its current year, its previous year, or
// the current year less the previous year.
enum class IznosNti { Tekuca, Prethodna, Promjena };
struct PrijenosNti {
    IzvorNti izvor;
    int red;  // the line of the source sheet
    IznosNti iznos;
    int predznak;  // +1 or -1
    int redNti;    // the line of POD-NTI, current year
};
// The one table of what is copied.
std::span<const PrijenosNti> prijenosiNti();
// Reads every cell the copy of the source's lines reads, POD-NTI's current
// year included; throws veltrano::Error on a cell that is not a number.
void provjeriPrijenosNti(const SheetGrid& sg_rdg, const SheetGrid& sg_bil,
                         const SheetGrid& sg_pod_nti, IzvorNti izvor);
// Copies the source's lines and sums POD-NTI's current year; nothing is
// written when a cell it reads is not a number.
void prijenosNti(const SheetGrid& sg_rdg, const SheetGrid& sg_bil, SheetGrid& sg_pod_nti,
                 IzvorNti izvor);

}  // namespace veltrano::gfi
