#pragma once

#include <functional>

namespace veltrano {

// The settings window shown modally on one of its pages, for a form's button
// that leads there (the settlement window's "Arhiva" turns to the page that
// restores its archives). The application installs it; without it nothing opens.
void postaviOtvaranjePostavki(std::function<void(int stranica)> otvori);
void otvoriPostavke(int stranica);

}  // namespace veltrano
