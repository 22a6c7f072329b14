#pragma once

#include <memory>

#include "common/ui/prozor.h"
#include "forms/settlements/kompenzacije/subjekti.h"
#include "platform/controls/registry.h"

class QToolButton;

namespace veltrano {

// The parties window "Subjekti": the parties table with "+", delete and
// "Spremiti", the party names to jump to and the client database's companies
// to fill the current row from. Closing hides it; the settlement window's
// closing ends it, so that the next opening reads the file anew.
class Tfr_subjekti : public Prozor {
    Q_OBJECT
public:
    explicit Tfr_subjekti(QWidget* parent = nullptr);
    ~Tfr_subjekti() override;

    // Loads the table and the client names once, whoever makes the window.
    void FormCreate() override;
    // The open cell editor's text goes into the table.
    void FormClose();

    komp::Subjekti& motor() { return motor_; }
    void SpeedButton27Click();
    void SpeedButton28Click();
    void SpeedButton26Click();

    QToolButton* SpeedButton26 = nullptr;
    QToolButton* SpeedButton27 = nullptr;
    QToolButton* SpeedButton28 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void radnja(void (komp::Subjekti::*korak)());

    ControlRegistry kontrole_;
    komp::Subjekti motor_{kontrole_};
    bool napravljen_ = false;
};

// The parties window while it exists, else nullptr.
Tfr_subjekti* fr_subjekti();
// The parties window, made and loaded when it does not exist.
Tfr_subjekti& napraviSubjekte();
// Ends the parties window (the settlement window closed).
void zatvoriSubjekte();

// Commits the text of a table's open cell editor in the window, as leaving
// the cell would.
void zavrsiUnosCelija(QWidget* prozor);

}  // namespace veltrano
