#include "common/sifre/odabir_sifre.h"
#include "common/sifre/ui/uvoz_prozor.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "forms/profit/pd_2016/pd_2016.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

namespace veltrano {

// The return of 2016 is the frame's window with the activity picker.
void registriraj_pd_2016_ui(RegistarPogleda& r) {
    r.dodaj(pd2016::kForma, [](const OpisObrasca& o) {
        auto* w = new ProzorObrasca(o);
        w->kontrole().get<ButtonControl>(QStringLiteral("sb_nkd")).setOnChange([w] {
            try {
                Tfr_uvoz& uvoz = fr_uvoz();
                if (!uvoz.FormModal(OdabirSifre::kNkd)) return;
                const OdabirSifre& s = uvoz.odabir();
                auto& k = w->kontrole();
                k.get<EditControl>(pd2016::db(29)).setText(s.odabrano(OdabirSifre::kNkdSifra));
                k.get<EditControl>(pd2016::db(243)).setText(s.odabrano(OdabirSifre::kNkdNaziv));
            } catch (const Error& e) {
                prikaziGresku(e, w);
            }
        });
        return w;
    });
}

}  // namespace veltrano
