#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace veltrano {
class ControlRegistry;
namespace report {
class Report;
}
}  // namespace veltrano

// The printed INO-DOH report: `rp_obrazac` read from its layout "inodoh.txt",
// the receipts fed through a print file of 22 fields per recipient row, the
// documents and the notes through pipelines over their lists.
namespace veltrano::inodoh {

// Throws veltrano::Error when the layout is missing or damaged.
std::unique_ptr<report::Report> rp_obrazac();

// The print file's rows: one per recipient row of the receipts grid, empty
// cells included: number, name, OIB, residence code " - " state, tax number,
// accounts, then the receipt row's columns 1 to 16 as printed.
QList<QStringList> RedciIspisa(const ControlRegistry& kontrole);

// Before every print: the labels from the basic data, the print file written
// into the report's own temporary folder (which the print's end empties)
// and read by `sr_1`, the two lists' records, the footnotes.
void rp_obrazacBeforePrint(report::Report& r, const ControlRegistry& kontrole);

// The PDF's suggested name: "INODOH_", the surname "_" first name of a
// person or the firm's name, "_" and the period's year, file-safe, ".pdf".
QString NazivPdf(const ControlRegistry& kontrole);

}  // namespace veltrano::inodoh
