#pragma once

#include <QString>

class QWidget;

namespace veltrano {

// A Yes/No question under a caption, for the questions whose text says
// "pritisnite "Yes""; true on Yes. Tests answer it through the handler of the
// OK/Cancel questions (postaviHandlerPitanja).
bool pitajYesNo(const QString& naslov, const QString& tekst, QWidget* roditelj = nullptr);

}  // namespace veltrano
