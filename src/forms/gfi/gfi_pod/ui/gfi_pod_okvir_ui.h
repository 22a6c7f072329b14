#pragma once

#include <QString>
#include <functional>

namespace veltrano {

// How the GFI-POD window hands the exported workbook to the desktop's
// spreadsheet program; tests install their own. Returns false when nothing
// could open it. An empty function brings the desktop's handler back.
using OtvaranjeRadneKnjige = std::function<bool(const QString& put)>;
void postaviOtvaranjeRadneKnjige(OtvaranjeRadneKnjige otvaranje);

}  // namespace veltrano
