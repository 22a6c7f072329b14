#pragma once

#include <functional>

class QWidget;

namespace veltrano {

// Runs what the user's action on the widget starts; an error it throws is
// reported as every control's failed handler is (exceptions must not cross
// the event loop).
void runGuarded(QWidget* widget, const std::function<void()>& fn);

}  // namespace veltrano
