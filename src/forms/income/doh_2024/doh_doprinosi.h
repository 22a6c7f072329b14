#pragma once

#include <QString>

#include "platform/grid/sheet.h"

// The contributions of another activity on a grid that holds the periods of
// the self-employed activity and of the other activity in rows 2 to 6 and the
// chain from the months to the three contributions in one column. The
// income-tax return's line 4.3.8 and the contributions report share it, each
// with its own cells.
namespace veltrano::doh {

// Where a grid keeps the periods and the chain.
struct RasporedDoprinosa {
    int samostalnaOd, samostalnaDo, drugaOd, drugaDo;  // the date columns
    int stupac;                                        // the column of the chain
    int mjeseciSamostalne, mjeseciDruge, dohodak;      // its rows
    int dobitDruge, najvisaOsnovica, osnovica;
    int doprinosi[3];
    // The column into which the rates are written with two decimals before
    // the contributions read them back from there; -1 for none: the rates
    // are taken as given.
    int stupacStopa = -1;
};

// Line 4.3.8: the periods in columns 1 and 3 and 5 and 7, the chain in
// column 7 of rows 7 to 15.
inline constexpr RasporedDoprinosa kRedak438{1, 3, 5, 7, 7, 7, 8, 9, 10, 11, 12, {13, 14, 15}};

// A cell's amount as the grid shows it (two decimals); an empty cell, "-" and
// "." read 0. Throws veltrano::Error naming the grid and cell for a text that
// is not a number.
long double iznosCelije(const SheetGrid& s, int stupac, int red);

// The months of the self-employed activity and of the other activity into
// their rows: the sum of the rows whose two dates are filled. A date cell
// that holds no date throws veltrano::Error naming the cell, and the count
// keeps its value.
void MjeseciSamostalna(SheetGrid& s, const RasporedDoprinosa& r = kRedak438);
void MjeseciDruga(SheetGrid& s, const RasporedDoprinosa& r = kRedak438);

// The rates and the annual base of the contributions.
struct StopeDoprinosa {
    long double godisnjaOsnovica;              // DOH_1
    long double clanak13, clanak17, clanak14;  // DOH_2 to DOH_4, in per cent
};

// The profit of the other activity, the highest base, the base and the
// contributions from the months, the income and the rates, each row written
// with two decimals before the next reads it.
void DoprinosiIzracun(SheetGrid& s, const StopeDoprinosa& stope,
                      const RasporedDoprinosa& r = kRedak438);

}  // namespace veltrano::doh
