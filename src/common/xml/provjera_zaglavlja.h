#pragma once

#include <QByteArray>
#include <vector>

#include "common/xml/xml_shema.h"

// A document whose own schema the program does not have is still checked
// before it is written: the taxpayer, address, period and office in its
// header (Zaglavlje) use the tax administration's basic types, which every
// form's schema shares (an OIB of 11 digits, names and places of 2 to 128
// characters, a house number of at most 10, a municipality code of 3 digits,
// an office of 4, an activity code of 4, dates of the period as dates).
// A document in a namespace other than the tax administration's (a form
// whose layout is the program's own) has no such header to check.
namespace veltrano::xml {

// The header's faults, as schema validation reports them (element, path from
// the root, line and kind), so that each names the field that fills it. A
// document that is no well-formed XML is one fault.
std::vector<NalazSheme> provjeriZaglavlje(const QByteArray& dokument);

}  // namespace veltrano::xml
