#pragma once

#include <QChar>
#include <QDate>
#include <QString>

namespace veltrano {

// The number and date formats of the whole run. The program forces the
// Croatian ones at start, whatever the machine's locale says, and every
// formatter and parser of the program reads them from here.
struct Formati {
    QChar decimalniZnak = u',';
    QChar znakTisucica = u'.';
    QChar znakDatuma = u'.';
    QString kratkiDatum = QStringLiteral("dd.MM.yyyy");
};

// The process-wide formats.
const Formati& formati();

// Forces decimal ",", thousands ".", date separator "." and "dd.MM.yyyy" for
// the whole run, the default QLocale to Croatian and the C library's numeric
// locale to "C". Returns the separators that the machine had before.
Formati postaviHrvatskeFormate();

// Puts back the decimal and thousands separators found at start; the date
// separator and the short date format stay.
void vratiSeparatore(const Formati& prethodni);

// A date as text in the short date format, and back (an invalid QDate when the
// text is not a date).
QString datumUTekst(const QDate& datum);
QDate tekstUDatum(const QString& tekst);

}  // namespace veltrano
