#pragma once

#include <QString>
#include <functional>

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
// (Baza.csv gives Bazax.csv).
QString ImeRezerve(const QString& datoteka);

// When the file exists it is renamed to its backup name (an older backup is
// not overwritten) and the name is returned whether or not the rename
// succeeded; for a missing file the result is empty.
QString PreimenujURezervu(const QString& datoteka);

// Rewrites a file that shows its old copy under the backup name while it is
// being written (Baza.csv beside Bazax.csv). `zapisi` writes the file safely
// (a temporary file renamed over it); the copy is a hard link made before,
// or a copy where the disk has no links, so the file itself is never missing:
// it is the old one until the rename and the new one after. The copy made
// here goes away after the write, whether that succeeded or threw (the old
// file then still stands). A backup already there that differs from the file
// is kept as it is, and no copy is made: it may be the last copy of a
// database that an interrupted save of an older version lost.
void ZapisiUzRezervu(const QString& datoteka, const std::function<void()>& zapisi);

}  // namespace veltrano
