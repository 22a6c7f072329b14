#pragma once

#include <QString>
#include <memory>

namespace veltrano {
class ControlRegistry;
namespace report {
class Report;
}
}  // namespace veltrano

// The printed forms of the VAT return window: the report rpPDV with the
// sub-reports of the pages, and what each page copies into its labels.
namespace veltrano::vat {

struct StranicaPdv;

// The report of the window with the two pages of the VAT return 2023
// (sr_pdv_15_1, sr_pdv_15_2), both hidden, read from the print layout
// "ispis/pdv_2023.txt". Throws veltrano::Error when the layout is damaged.
std::unique_ptr<report::Report> IzvjestajPdv();

// Fields prefix + 1 to prefix + count into the labels of the same numbers:
// an edit's text trimmed, an amount's displayed text, a date's text, a check
// box's state into the report check box; a field or label that does not
// exist is passed over.
void PoljaUIzvjestaj(report::Report& report, const ControlRegistry& kontrole,
                     const QString& prefiksPolja, const QString& prefiksOznake, int broj);

// "Name / place / street number" with an empty place's slashes dropped.
QString RedakObveznika(const QString& ime, const QString& mjesto, const QString& ulica,
                       const QString& broj);

// The print preparation of page 10: fills the labels of the two pages and
// shows them. Returns the taxpayer line, which the window puts on the clipboard.
QString Ispis_pdv_15(report::Report& report, const ControlRegistry& kontrole);

// The suggested document name of a page: its title, the taxpayer (company
// name, else first name, a blank and surname) and the period's year, then
// "_" and the month; today's when the period is empty.
QString NazivDokumentaPdv(const StranicaPdv& stranica, const ControlRegistry& kontrole);

}  // namespace veltrano::vat
