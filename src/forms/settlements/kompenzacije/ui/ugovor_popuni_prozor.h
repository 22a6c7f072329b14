#pragma once

#include "common/ui/prozor.h"
#include "forms/settlements/kompenzacije/ugovori.h"
#include "platform/controls/registry.h"

namespace veltrano {

// The fill-in dialog of a contract kind: its parties picked from the parties
// table, the dates and the place of the selected contract, a new contract
// and saving it.
class Tfr_ugovor_popuni : public Prozor {
    Q_OBJECT
public:
    Tfr_ugovor_popuni(komp::Ugovori& ugovori, std::function<komp::Subjekti*()> subjekti,
                      QWidget* parent = nullptr);

    // The selected contract into the fields, then the dialog; true when it
    // closed by saving.
    bool FormModal() override;

    komp::PopunaUgovora& motor() { return motor_; }

private:
    ControlRegistry kontrole_;
    komp::PopunaUgovora motor_;
};

}  // namespace veltrano
