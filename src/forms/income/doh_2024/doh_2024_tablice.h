#pragma once

#include <QString>
#include <vector>

#include "platform/grid/sheet.h"

namespace veltrano::doh {

// The light blue of computed cells and the silver of cells that do not apply.
inline constexpr Rgb kSvijetloPlava{207, 231, 250};
inline constexpr Rgb kSrebrna{192, 192, 192};

// A caption of two lines: the two pieces joined by LF CR.
inline const QString kLfCr = QStringLiteral("\n\r");

// A fixed text written into a grid when it is built.
struct TekstCelije {
    int stupac, red;
    QString tekst;
};

// One grid of the return as a table: its size, fixed rows and columns,
// widths, captions, merged cells, its cell rules (which cells take input and
// with which editor, colours, alignment, the "%.2n" display), the cells whose
// list is the country list (filled when the grid is built) and the number
// format its values are written with.
struct OpisGrida {
    QString ime = {};
    int stupaca = 1, redaka = 1, fiksnihRedaka = 0, fiksnihStupaca = 0;
    std::vector<int> sirine = {};  // pixels, column by column
    std::vector<TekstCelije> tekstovi = {};
    std::vector<CellSpan> spojevi = {};
    std::vector<CellRule> pravila = {};
    std::vector<CellRange> drzave = {};
    QString format = QStringLiteral("%.2f");
    int prikazanihRedaka = 0;  // rows below are kept but not shown; 0: all
};

// The grids `sg_0` to `sg_34` in the order they are built; grid n is at index n.
constexpr int kBrojGridova = 35;
const std::vector<OpisGrida>& opisiGridova();
const OpisGrida& opisGrida(int broj);

// The kinds of person of the 'Izračun' tab's list (column 1 of `sg_33`).
QStringList vrsteOsoba();

// The captions of lines 9.5.2 to 9.5.5 (`sg_30` rows 2 to 5) with the lower
// and higher rate as their fields show them; `uZagradi` are the rates in the
// brackets of 9.5.4 and 9.5.5 ("20" and "30" when the grid is built).
QStringList nasloviStopa(const QString& niza, const QString& visa, const QString& nizaUZagradi,
                         const QString& visaUZagradi);

// The picker items of the contribution fields `DOH_1` to `DOH_4`.
QStringList stavke_cb_428_7();
QStringList stavke_cb_428_9();
QStringList stavke_cb_428_10();
QStringList stavke_cb_428_11();

}  // namespace veltrano::doh
