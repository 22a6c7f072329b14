#pragma once

#include <QString>

#include "platform/base/error.h"

namespace veltrano {

// An error in the value of one control. The window that shows it names the
// field by the caption the user sees, in front of the message.
class GreskaPolja : public Error {
public:
    GreskaPolja(const QString& kontrola, const QString& poruka)
        : Error(poruka), kontrola_(kontrola) {}
    const QString& kontrola() const noexcept { return kontrola_; }

private:
    QString kontrola_;
};

}  // namespace veltrano
