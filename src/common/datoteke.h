#pragma once

#include <QString>

// File names and document names.
namespace veltrano {

// The text without Croatian letters: "&" becomes " i ", Č and Ć become C,
// Š S, Đ D, Ž Z, and the same for the small letters.
QString BezDijakritika(const QString& tekst);

// The text made usable as a file name: BezDijakritika, every one of
// * | \ > < ? / " becomes "_", and every "." is dropped
// (Zagrebačka d.o.o. gives Zagrebacka doo).
QString ImeDatoteke(const QString& tekst);

// The default document name: form, client and year joined by "_" in the order
// of the settings' document-name choice (0: form, client, year; 1: client,
// year, form; anything else: year, client, form), made a file name by
// ImeDatoteke. No folder, no extension.
QString NazivDokumenta(const QString& obrazac, const QString& naziv, const QString& godina,
                       int redoslijed);
// The same with the order chosen in the settings.
QString NazivDokumenta(const QString& obrazac, const QString& naziv, const QString& godina);

// The backup name of a file: "x" before its last four characters
// (Baza.csv gives Bazax.csv). When the file exists it is renamed to that name
// (an older backup is not overwritten) and the name is returned whether or not
// the rename succeeded; for a missing file the result is empty.
QString PreimenujURezervu(const QString& datoteka);

}  // namespace veltrano
