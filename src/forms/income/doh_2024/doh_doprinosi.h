#pragma once

#include <QString>

#include "platform/grid/sheet.h"

// The contributions of another activity on a grid of the layout of line
// 4.3.8 (the income-tax return and the contributions report share it): the
// periods of the self-employed activity in columns 1 and 3 and of the other
// activity in columns 5 and 7 of rows 2 to 6, the results in column 7 of rows
// 7 to 15.
namespace veltrano::doh {

// A cell's amount as the grid shows it (two decimals); an empty cell, "-" and
// "." read 0. Throws veltrano::Error naming the grid and cell for a text that
// is not a number.
long double iznosCelije(const SheetGrid& s, int stupac, int red);

// The months of the self-employed activity into row 7 and of the other
// activity into row 8: the sum of the rows whose two dates are filled. A date
// cell that holds no date throws veltrano::Error naming the cell, and the
// count keeps its value.
void MjeseciSamostalna(SheetGrid& s);
void MjeseciDruga(SheetGrid& s);

// The rates and the annual base of the contributions.
struct StopeDoprinosa {
    long double godisnjaOsnovica;              // DOH_1
    long double clanak13, clanak17, clanak14;  // DOH_2 to DOH_4, in per cent
};

// Rows 10 to 15 from the months (rows 7 and 8), the income (row 9) and the
// rates, each row written with two decimals before the next reads it.
void DoprinosiIzracun(SheetGrid& s, const StopeDoprinosa& stope);

}  // namespace veltrano::doh
