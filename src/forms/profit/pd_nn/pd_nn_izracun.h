#pragma once

namespace veltrano::pd {

class Pd2024;

// The cash-basis return computes in plain floating point: each value the
// grid stores with two decimals and later steps read back from its cell.

// Line 3. minus line 4. plus line 18. minus line 30. plus line 46. minus line 52.
long double DobitNakonKorekcijaNn(Pd2024& pd);

// Recomputes rows 62 to 96 (lines 53. to 75.). A cell that holds no number
// stops it with "Greška broj #11" (veltrano::Error); the rows written before
// keep their new values. The loss table is left alone.
void IzracunObrascaNn(Pd2024& pd);

// After a user's edit (or the Delete key) of column 2: the subtotal the row
// belongs to, the rate from the income (for rows 2 and 3), then the return.
void sg_pd_nnCellValidate(Pd2024& pd, int stupac, int red);

// Connects the transferred loss and the rate (one handler), the months and
// the three grids' validations to the calculation.
void spojiIzracunNn(Pd2024& pd);

}  // namespace veltrano::pd
