#pragma once

// The one rounding of the program: a number is rounded in its decimal form,
// half away from zero (2.675 gives 2.68, 1.005 gives 1.01, -0.005 gives -0.01),
// never by the binary value that printf would round.
namespace veltrano {

// A number rounded to a number of decimals, as decimal digits.
struct DecimalniZapis {
    bool negativan = false;
    int cijelih = 0;    // digits before the decimal point, at least 1
    int decimala = 0;   // digits after it
    char znamenke[64];  // cijelih + decimala ASCII digits, not terminated
};

// Rounds to 0..18 decimals. The number is first read as its shortest sensible
// decimal (15 significant digits, more for very large amounts), so that the
// noise of binary arithmetic does not move a half. A zero result is never
// negative. Throws veltrano::Error for infinities, NaN and absurdly large numbers.
DecimalniZapis zaokruziDecimalno(long double broj, int decimala);

// The same rounding as a number: the long double nearest to the rounded decimal.
long double zaokruzi(long double broj, int decimala);

}  // namespace veltrano
