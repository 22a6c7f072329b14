#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace veltrano {

// How a window hands a workbook it exported to the desktop's spreadsheet
// program; tests install their own. Returns false when nothing could open it.
// An empty function brings the desktop's handler back.
using OtvaranjeRadneKnjige = std::function<bool(const QString& put)>;
void postaviOtvaranjeRadneKnjige(OtvaranjeRadneKnjige otvaranje);

// Opens the written workbook; when nothing opens it, says where it was saved.
void otvoriRadnuKnjigu(const QString& put, QWidget* roditelj);

}  // namespace veltrano
