#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace veltrano {

class TRegistr;

// The start-up of the program: the main window and the shared windows,
// created in their fixed order, each kept until the program ends.
class Aplikacija {
public:
    Aplikacija();
    ~Aplikacija();

    // Creates the sixteen windows in order; an error in one window's
    // preparation is shown and start-up goes on with the next window.
    void pokreni();
    TRegistr* registr() const { return registr_; }
    // The instance names in the order they were created.
    const QStringList& redoslijed() const { return redoslijed_; }

private:
    QPointer<TRegistr> registr_;
    std::vector<QPointer<QWidget>> prozori_;
    QStringList redoslijed_;
};

}  // namespace veltrano
