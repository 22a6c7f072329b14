#pragma once

#include <QStringList>

#include "platform/base/novac.h"

// The amount constants of the forms; the amount texts themselves are the
// platform's money module.
namespace veltrano {

// Kuna per euro, the fixed conversion rate.
inline constexpr long double TecajEura = 7.5345L;

// The years a year list offers: from its first year to the current year plus
// one (today from the program's clock), so that no list ends at a fixed year.
QList<int> Godine(int prva);
// "Godine..." and the years from 2010, for the year combo boxes.
QStringList GodineLista();
// The year a year combo starts at, shown and used alike: the last year that
// has ended, whose annual forms are being made (today from the clock).
int ZadanaGodina();

}  // namespace veltrano
