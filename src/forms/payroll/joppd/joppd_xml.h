#pragma once

#include <QString>

#include "common/obrazac/opis_obrasca.h"

namespace veltrano::xml {
class ValueSource;
}

// The e-filing document of the payroll report.
namespace veltrano::joppd {

// The base name of the report's files: the submitter's firm name, or else
// surname and first name, then the mark, the kind and the report date, joined
// by "_" and made a file name (the date loses its dots).
QString NazivJoppd(const xml::ValueSource& v);

// The whole report from "Obrazac JOPPD-2015.xml": page A's fields, the
// submitter and the payer as a firm or a person, and one element P per line
// of the page-B table in table order (none: "<Primatelji />"), with a new
// document identifier. The name offered is NazivDokumenta of "Obrazac JOPPD"
// and NazivJoppd, without a year. Throws veltrano::Error when the template
// cannot be read or a cell is no amount or date.
XmlDatoteka XmlJoppd(const xml::ValueSource& v);

// The export of the report's window: the document and the schema it meets.
IzvozStranice IzvozJoppd();

}  // namespace veltrano::joppd
