#pragma once

#include <QString>
#include <optional>

// Amount texts of the controls and of the document lines. Cents are rounded
// by the program's money module, on the decimal representation, half away
// from zero: 2.675 gives 2,68 and -0.005 gives -0,01.
namespace veltrano::amounts {

// "1.234,56"; zero, and whatever rounds to zero, gives "0,00". Throws
// veltrano::Error for a value that is not a finite number.
QString display(long double value);

// Two decimals, a decimal point, no thousands separators: "1234.56", "-5.00".
QString pointText(long double value);

// The value of the amount's two-decimal text.
long double roundToCents(long double value);

// An amount as typed or as a document holds it: " kn", blanks and thousands
// separators are ignored; the empty text, "0" and "0,00" give 0. Throws
// veltrano::Error for a text that is not an amount.
long double parse(const QString& text);
std::optional<long double> tryParse(const QString& text);

// An amount as the user types it into a two-decimal field, in either style,
// by the money module's reader of typed numbers (CitajUtipkano): "320.50",
// "320,50", "1.234,56", "1,234.56" and "12.500" (thousands) read as meant.
// Throws veltrano::Error for a text that is not an amount.
long double parseTyped(const QString& text);
std::optional<long double> tryParseTyped(const QString& text);

// An amount written with a decimal point ("1234.56"); blanks are ignored and
// the empty text gives 0. Throws veltrano::Error for a text that is not one.
long double parsePoint(const QString& text);

}  // namespace veltrano::amounts
