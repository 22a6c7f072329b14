#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace veltrano::report {
class Report;
}

// The printed income-tax return of 2024: the report `rp_obrazac` of the nine
// pages of the official form, its labels filled from the grids before every
// print and each table of the form fed by a just-in-time pipeline over one grid.
namespace veltrano::doh {

class Dohodak2024;

// A table of the print: the pipeline `pl_sg_<n>` of grid `sg_<n>` that feeds
// the sub-report `sr_sg_<n>` (`pl_sg_18_1` feeds `sr_sg_18_1`).
struct PipelineDoh {
    QString ime;  // "sg_7", "sg_18_1"
    int grid;     // the grid it reads
    int prvi;     // the first row it prints
    int zapisa;   // the records; -1: computed before each print
    // Field n prints column stupci[n]; -1: a field with its own rule or none.
    std::vector<int> stupci;
    std::vector<int> datumi;  // grid columns printed as dates "dd.mm.yyyy."
    bool ukupno = false;      // a row whose column 0 holds "UKUPNO" prints as a total
};
const std::vector<PipelineDoh>& pipelineiDoh();
const PipelineDoh* pipelineDoh(const QString& ime);

// The report read from the print layout "doh_2024.txt", its pipelines and the
// total lines attached and its before-print hook set to rp_obrazacBeforePrint.
// Throws veltrano::Error when the layout is missing or damaged.
std::unique_ptr<report::Report> rp_obrazac(const Dohodak2024& motor);

// Before every print: the labels, the pipelines' ranges and two-sided
// printing as the settings say.
void rp_obrazacBeforePrint(report::Report& r, const Dohodak2024& motor);

// The dependants printed: the consecutive rows of sg_4 from row 3 whose name
// is filled, at least seven.
int brojUzdrzavanih(const Dohodak2024& motor);

// A field of a record (a grid row): the cell as the grid shows it, a date as
// "dd.mm.yyyy.", the joined texts of the table; a field the table does not
// know prints nothing.
QString pl_sgGetFieldValue(const Dohodak2024& motor, const PipelineDoh& p, int zapis,
                           const QString& polje);

// The document name put on the clipboard by the PDF print: "Obrazac DOH",
// surname "_" first name and the year, with ".pdf".
QString NazivPdfDoh(const Dohodak2024& motor);

}  // namespace veltrano::doh
