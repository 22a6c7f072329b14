#include <QAction>
#include <QToolButton>

#include "common/sifre/odabir_sifre.h"
#include "common/sifre/ui/uvoz_prozor.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "forms/books/kpr/kpr.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {

// The book's window is the frame's, with the activity picker beside the
// activity code and the PDF button's note on the clipboard.
void registriraj_kpr_ui(RegistarPogleda& r) {
    r.dodaj(kpr::kForma, [](const OpisObrasca& o) {
        auto* w = new ProzorObrasca(o);
        auto* m = qobject_cast<kpr::ObrazacKpr*>(w->motorStranice());
        if (!m) return w;
        w->kontrole().get<ButtonControl>(QStringLiteral("sb_fr_unos_nkd")).setOnChange([w, m] {
            try {
                Tfr_uvoz& uvoz = fr_uvoz();
                if (!uvoz.FormModal(OdabirSifre::kNkd)) return;
                const OdabirSifre& s = uvoz.odabir();
                m->NkdOdabran(s.odabrano(OdabirSifre::kNkdSifra),
                              s.odabrano(OdabirSifre::kNkdNaziv));
            } catch (const Error& e) {
                prikaziGresku(e, w);
            }
        });
        if (auto* v = w->findChild<SheetView*>(kpr::kTablica))
            QObject::connect(v, &QAbstractItemView::clicked, w,
                             [m](const QModelIndex& i) { m->klikNaCeliju(i.row()); });
        const QString napomena = QStringLiteral("\nU naziv dokumenta kliknuti Ctrl+V.");
        if (QToolButton* b = w->gumb(Radnja::Pdf); b && !b->toolTip().endsWith(napomena))
            b->setToolTip(b->toolTip() + napomena);
        return w;
    });
}

}  // namespace veltrano
