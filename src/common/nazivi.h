#pragma once

#include <QString>

// File names made from what the user typed: document names in the order the
// settings choose, without Croatian letters and without the characters a file
// name may not hold.
namespace veltrano {

// "&" becomes " i ", the Croatian letters their plain ones (Č and Ć to C, ...).
QString BezDijakritika(const QString& tekst);

// BezDijakritika, then "*", "|", "\", ">", "<", "?", "/" and the double
// quotation mark become "_", and every "." is removed.
QString ImeDatoteke(const QString& tekst);

// The form's title, the client and the year joined by "_" in the order of the
// settings' document-name choice (0: form, client, year; 1: client, year,
// form; any other: year, client, form), made file-safe. No folder, no extension.
QString NazivDokumenta(const QString& obrazac, const QString& klijent, const QString& godina,
                       int dokIme);

}  // namespace veltrano
