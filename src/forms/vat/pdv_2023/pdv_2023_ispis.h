#pragma once

#include <QString>
#include <memory>

#include "forms/vat/pdv_ispis.h"

// The printed VAT return 2023: its two report pages and what it copies into
// their labels.
namespace veltrano::vat {

// The report of the window with the two pages of the VAT return 2023
// (sr_pdv_15_1, sr_pdv_15_2), both hidden, read from the print layout
// "ispis/pdv_2023.txt". Throws veltrano::Error when the layout is damaged.
std::unique_ptr<report::Report> IzvjestajPdv();

// The print preparation of page 10: fills the labels of the two pages and
// shows them. Returns the taxpayer line.
QString Ispis_pdv_15(report::Report& report, const ControlRegistry& kontrole);

}  // namespace veltrano::vat
