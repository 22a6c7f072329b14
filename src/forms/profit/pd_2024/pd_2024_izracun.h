#pragma once

#include <cstdint>

namespace veltrano::pd {

class Pd2024;

// The return's tax lines are computed on whole ten-thousandths of a euro, so
// that sums and differences are exact and only the tax is rounded (to cents).
using Desettisucinke = std::int64_t;

// An amount in ten-thousandths, rounded half away from zero on its decimal
// digits. Throws veltrano::Error for an amount too large for the return.
Desettisucinke UDesettisucinke(long double iznos);

// The income above which the higher rate applies, and the two rates in per cent.
inline constexpr Desettisucinke kPragPrihoda = 1000000LL * 10000;
inline constexpr int kNizaStopa = 10;
inline constexpr int kVisaStopa = 18;

// The sum of column 2 of `sg_obrazac` over rows first to last (0 when last
// is less than first). Throws veltrano::Error for a cell that holds no number.
long double ZbrojRedaka(Pd2024& pd, int prvi, int zadnji);
// Line 3. minus line 4. plus line 26. minus line 35.
long double DobitNakonKorekcija(Pd2024& pd);

// Recomputes lines 36. to 59. (rows 42 to 76) and the tax period's row of
// table IX. from the cells and fields as they are. Every cell is read before
// anything is written, so a cell that holds no number stops it with nothing
// changed (veltrano::Error naming the cell).
void IzracunObrasca(Pd2024& pd);

// After a user's edit (or the Delete key) of a cell: the subtotal the row
// belongs to, the rate from the income, the whole return and, for the
// income, the share of donations.
void sg_obrazacCellValidate(Pd2024& pd, int stupac, int red);
// Table IX. while "Automatski izračun" is ticked: the edited year's transfer
// into the next period and into the next year's loss brought forward.
void sg_obrazac_2CellValidate(Pd2024& pd, int stupac, int red);
// Table X.: the donations to named recipients, the total and the share of
// donations in this period's income.
void sgRashodiDarCellValidate(Pd2024& pd, int stupac, int red);
// "€": the amounts of table IX. that are not zero divided by the kuna rate.
void Button8Click(Pd2024& pd);
// The rate field: at most 100, then the whole return.
void ob_19Change(Pd2024& pd);

// Connects the transferred loss, the rate, the months and the three grids'
// validations to the calculation.
void spojiIzracun(Pd2024& pd);

}  // namespace veltrano::pd
