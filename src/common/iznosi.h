#pragma once

#include <QStringList>

#include "platform/base/novac.h"

// The amount constants of the forms; the amount texts themselves are the
// platform's money module.
namespace veltrano {

// Kuna per euro, the fixed conversion rate.
inline constexpr long double TecajEura = 7.5345L;

// "Godine..." and the years 2010 to 2024, for the year combo boxes.
const QStringList& GodineLista();

}  // namespace veltrano
