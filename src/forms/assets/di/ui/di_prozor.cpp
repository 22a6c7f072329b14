#include "common/ui/okvir_prozor.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "forms/assets/di/di.h"

namespace veltrano {

// The asset list window is the frame's, with the dialogs its engine asks
// for: the question before the kuna-to-euro conversion, the messages of the
// list passes and the find dialog.
void registriraj_di_ui(RegistarPogleda& r) {
    r.dodaj(di::kForma, [](const OpisObrasca& o) {
        auto* w = new ProzorObrasca(o);
        if (auto* m = qobject_cast<di::ObrazacDi*>(w->motorStranice())) {
            m->postaviPitanje([w](const QString& tekst) {
                return pitajOkCancel(QStringLiteral("Kune u eure"), tekst, w);
            });
            m->postaviPoruke([w](const QString& tekst) { prikaziPoruku(tekst, w); });
            w->kontrole().get<ButtonControl>(QStringLiteral("bt_trazi")).setOnChange([w, m] {
                TraziUTablici(m->grid(), w);
            });
        }
        return w;
    });
}

}  // namespace veltrano
