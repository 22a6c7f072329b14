#pragma once

#include <QDate>

namespace veltrano {

// The months of an activity from its first to its last day, as the returns
// count them: every month from the first one when the activity starts on its
// first day, from the next one when it starts later in the month, and one
// month when it starts and ends in the same month. The last day's day of the
// month does not matter. A period across a year end, or one whose last month
// is before its first, counts 0 (so 01.03.-20.12. gives 10, 15.03.-31.12. 9,
// 15.03.-20.03. 1). Invalid dates count 0.
int broj_mjeseci(const QDate& od, const QDate& do_);

}  // namespace veltrano
