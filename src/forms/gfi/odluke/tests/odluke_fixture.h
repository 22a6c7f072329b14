#pragma once

#include <vector>

#include "gfi_dokument.h"

// Saved statements for the decisions' tests, written through the program's
// own maps.
namespace veltrano::odluke::test {

using veltrano::test::mapeIzvora;
using veltrano::test::pisiGfi;
using veltrano::test::Stavka;

// The general data of the fixture company, with both optional statements
// when `sviIzvjestaji`.
std::vector<Stavka> opciPodaci(bool sviIzvjestaji = true);

}  // namespace veltrano::odluke::test
