#pragma once

namespace veltrano {

// Registers the form windows of this version in ProzoriObrazaca, so that the
// catalogue opens them.
void registrirajObrasce();

}  // namespace veltrano
