#pragma once

#include <QDialog>
#include <QString>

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
};

}  // namespace veltrano
