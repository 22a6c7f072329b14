#pragma once

namespace veltrano {

// Whether a form number names a window of this program: 1 to 38, and the
// numbers of forms added with `dodajDodatniObrazac` (test programs only).
bool jeBrojForme(int forma);

// Makes a number above 38 a form number. Only `dodajDodatniObrazac` calls it.
void dodajBrojForme(int forma);

}  // namespace veltrano
