#pragma once

#include <QString>

// Amount texts and numbers. Three text styles occur: the display style
// "1.234.567,89" of fields, grids, printed forms and documents, the whole
// display style "1.234.568", and the XML style "1234567.89". Amounts are long
// double, as the forms compute; every rounding goes through zaokruzi().
namespace veltrano {

// The display functions and IznosUBroj throw veltrano::Error("Decimalni
// separator nije dobar!") when the running decimal separator is neither ","
// nor "." (start-up forces ","). Readers throw veltrano::Error("'x' nije
// ispravan broj.") for a text that is not a number, unless said otherwise.

// " kn", "kn", blanks and thousands dots are dropped: "1.234,56 kn" gives 1234.56.
long double IznosUBroj(const QString& iznos);
// "1.234,50"; zero gives "0,00".
QString BrojUIznos(long double broj);
// "1.234.568"; zero gives "0".
QString BrojUCijeliIznos(long double broj);
// "1234.57", "-5.00", "0.00".
QString BrojUTekstXml(long double broj);
QString BrojUTekstXml4(long double broj);
// "1.234,5" gives "1234.5", unrounded; the empty text gives "0.00".
QString IznosUTekstXml(const QString& iznos);
// An amount typed in either style ("1,234.56" or "1.234,56") in the display style.
QString IznosNormiraj(const QString& iznos);
QString IznosNormirajCijeli(const QString& iznos);
// Quiet readers of "1.234,56": 0, or false with the number left alone, when
// the text is not a number.
long double TekstUBroj(const QString& tekst);
bool TekstUBrojProvjera(const QString& tekst, long double& broj);
// A text with a decimal point ("1234.56"); a text without a point gives 0.
long double TekstTockaUBroj(const QString& tekst);
// Value formats of the "%.2n" kind ("%.0n" to "%.5n" in the forms); "0" for
// a pattern it cannot apply. Never throw.
QString FormatirajBroj(const QString& uzorak, long double broj);
QString FormatirajIznosTekst(const QString& iznos, const QString& uzorak);
// Rounds to the decimals of a float pattern such as "0.##" or "0.###".
long double FormatUBroj(const QString& uzorak, long double broj);
// Two decimals, a half away from zero, for either sign.
long double Zaokruzi2(long double broj);
long double Zaokruzi2Format(long double broj);
long double ZaokruziFormat(const QString& uzorak, long double broj);
// The one limit on amounts, for typing, computing and reading alike: no line
// of a form comes near a quadrillion, and every amount below it is shown,
// summed, saved and read back to the cent.
inline constexpr long double kNajveciIznos = 1e15L;
// True for a finite amount below kNajveciIznos either side of zero.
bool IznosUGranicama(long double broj);
// The message for an amount beyond the limit; `iznos` is the text as typed or
// read, `polje` names the field when it is known.
QString PorukaPrevelikIznos(const QString& iznos, const QString& polje = QString());

// True when every character is one of "0123456789.,-"; otherwise false with
// the message for the user in `poruka`.
bool JeBroj(const QString& tekst, QString* poruka = nullptr);
bool SamoZnamenke(const QString& tekst);

// The float formats of the grids, always in the Croatian style whatever the
// running separators: "%.2f" (1234,57), "%.2n" (1.234,57), "%.0n", "%g"
// (shortest, up to 15 significant digits). Text before and after the one "%"
// item is kept; "%%" is a percent sign. An unknown item formats as "%g".
QString formatFloat(double value, const QString& format);

}  // namespace veltrano
