#pragma once

#include <QStringList>

namespace veltrano {
class ControlRegistry;
}

namespace veltrano::pd {

// The check of the return's basic data before filing ("K"), finding by
// finding in the order the basic data stand; the amounts are not examined.
// Empty when there is nothing to mend.
QStringList KontrolaObrasca(const ControlRegistry& kontrole);

}  // namespace veltrano::pd
