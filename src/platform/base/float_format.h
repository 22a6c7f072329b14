#pragma once

#include <QString>

namespace veltrano {

// Number texts in the Croatian style of the program: decimal comma, "." between
// thousands. Rounding works on the shortest decimal text of the value, a half
// away from zero (2.675 gives 2,68; -0.005 gives -0,01), never on its binary
// approximation.

// The value rounded to `decimals` places as plain text with a decimal point and
// no grouping ("-1234.57"); a zero result carries no sign.
QString roundedDecimal(double value, int decimals);

// Formats like the float formats of the grids and the Format function of the
// Windows program: "%.2f" (1234,57), "%.2n" (1.234,57), "%.0n", "%g" (shortest,
// up to 15 significant digits). Text before and after the one "%" item is kept;
// "%%" is a percent sign. An unknown item formats as "%g".
QString formatFloat(double value, const QString& format);

}  // namespace veltrano
