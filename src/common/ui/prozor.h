#pragma once

#include <QDialog>
#include <QString>
#include <functional>

namespace veltrano {

// A shared window of the program: named after its instance, with its caption.
// Modal use goes through FormModal, which answers true on OK.
class Prozor : public QDialog {
    Q_OBJECT
public:
    Prozor(const QString& instanca, const QString& naslov, QWidget* parent = nullptr);
    virtual bool FormModal();
    // The window's own preparation at start-up, run right after it is made;
    // an error here is shown and start-up goes on with the next window.
    virtual void FormCreate() {}
    // Places the window in the middle of the screen.
    void centriraj();
};

// The shared windows are made in a fixed order at start-up, the main window
// first and the others once it is up. Makes sure the window of that instance
// is made and prepared, with every window before it in that order; does
// nothing when no start-up is waiting or the instance is not one of them.
void pripremiProzorPokretanja(const QString& instanca);
// Set by the start-up while windows wait; empty afterwards.
void postaviPripremuProzora(std::function<void(const QString&)> priprema);

}  // namespace veltrano
