#include "common/ui/pogledi_obrazaca.h"
#include "forms/profit/pd_2024/ui/pd_2024_prozor.h"
#include "forms/profit/pd_nn/pd_nn.h"

namespace veltrano {

// The cash-basis return's window `Tfr_dobit_nn`: the return of 2024's
// window over the grid `sg_pd_nn`, whose "next" reaches the law page and
// whose loss page converts nothing from kuna.
const VarijantaProzoraPd& prozorPdNn() {
    static const VarijantaProzoraPd v{
        pd::varijantaPdNn(),
        pd::ispisPdNn(),
        pd::xmlPdNn(),
        QStringLiteral("PD-NN - Novi"),
        QStringLiteral("PD-NN"),
        QStringLiteral(
            "X. PREGLED NEISKORIŠTENIH PRAVA NA PRIJENOS GUBITKA PREMA GODINAMA NASTANKA"),
        QStringLiteral("XI. RASHODI DAROVANJA"),
        QStringLiteral("Preneseni porezni gubitak "),
        QStringLiteral("Porezna stopa"),
        false,
        true,
    };
    return v;
}

void registriraj_pd_nn_ui(RegistarPogleda& r) {
    r.dodaj(pd::kFormaPdNn, [](const OpisObrasca& o) {
        OpisObrasca vlastiti = o;
        vlastiti.stranice.clear();
        return new Tfr_pd_2017(vlastiti, prozorPdNn());
    });
}

}  // namespace veltrano
