#pragma once

#include <QString>
#include <QStringList>

namespace veltrano {
class Nalazi;
}

namespace veltrano::xml {
class ValueSource;
}

// The checks that run before the VAT return window writes its XML.
namespace veltrano::vat {

// The line of hyphens under each finding of the 2023 return.
inline constexpr int kCrticaPdv15 = 20;

// The checks of the VAT return 2023 (page 10): every finding in the order of
// the tests; empty when nothing was found. No amount is checked.
QStringList Kontrola_pdv_15(const xml::ValueSource& polja);

// The findings of the 2023 return in the shared message list, each followed by
// its line of hyphens, or "Kontrola nije našla grešku." when there is none.
// True when the list holds no finding.
bool KontrolePdv15UPopis(const QStringList& nalazi, Nalazi& popis);

// The window's check of the older pages 0 to 4 and 9: it stops at the first
// finding and returns the messages to show, one box each, in order. Empty
// when the export may go on; other pages pass without a check.
QStringList KontrolaPdv(int stranica, const xml::ValueSource& polja);

}  // namespace veltrano::vat
