#include <QAction>
#include <QToolButton>

#include "common/nalazi.h"
#include "common/sifre/odabir_sifre.h"
#include "common/sifre/ui/uvoz_prozor.h"
#include "common/tablice/gfi_uvoz.h"
#include "common/ui/napredak_citanja.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "common/uvoz/ui/uvoz_prozor.h"
#include "common/uvoz/uvoz.h"
#include "common/xml/control_value_source.h"
#include "forms/profit/pd_2016/pd_2016.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

namespace veltrano {
namespace {

// "XML" checks the account table, then the whole return into the message
// list, then the required fields, before the frame writes the document.
void izvozPd2016(ProzorObrasca* w) {
    try {
        const pd2016::ProvjeraIzvoza p =
            pd2016::provjeraPrijeIzvoza(xml::ControlValueSource(w->kontrole()));
        if (!p.tablica.isEmpty()) {
            prikaziPoruku(p.tablica, w);
            return;
        }
        if (!p.nalazi.isEmpty()) {
            Tfr_joppd_kontrole& prozor = fr_joppd_kontrole();
            NalaziUPopis(p.nalazi, zajednickiNalazi(), 20);
            prozor.prikazi();
            return;
        }
        for (const QString& poruka : p.obavezna) prikaziPoruku(poruka, w);
        if (!p.obavezna.isEmpty()) return;
    } catch (const Error& e) {
        prikaziGresku(e, w);
        return;
    }
    w->bt_xmlClick();
}

// "Uvoz": the source dialog without the profit-tax return and the levy
// pages, then the statement read with the wait window's progress.
void uvozPd2016(ProzorObrasca* w) {
    Tfr_ucitavam cekaj(w);
    const Tfr_ucitavam::Prikaz prikaz(cekaj);
    cekaj.postaviPostotak(20);
    Uvoz& u = uvoz();
    u.pripremiZaGfi();
    cekaj.postaviPostotak(40);
    if (!frUvoz(w)->FormModal()) return;
    GfiUvoz& citac = gfiUvoz();
    const NapredakCitanja napredak(citac, cekaj);
    pd2016::UvozGfi ishod;
    try {
        ishod = pd2016::uvozIzGfi(w->kontrole(), citac, u.izvorGfi(),
                                  [&cekaj](int p) { cekaj.postaviPostotak(p); });
    } catch (const Error& e) {
        cekaj.FormHide();
        prikaziGresku(e, w);
        return;
    }
    cekaj.FormHide();
    for (const QString& p : napredak.novePoruke() + ishod.poruke) prikaziPoruku(p, w);
}

}  // namespace

// The return of 2016 is the frame's window with the activity picker and
// the export's own checks.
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
        w->kontrole().get<ButtonControl>(QStringLiteral("btUvoz")).setOnChange([w] {
            uvozPd2016(w);
        });
        if (auto* b = w->findChild<QToolButton*>(QStringLiteral("bt_xml"))) {
            b->disconnect(w);
            QObject::connect(b, &QToolButton::clicked, w, [w] { izvozPd2016(w); });
        }
        if (auto* a = w->findChild<QAction*>(QStringLiteral("miXML"))) {
            a->disconnect(w);
            QObject::connect(a, &QAction::triggered, w, [w] { izvozPd2016(w); });
        }
        return w;
    });
}

}  // namespace veltrano
