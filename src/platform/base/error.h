#pragma once

#include <QString>
#include <stdexcept>

namespace veltrano {

// The one exception type of the program: it carries the Croatian text that
// the window layer shows to the user in a message box.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

}  // namespace veltrano
