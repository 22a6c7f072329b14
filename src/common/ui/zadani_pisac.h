#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace veltrano {

namespace report {
class Report;
}

// Printing straight to the system's default printer without the print
// dialog, as a form's print menu does for a single sheet. Two-sided printing
// follows the settings. False, with the reason shown, when nothing printed.
bool ispisiNaZadaniPisac(report::Report& report, QWidget* roditelj = nullptr);

// What takes the place of the system's default printer (a file printer in
// tests); none: the system's.
void postaviZadaniPisac(std::function<void(report::Report&)> pisac);

QString PorukaNemaZadanogPisaca();

}  // namespace veltrano
