#pragma once

#include <QString>

#include "common/obrazac/opis_obrasca.h"

namespace veltrano::xml {
class ValueSource;
}

// The e-filing document of the INO-DOH report, from the template "Obrazac
// INODOH17.xml": the filer, one "Stavka" per numbered recipient row with its
// receipt, the attached documents and the notes.
namespace veltrano::inodoh {

// The document and its proposed name. Throws veltrano::Error naming the cell
// when an amount cell holds no number; nothing is written then.
XmlDatoteka XmlIzradi(const xml::ValueSource& izvor);

// The export of the window's page: no schema is at hand for this report.
IzvozStranice izvozInodoh();

}  // namespace veltrano::inodoh
