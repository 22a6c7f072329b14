#pragma once

#include <QDate>
#include <QString>

namespace veltrano {

// The settlement documents' weekday archives: the settlement window writes the
// day's archive of its whole data folder when it closes, and the settings
// window puts one kind of document back from it.

// The archive's number for a date: 1 for Sunday to 7 for Saturday.
int DanArhiveKompenzacija(const QDate& dan);

// "arhiva_<n>.fxc" in the folder.
QString PutArhiveKompenzacija(const QString& mapa, int dan);

// The member mask of a kind of document: 0 statements ("*_kmp*"), 1
// assignments, 2 cessions, 3 debt assumptions, 4 the parties table; every file
// of a kind has its kind's word in its name. Empty outside 0 to 4.
QString MaskaKompenzacija(int vrsta);

// Writes the archive of the day anew, every file of the data folder in it,
// and returns its path. Both folders are made when missing. Throws
// veltrano::Error with a Croatian message naming the cause; the archive that
// was there then stays as it was.
QString ArhivirajKompenzacije(const QString& mapaPodataka, const QString& mapaArhiva,
                              const QDate& danas);

}  // namespace veltrano
