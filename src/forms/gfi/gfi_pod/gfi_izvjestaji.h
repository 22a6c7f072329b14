#pragma once

#include <QString>
#include <map>
#include <memory>

// The reports of the GFI-POD window: the general-data form and the five
// statements read from their print layouts, filled before they print in the
// window's language, the statements' lines fed through a print file in the
// report's private temporary folder.
namespace veltrano {
class Grid;
class SheetGrid;
namespace report {
class Report;
}
}  // namespace veltrano

namespace veltrano::gfi {

class GfiPod;

// The report a page prints: 0 the general data, 1 to 5 the statement of that
// sheet number; the pages after the direct cash flow print the balance sheet.
int listIspisa(int stranica);
// The report's name ("rp_referentna", "rp_bil", ...), by listIspisa's number.
QString imeIzvjestaja(int list);

// The report read from its print layout. Throws veltrano::Error when the
// layout is missing or damaged.
std::unique_ptr<report::Report> izvjestajGfi(int list);

// The statement's print file through the report's private temporary folder:
// the sheet's printed rows and columns, Tab-separated. Returns its path.
QString SpremiGrid(report::Report& r, const SheetGrid& list, int brojLista);

// The dates a statement prints (rows 2, 3 and 54) read before anything
// prints; one that is no date throws veltrano::Error naming its row.
void provjeriDatumeIspisa(const Grid& sg_referentna);

// Fills a report before it prints. The general data: its labels. A
// statement: the footer of the language, the labels, the print file opened
// by the pipeline and each line laid out from its own fields.
void rp_referentnaBeforePrint(report::Report& r, const Grid& sg_referentna);
void Ispis_00(report::Report& r, int list, int jezik, GfiPod& gfi);

// The document name on the clipboard: "Obrazac GFI-POD", the taxpayer (row
// 15) and the year of the period's end (row 3, which must be a date).
QString nazivPdfGfi(const Grid& sg_referentna);

// The window's reports, one per sheet, made on first use, each filled from
// the sheets and the chosen language at the moment it prints.
class IspisGfi {
public:
    explicit IspisGfi(GfiPod& gfi);
    ~IspisGfi();

    // The report of the page with its fill hooked in.
    report::Report& izvjestaj(int stranica);

private:
    GfiPod& gfi_;
    std::map<int, std::unique_ptr<report::Report>> izvjestaji_;
};

}  // namespace veltrano::gfi
