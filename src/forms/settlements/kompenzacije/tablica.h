#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace veltrano {

class Grid;
class GridControl;

namespace komp {

// A table's header row, its only fixed row, over one empty data row.
void ZaglavljeTablice(GridControl& tablica, const char16_t* const* naslovi, int stupaca);
void ZaglavljeTablice(GridControl& tablica, const QStringList& naslovi);
// Removes a data row, or clears it when it is the table's only one.
void UkloniRedTablice(Grid& tablica, int red);
bool PrazanRed(const Grid& tablica, int red);
// The largest whole number of a column over the data rows; empty cells count 0.
int NajveciUStupcu(const Grid& tablica, int stupac);
// The data rows in the order of a key column read as a number: empty keys
// first, equal keys in the order they had.
void PoredajPoKljucu(Grid& tablica, int stupac);

// The message of a cell a settlement file holds that cannot be read.
QString LosaCelija(const QString& put, int red, const QString& sto, const QString& tekst);
// Loads a settlement file into the table whole (its header row included):
// `provjera` gives the message of a data row that cannot be read, and then
// (as for a damaged file) the table keeps what it had and the message is
// thrown as veltrano::Error.
void UcitajTablicu(GridControl& tablica, const QString& put, int stupaca,
                   const std::function<QString(const Grid&, int red)>& provjera);
// Writes the table to its file, the folder made when missing; the old file
// stays whole until the new one is.
void ZapisiTablicu(const Grid& tablica, const QString& put);

}  // namespace komp
}  // namespace veltrano
