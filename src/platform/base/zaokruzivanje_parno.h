#pragma once

// Rounding with halves to even, as the calculation modes of the VAT returns
// round a tax or a base to four decimals before the amount field keeps two.
// A half is decided on the number's shortest sensible decimal, as zaokruzi()
// decides it, so binary noise never makes or breaks a half.
namespace veltrano {

long double zaokruziParno(long double broj, int decimala);

}  // namespace veltrano
