#pragma once

#include "app/clients/unos_klijenta.h"
#include "common/ui/prozor.h"

class QGroupBox;
class QLineEdit;
class QToolButton;

namespace veltrano {

class Tfr_baza;

// The client card "Unos": one client of the client database as labelled
// fields, opened modally from the client window each time anew.
class Tfr_unos : public Prozor {
    Q_OBJECT
public:
    explicit Tfr_unos(Tfr_baza& baza, ReferentneTablice* tablice = referentneTablice());

    UnosKlijenta& unos() { return unos_; }
    QLineEdit* b(int broj) const;

    // The fields from the current client, then modal.
    bool FormModal() override;

    void bt_noviClick();
    void bt_sljedeciClick();
    void bt_prethodniClick();
    // "Pro&mijeni": the card written into the client table and saved, then
    // checked; findings go to the message-list window without a question.
    void bt_promijeniClick();
    void bt_doClick();

protected:
    void done(int rezultat) override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void osvjeziVrstu();
    // A titled group of two labelled pickers.
    QGroupBox* dvaBiraca(const QString& naslov, const QString& prvi, Control& c1,
                         const QString& drugi, Control& c2);

    Tfr_baza& baza_;
    UnosKlijenta unos_;
    std::vector<QLineEdit*> polja_;
};

}  // namespace veltrano
