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

// The settings window. The settings file, its fields and pages come with the
// settings; here it knows whether this is the first run of the program.
class TfPodaci : public Prozor {
    Q_OBJECT
public:
    explicit TfPodaci(QWidget* parent = nullptr);
    void FormCreate() override;

    // The first-run marker: "prvo" when the settings file was not found.
    QString lb_prvoOtvaranje;
    // The settings file.
    static QString PutIni();
    void SpremiIni();
};

}  // namespace veltrano
