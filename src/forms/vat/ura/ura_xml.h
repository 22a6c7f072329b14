#pragma once

#include <QString>

#include "common/obrazac/opis_obrasca.h"

// The book of received invoices as its e-filing document and as printed.
namespace veltrano::ura {

// The document from "Obrazac URA_2023.xml": the period, the taxpayer by OIB
// or VAT number, the compiler and the other entity, one `R` per invoice row
// and the totals `Ukupno`, the `Racuni` text also for the clipboard. Every
// invoice's date and amounts are checked first: a cell that is no date or no
// number throws veltrano::Error naming each such invoice and column, and
// nothing is made. The name offered is NazivDokumenta of "Obrazac URA" with
// the year and month.
XmlDatoteka IzradiXmlUra(const xml::ValueSource& v);
// The export of the book, against the schema ObrazacURA v2-0.
IzvozStranice IzvozUra();

// The printed book "rp_obrazac" (landscape, the official U-RA columns) with
// its fill, and the PDF name "Obrazac URA-..." put on the clipboard.
IspisStranice IspisUra();
// The PDF name: NazivDokumenta of "Obrazac URA-", the taxpayer and the year
// "_" month of the period, with ".pdf".
QString NazivPdfUra(const ControlRegistry& kontrole);

}  // namespace veltrano::ura
