#pragma once

#include <memory>

#include "common/obrazac/opis_obrasca.h"

namespace veltrano {
class ControlRegistry;
class GridControl;
namespace report {
class Pipeline;
class Report;
}  // namespace report
}  // namespace veltrano

// The printed reports of pages 2 to 4 of the VAT window of 2010 to 2013:
// IPP, IPP-SD and ID, one report with a sub-report per form, of which the
// print shows only the active page's.
namespace veltrano::vat {

// The layout of the three reports.
QString RasporedIzvjesca2010();

// Fills the report for page 2, 3 or 4: the page's numbered fields into the
// labels of the same numbers, its composite labels, its sub-reports shown.
void IspisIzvjesca2010(int stranica, report::Report& report, const ControlRegistry& kontrole);
void IspisIpp(report::Report& report, const ControlRegistry& kontrole);
void IspisIppSd(report::Report& report, const ControlRegistry& kontrole);
void IspisId(report::Report& report, const ControlRegistry& kontrole);

// The municipality table as the ID print reads it, one record a row from the
// first data row to the totals row: "F_01" the row's number and ".", "F_02"
// to "F_08" the columns 1 to 7 as the table shows them. The table is read
// when the pipeline is made.
std::shared_ptr<report::Pipeline> RedciTabliceId(const GridControl& tablica);

// The page's print: that layout and fill, and the page's document name as
// the PDF name.
IspisStranice IspisStranice2010(int stranica, const OpisDokumenta& dokument);

}  // namespace veltrano::vat
