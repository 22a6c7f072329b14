#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/grid/sheet.h"
#include "platform/grid/sheet_keys.h"

namespace veltrano::pd_ipo {

// The related-persons tables keep their persons as blocks of rows from row 5:
// the block's first row carries the serial number in column 0, its last row
// "Ukupno" in the key column, and the table's last row "Sveukupno".
constexpr int kZaglavlje = 5;  // header rows 0 to 4
constexpr int kPrviRed = 5;

// What sets one table apart from the other three; the routines and the cell
// rules are the same for all, driven by this.
struct OpisTablice {
    const char16_t* ime;     // the grid's control, "sg_I_1"
    const char16_t* oznaka;  // "I.1.", the page's name in messages
    int stupaca;
    int kljuc;  // the key column: a transaction's date or kind, the labels
    int tag;
    // The per-person totals run over columns kljuc + 1 to zadnjiZbrojeni,
    // leaving out the skipped column (the interest rate).
    int preskoceni;
    int zadnjiZbrojeni;
    std::vector<int> zbrojeni;  // the columns of the grand totals
    // "Dodaj obvezu" and "Dodaj potraživanje": a row counts as filled from
    // this column on; 0 where a block keeps its three rows.
    int prviStupacReda;

    const char16_t* naslov;  // row 0, merged over `spojNaslova` columns
    int spojNaslova;
    bool vjerovnici;                       // "vjerovnika" rather than "dužnika"
    const char16_t* sjediste;              // the title of the seat in column 1, row 3
    std::vector<const char16_t*> naslovi;  // the titles of columns 4 on
    int sirina4;                           // the width of column 4

    // The cell rules that differ (the rest is the same in every table).
    bool punila;                           // "<qqq>" below a long block's third row
    bool iznosSamoNaPrvom;                 // column 4 holds an amount of the first row only
    std::vector<int> brojevi;              // the number editor and the "%.2n" display
    bool brojeviUUkupno;                   // the number editor also on "Ukupno" rows
    int datum;                             // the date column; -1 for none
    QStringList vrste;                     // column 4's pick list; empty: none
    std::vector<int> zakljucaniUkupno;     // locked and shaded on "Ukupno" rows
    std::vector<int> zakljucaniSveukupno;  // locked and silver on the last row
    bool udioNula;                         // an empty share or "-" is shown as "0"
    const char16_t* savjetStatusa;
    const char16_t* savjetGubitka;
    int brisanjeDo;  // the Delete key works in columns 1 to this

    int zadnji() const { return stupaca - 1; }  // the kind of identification number
};

// The four tables in the order of their pages (I.1, I.2, II.1, II.2).
const std::vector<OpisTablice>& tablice();

// Builds a table anew: every cell emptied, nine rows, the header with its
// titles, merges, widths and column numbers, "1" in row 5, "Ukupno" in row 7
// and "Sveukupno" in row 8.
void novaTablica(SheetGrid& s, const OpisTablice& t);

// The first row from `od` down whose key cell is exactly "Ukupno"; 0 when
// there is none or `od` lies past the last row.
int UkupnoRedBroj(const Grid& g, int kljuc, int od);
// Whether `red` is a person's first row: a data row with its serial number.
bool imaRedniBroj(const Grid& g, int red);
// The nearest row at or above `red`, not above row 5, with a serial number;
// 0 when `red` lies above row 5 or there is none.
int RedRedniBrojPremaGore(const Grid& g, int red);
// Whether every transaction row of the block of `red` has content from the
// table's first column of a row on; `prvi` gets the block's first row.
bool KontrolaPopunjenosti(const Grid& g, const OpisTablice& t, int red, int& prvi);
// Columns 1 to 3 of `od` into `u`, emptied in `od`.
void prebaciRedIspredUkupnoUUkupno(Grid& g, int od, int u);
// The blocks numbered "1", "2", ... in column 0.
void Numeracija(Grid& g, int kljuc);
// The labels written again from the serial numbers.
void UkupnoSveukupno(Grid& g, int kljuc);
// Each "Ukupno" row gets the sums of the rows above it in its block, in the
// tables' number format. A cell that is no number throws veltrano::Error
// naming the table, row and column; the rows written so far keep their sums.
void IzracunUkupno(Grid& g, const OpisTablice& t);
// The grand totals of the summed columns from the "Ukupno" rows; with a
// column given, that column's only.
void Sveukupno(Grid& g, const OpisTablice& t, int samoStupac = -1);

// A cell as the tables read numbers: thousands dots ignored, the decimal
// comma, reading stops at the first character that cannot belong to a
// number, an empty cell (or a lone "-") is 0. Throws veltrano::Error naming
// the table, row and column for a text that starts with no number at all.
long double broj(const Grid& g, const OpisTablice& t, int stupac, int red);
// The tables' number format "%.3n": 1234.5 is 1.234,500.
QString brojTablice(long double vrijednost);

// The block's rows a cell's rules look at.
enum class UlogaReda { Zaglavlje, Prvi, Drugi, Treci, Ispod, Ukupno, Sveukupno };

// Part of a person's block: the first three rows hold the person's data.
// A row of "Ukupno" is its block's third row in a block of three rows.
bool jeDrugiRed(const Grid& g, int red);
bool jeTreciRed(const Grid& g, int red);

// What the rules say of one cell of the table, from its row's place in its
// block: editing, selecting, editor, shown format, alignment, colours, hints.
void pravilaCelije(const Grid& g, const OpisTablice& t, int stupac, int red, CellFormat& f);
// The Delete key's rules: empties columns 1 to the table's last one from row 5,
// the labels stay, and nothing is recomputed.
std::vector<DeleteRule> brisanje(const OpisTablice& t);

inline constexpr Rgb kSivoBez{236, 233, 216};
inline constexpr Rgb kSrebrna{192, 192, 192};

inline const QString kUkupno = QStringLiteral("Ukupno");
inline const QString kSveukupno = QStringLiteral("Sveukupno");
inline const QString kPunilo = QStringLiteral("<qqq>");

}  // namespace veltrano::pd_ipo
