#pragma once

#include <QString>
#include <optional>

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
// A number as the user types it into a field or a cell that keeps `decimals`
// decimals, in either style. Blanks, a sign (or brackets for a negative) and
// "kn" are allowed. A text with both "." and "," takes the last of them as the
// decimal separator and the other as thousands; "," alone is the decimal
// separator (several commas group thousands); a single "." followed by 1 to
// max(decimals, 2) digits is a decimal point, otherwise "." groups thousands
// ("12.500" is 12.500 in a two-decimal field, 12,5 in a three-decimal one).
// Groups of thousands must be whole ("1.000.000", not "1.00.0"). The empty
// text gives 0; nullopt for anything that is not a number. `hrvatski`, when
// given, gets the text in the Croatian style ("1,234.5" gives "1.234,5";
// blanks, "+" and "kn" gone; the digits as typed).
std::optional<long double> CitajUtipkano(const QString& tekst, int decimala,
                                         QString* hrvatski = nullptr);
// As CitajUtipkano; throws veltrano::Error("\"x\" nije broj. ...") for a
// text that is not a number.
long double UtipkaniBroj(const QString& tekst, int decimala);
// The message of a typed text that is not a number.
QString PorukaNijeBroj(const QString& tekst);

// A number text of a field or cell ("150000", "1.234,5") as every report
// prints it: the display style with `decimala` decimals ("150.000,00"). The
// empty text and a text that is no number ("-", a caption) print as they are.
QString IznosZaIspis(const QString& tekst, int decimala = 2);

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
