#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "common/obrazac/opis_obrasca.h"
#include "forms/income/doh_2016/doh_2016.h"

namespace veltrano {
class Control;
class ControlRegistry;
namespace report {
class Report;
}
}  // namespace veltrano

// The printed return: one report of eleven sheets, the nine of the return
// DOH and those of EPOM and DPOM. Before a print the window's fields are
// copied into the labels of the same family and number, the marks and the
// composed lines of sheets 1 and 3 are set, and only the sheets asked for
// are shown.
namespace veltrano::doh2016 {

// The sheets: 1 to 9 the return's, then EPOM and DPOM.
inline constexpr int kListEpom = 10;
inline constexpr int kListDpom = 11;
// The sub-report of a sheet ("rp_doh_03", "rpepom").
QString podizvjestajLista(int list);
// The sheets a kind prints: the nine of the return, or its one sheet.
std::vector<int> listoviVrste(Vrsta vrsta);
// What "Ispis tekuće stranice" prints: the sheets that show the page's
// fields; none for the allowance calculator.
std::vector<int> listoviStranice(int stranica);

// A field as its label shows it: a text as typed; an amount empty at zero,
// otherwise with thousands separators and its decimals (the average rate
// with all it has); a date "dd.mm.yyyy."; other kinds are not printed.
std::optional<QString> tekstLabele(const Control& polje);
// Every field of the return's families and the two sheets into the label of
// the same number, where both exist.
void prepisiLabele(report::Report& r, const ControlRegistry& k);
// The marks of sheet 1 and its composed lines (name, dependants, periods),
// the pensioner's period, and 4.2.3 shown as "0,00".
void sastaviLabele(report::Report& r, const ControlRegistry& k);
// The report ready to print the sheets: every sheet hidden but those, the
// labels copied and composed.
void pripremiListove(report::Report& r, const ControlRegistry& k, const std::vector<int>& listovi);

// The layout as the program ships it.
std::unique_ptr<report::Report> izvjestajDoh2016();
// The PDF name: the document's name as Save as proposes it.
QString nazivPdf(const ControlRegistry& k, Vrsta vrsta);
// Preview and PDF of a page: the sheets of its kind.
IspisStranice ispisStranice(int stranica);

}  // namespace veltrano::doh2016
