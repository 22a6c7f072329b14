#pragma once

#include <span>

namespace veltrano {

// The windows created at start-up, in the order of their creation; each
// lives until the program ends.
struct ZajednickiProzor {
    const char16_t* instanca;
    const char16_t* klasa;
    const char16_t* naslov;
};

std::span<const ZajednickiProzor> prozoriPokretanja();

// The program's version from the build: major and minor joined by a point.
const char* verzijaPrograma();

}  // namespace veltrano
