#pragma once

#include <QString>
#include <memory>

namespace veltrano {
class ControlRegistry;
class Grid;
namespace report {
class Report;
}
}  // namespace veltrano

// The printed payroll report "rp_joppd_1": page A on two portrait pages
// (`sr_str_A_1`, `sr_str_A_2`) and page B on as many landscape pages as its
// lines need (`sr_str_B`, one printed line a row of `sg_j_1`), laid out in
// data/ispis/joppd.txt.
namespace veltrano::joppd {

std::unique_ptr<report::Report> IzvjestajJoppd();

// Page A's labels: `r_jpd_1_n` takes `jpd_1_n` (an amount as "1.234,56",
// empty for 0,00), then the two addresses as street, house number, ", "
// and place, and the compiler's first name and surname.
void IspisOznakePuni(report::Report& r, const ControlRegistry& k);
// Page B's header (points I. to III.) and its records, rows 1 to the last of
// `sg_j_1` (an empty report prints one empty line).
void IspisStranicaB(report::Report& r, const ControlRegistry& k);
// Both, before every print.
void PripremiIspisJoppd(report::Report& r, const ControlRegistry& k);

// A field of the pipeline `pl_joppd_1` for a record (a row of the page-B
// table): "P0" to "P37", letters in any case, give that column's text; any
// other name gives nothing.
QString pl_joppd_1GetFieldValue(const Grid& g, int zapis, const QString& polje);

}  // namespace veltrano::joppd
