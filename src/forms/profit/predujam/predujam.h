#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "common/klijent.h"

namespace veltrano {
class Grid;
}

// The register of advances paid on profit shares: payers, and per payer and
// year the recipients with each advance and its taxes, kept as grid files of
// the folder "LMR_PRD" and written whole after every change.
namespace veltrano::predujam {

// Payers' columns; the code is 100 for the first payer, then the highest so
// far plus one.
enum StupacIsplatitelja { IspNaziv, IspAdresa, IspMjesto, IspPbr, IspOib, IspSifra, IspStupaca };
// Recipients' columns: the date "dd.MM.yyyy", the amounts as fields show
// them, the running number last.
enum StupacPrimatelja {
    PrmNaziv,
    PrmAdresa,
    PrmMjesto,
    PrmOib,
    PrmDatum,
    PrmPredujam,
    PrmPorez,
    PrmUdio,
    PrmPorezIzuzimanja,
    PrmBroj,
    PrmStupaca
};

// The register's folder: "LMR_PRD/" in the folder standing for the program's.
QString MapaPredujma();
QString DatotekaIsplatitelja(const QString& mapa);
// code + "_" + year + ".txt"
QString DatotekaPrimatelja(const QString& mapa, const QString& sifra, int godina);
// The payer's year files of the folder: exactly code + "_" + four digits +
// ".txt", in name order (payer 10 lists none of payer 100's).
QStringList GodineIsplatitelja(const QString& mapa, const QString& sifra);

// A payer's name that may not be added: empty ("Polje \"Naziv\" ne smije biti
// prazno"), or held within a name of the list, letter case kept ("Ovaj
// \"Naziv\"  već postoji, ne smije biti duplih."). Empty when it may.
QString ProvjeraNaziva(const Grid& isplatitelji, const QString& naziv);
QString SljedecaSifra(const Grid& isplatitelji);
// The rows of a table that hold anything (a table of one empty row has none).
int BrojRedova(const Grid& tablica);

// The client of that name: the equal name first, else the first whose name
// holds it; none when no client has it.
const TKlijent* KlijentNaziva(const std::vector<TKlijent>& klijenti, const QString& naziv);
// The payer fields of a client: name, street and house number, place,
// postcode and OIB.
QStringList IsplatiteljKlijenta(const TKlijent& klijent);

// Totals per recipient: one row per name (letter case kept), in the order
// of the first appearance, with that row's address, place, OIB and date and
// the four amounts summed. Any number of rows.
void PredujamUkupno(const Grid& primatelji, Grid& ukupno);
// Running numbers 1 to n from the top.
void Prenumeriraj(Grid& primatelji);
// The picker's items: name + "-" + date as "mm.dd.yyyy." + "-" + number.
QStringList StavkePrimatelja(const Grid& primatelji);

// Takes over an earlier year's recipients. Into a register that holds
// recipients: their names, addresses, places and OIBs appended with the
// date given and no amounts. Into an empty one: the earlier rows with their
// dates and without amounts. Renumbered either way.
void Preuzmi(Grid& primatelji, const Grid& ranije, const QString& datum);

// Reads a grid file whole; a missing file gives an empty table. Throws
// veltrano::Error with a Croatian message for a damaged one.
void Ucitaj(Grid& tablica, const QString& put, int stupaca);
// Writes the table, making the folder first; a failure throws
// veltrano::Error naming the file, and the old file stays. A table with no
// rows deletes its file.
void Spremi(const Grid& tablica, const QString& put);

}  // namespace veltrano::predujam
