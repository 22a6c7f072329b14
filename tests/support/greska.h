#pragma once

#include <QString>
#include <functional>

#include "platform/base/error.h"

// The message of the veltrano::Error that the call throws.
inline QString porukaGreske(const std::function<void()>& poziv) {
    try {
        poziv();
    } catch (const veltrano::Error& e) {
        return e.message();
    }
    return QStringLiteral("(nije bacila)");
}
