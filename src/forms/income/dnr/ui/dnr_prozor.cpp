#include "common/ui/okvir_prozor.h"
#include "common/ui/pogledi_obrazaca.h"
#include "forms/income/dnr/dnr.h"
#include "forms/payroll/placa/ui/placa_prozor.h"

namespace veltrano {

// The DNR window is the frame's; "OBRAČUN PLAĆE" shows the run's one salary
// calculator and, on "&Da", takes its last results.
void registriraj_dnr_ui(RegistarPogleda& r) {
    r.dodaj(dnr::kForma, [](const OpisObrasca& o) {
        auto* w = new ProzorObrasca(o);
        if (auto* m = qobject_cast<dnr::ObrazacDnr*>(w->motorStranice()))
            m->postaviObracun([]() -> std::optional<TPlacaRezultat> {
                Tfr_placa& placa = fr_placa();
                if (!placa.FormModal()) return std::nullopt;
                return placa.motor().rezultat();
            });
        return w;
    });
}

}  // namespace veltrano
