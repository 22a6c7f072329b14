#pragma once

#include <QString>
#include <functional>

#include "common/okvir_dokument.h"

// A page's own button that asks for a file to read (a previous return to
// carry over from) shows the forms' open dialog through this: the view layer
// installs the dialog, tests their answer.
namespace veltrano {

using IzborDatoteke = std::function<QString(const DatotecniDijalog& dijalog)>;
void postaviIzborDatoteke(IzborDatoteke izbor);
// The chosen path; empty when cancelled or when no dialog is installed.
QString izaberiDatoteku(const DatotecniDijalog& dijalog);

}  // namespace veltrano
