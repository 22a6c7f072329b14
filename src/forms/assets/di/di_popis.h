#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/grid/sheet.h"

// The asset grid `sg_DI` of the asset list: its columns, the totals row that
// may stand last, and the list operations that work on the grid alone.
namespace veltrano::di {

// The catalogue's form number of the asset list.
inline constexpr int kForma = 6;
// The header and the row of column numbers are fixed; assets start below.
inline constexpr int kPrviRed = 2;
inline constexpr int kStupaca = 15;

enum Stupac {
    StRedBr = 0,
    StNaziv = 1,
    StIspravaBroj = 2,
    StIspravaDatum = 3,
    StNabavna = 4,
    StKnjigovodstvena = 5,
    StVijek = 6,
    StStopa = 7,
    StOtpis = 8,
    StKraj = 9,
    StAop = 10,
    StOtudenje = 11,
    StMetoda = 12,
    StOstatak = 13,
    StPreracunata = 14,
};

// The name of the totals row.
QString Ukupno();

// Header texts and widths of the 15 columns.
const QStringList& NasloviStupaca();
int SirinaStupca(int stupac);
// The hint of a column's cells; empty where it has none.
QString SavjetStupca(int stupac);
// The 13 AOP items of the asset groups, "001 - GRAĐEVINSKI OBJEKTI" to "013 - ...".
const QStringList& AopStavke();
// The life in years and the rate of an AOP group, "4/25" for "006 - OPREMA";
// empty for a text of three characters or fewer or an unknown code.
QString AopVijekStopa(const QString& aop);
// The life of an AOP group (the number before "/"); 0 when it has none.
int AopVijek(const QString& aop);

// An amount text as the entry fields give it, in the display style: blanks
// go, a "." third or fourth from the end makes "." the decimal mark,
// otherwise "." is a thousands mark; the empty text is 0. Throws veltrano::Error for a text
// that is no number.
QString stringBroj(const QString& tekst);
// The grid's rules on the sheet layer: the header and number rows fixed
// and centred (the numbers bold); in the asset rows each column's editor
// (dates, amounts, the life as a whole number, the method from "1" to "5"),
// its display (amounts with two decimals, the life whole, the rates with
// three; empty cells and "-" as they are), its alignment and its hint.
std::vector<CellRule> PravilaGrida();

// The list's shape: a totals row last, an empty list (one empty row 2), the
// last asset row (before a totals row; 1 when there is none).
bool JeRedUkupno(const Grid& g, int red);
bool ImaRedUkupno(const Grid& g);
bool PrazanPopis(const Grid& g);
int ZadnjiRedImovine(const Grid& g);

// The 15 columns, the fixed header and number rows, the widths and one empty row.
void PripremiGrid(Grid& g);
// sg_di_obrisi: the empty list.
void ObrisiPopis(Grid& g);
// Column 0 of the asset rows becomes "1.", "2.", ... in order.
void Renumeracija(Grid& g);
// The row an appended asset goes into, with its number in column 0: row 2 of
// an empty list, else a new last row after removing a totals row. Throws
// veltrano::Error when the last row's number is not a whole number.
int DodajRed(Grid& g);
// An empty row before the selected one (row 2 on); false when none is selected.
bool UmetniRed(Grid& g, int red);
// Removes the row, or empties row 2 of a list of one asset; then renumbers.
void BrisiRed(Grid& g, int red);
// Adds the totals row where it is missing and sums the columns 4, 5, 8 and 9.
void bt_ukupno(Grid& g);

// The four totals the checks compare with the column sums.
struct Ukupni {
    long double nabavna = 0;
    long double knjigovodstvena = 0;
    long double otpis = 0;
    long double kraj = 0;
    bool operator==(const Ukupni&) const = default;
};
// The totals row's four amounts; zero without a totals row.
Ukupni UkupnoZapamti(const Grid& g);

// Whether the name stands in column 1 of another row than the selected one,
// searched from the top and from the bottom; the current cell is kept.
bool kontrolaDupliNazivi(Grid& g, const QString& naziv, int odabrani);

// A number of a cell, 0 for an empty or unreadable one.
long double BrojCelije(const Grid& g, int stupac, int red);

}  // namespace veltrano::di
