#pragma once

#include <QString>

namespace veltrano::xml {

// An amount as the e-filing documents write it: cents after a decimal point,
// no thousands separators, "0.00" for the empty text. Reads the text that an
// amount field shows or a grid cell holds ("1.234,56", "-12,5", "7 kn") and
// rounds it to cents on its decimal digits, halves away from zero. Throws
// veltrano::Error when the text is not an amount.
QString xmlIznos(const QString& tekst);

}  // namespace veltrano::xml
