#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QTranslator;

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
    // For packaging and the install test: starts up as pokreni() does, shows
    // nothing, prints the program's folder and whatever is missing there or
    // went wrong; 0 when nothing did, else 1.
    int provjeriPodatke();
    TRegistr* registr() const;
    // The instance names in the order they were created.
    const QStringList& redoslijed() const { return redoslijed_; }

private:
    // Qt's own texts in Croatian: file dialogs, the print preview, the
    // buttons of message boxes.
    std::unique_ptr<QTranslator> prijevodQt_;
    QPointer<TRegistr> registr_;
    std::vector<QPointer<QWidget>> prozori_;
    QStringList redoslijed_;
};

}  // namespace veltrano
