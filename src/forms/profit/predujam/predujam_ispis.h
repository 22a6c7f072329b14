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

// The printed register: per payer and year, every advance and then the
// totals per recipient, on landscape pages.
namespace veltrano::predujam {

std::unique_ptr<report::Report> IzvjestajEvidencije();
// The report's field of a row: "p0" to "p8" (or "u0" to "u8" of the totals,
// any case) give columns 0 to 8, the date followed by "."; the empty text
// for any other name or a row outside the table.
QString PoljeEvidencije(const Grid& tablica, int red, const QString& polje);
// The title with the year, the payer's labels, the advances and their
// totals per recipient from the window's fields and tables.
void PripremiEvidenciju(report::Report& r, const ControlRegistry& k);
QString NazivPdfEvidencije(const ControlRegistry& k);

}  // namespace veltrano::predujam
