#pragma once

#include <QString>
#include <functional>

#include "common/okvir_dokument.h"

// An open dialog that a form's engine asks for (a button that reads a file
// into the page). The view layer shows it; tests answer it.
namespace veltrano {

// The chosen path; empty when cancelled.
using IzborDatoteke = std::function<QString(const DatotecniDijalog& dijalog)>;
void postaviIzborDatoteke(IzborDatoteke izbor);
// Without a view the dialog is cancelled.
QString odaberiDatoteku(const DatotecniDijalog& dijalog);

}  // namespace veltrano
