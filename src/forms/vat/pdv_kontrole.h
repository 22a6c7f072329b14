#pragma once

#include <QString>
#include <QStringList>

namespace veltrano::xml {
class ValueSource;
}

// The checks that run before the VAT return window writes the XML of its
// older pages.
namespace veltrano::vat {

// The window's check of the older pages 0 to 4 and 9: it stops at the first
// finding and returns the messages to show, one box each, in order. Empty
// when the export may go on; other pages pass without a check.
QStringList KontrolaPdv(int stranica, const xml::ValueSource& polja);
// The check of the quarterly reverse-charge report before its XML: the date
// and time, the composer, a telephone and fax given with "+", and an OIB in
// every row of a month of several rows; the first failed rule's messages.
QStringList KontrolaPpo(const xml::ValueSource& polja);
// The same where the recipient's number stands in another column of the list
// (a report without telephone and fax passes those rules).
QStringList KontrolaPpoStupca(const xml::ValueSource& polja, int stupacOiba);

}  // namespace veltrano::vat
