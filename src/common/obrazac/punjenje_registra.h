#pragma once

#include <functional>

namespace veltrano {

class RegistarObrazaca;

// The forms' descriptions are many tables: the registry builds them when it
// is first read, not at start. The program names its registration here once;
// the first call of registarObrazaca() after that runs it on the registry.
void postaviPunjenjeRegistra(std::function<void(RegistarObrazaca&)> punjenje);

}  // namespace veltrano
