/*
 * Passes Open, the chosen taxpayer and the service data on to the motor, and shows an Error from
 * the motor in a message over the window.
 */
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/poruka.h"
#include "forms/income/doh_2024/ui/doh_2024_prozor.h"
#include "platform/base/error.h"

namespace veltrano {

void Tfr_dohodak::bt_otvoriClick() {
    ProzorObrasca::bt_otvoriClick();
    try {
        // Runs whenever the base call returns, without asking whether a document was loaded.
        motor_->nakonOtvaranja();
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_dohodak::bt_klijentiClick() {
    try {
        // An empty optional leaves the return as it was.
        if (const std::optional<TKlijent> klijent = odaberiKlijenta(this))
            motor_->KlijentUObrazac(*klijent);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_dohodak::bt_servisClick() {
    try {
        if (const std::optional<PodaciServisa> servis = podaciServisa())
            motor_->ServisUObrazac(*servis);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

}  // namespace veltrano
