#pragma once

#include <QString>

// Amounts in Croatian words, in the compact style of payment orders: every
// word joined without blanks, the currency word joined to "i" before the
// subunits ("tisućudvjestotridesetčetirikuneipedesetšestlipa"). The refund
// record of the VAT window writes euros, the offsetting documents kuna.
namespace veltrano {

// The amount in words. `valuta` is "kn" or "eur" (any case); any other text
// writes the decimals after "zarez" without a subunit word. The decimals are
// rounded to cents and always written; `decimale` is what the callers pass
// (true) and changes nothing. A negative amount, or one the general number
// format writes in exponent form (1e15 and more, or below 0.00001 but not
// zero), gives "pogrešan unos"; 1 000 000 000 and more after rounding give
// "unos izvan granica". Never throws.
QString IznosURijeci(const QString& valuta, bool decimale, long double iznos);

// Three digits ("234") in words ("dvjestotridesetčetiri"); ones and twos in
// the feminine when `zenski` ("jedna", "dvije"). "000" gives "nula"; a text
// that is not three digits gives the empty text.
QString TroznamenkastoURijeci(const QString& znamenke, bool zenski);

// The last `broj` characters of the text, the whole text when it is shorter.
QString DesniDio(const QString& tekst, int broj);

// True when the text is not empty and holds only digits and ",".
bool JeBrojSZarezom(const QString& tekst);

}  // namespace veltrano
