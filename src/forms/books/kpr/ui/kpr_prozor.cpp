#include <QAction>
#include <QGridLayout>
#include <QLabel>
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
#include "platform/grid/ui/column_aligned_row.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {

namespace {

// The totals stand under the columns they sum, with "UKUPNO" before them,
// and follow the columns as they are resized or scrolled: the page's line of
// the totals gives way to a row lined up under the table.
void ZbrojeviPoravnaj(ProzorObrasca* w, SheetView* tablica) {
    QWidget* zbrojevi[3] = {};
    for (int c = kpr::StGotovina; c <= kpr::StUkupno; ++c)
        zbrojevi[c - kpr::StGotovina] = w->findChild<QWidget*>(kpr::zbroj(c));
    if (!zbrojevi[0] || !zbrojevi[1] || !zbrojevi[2]) return;
    QWidget* stranica = zbrojevi[0]->parentWidget();
    auto* raspored = stranica ? qobject_cast<QGridLayout*>(stranica->layout()) : nullptr;
    if (!raspored) return;
    QLabel* natpis = nullptr;
    for (QLabel* l : stranica->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->buddy() == zbrojevi[0]) natpis = l;
    const int i = natpis ? raspored->indexOf(natpis) : -1;
    if (i < 0) return;
    int red = 0, stupac = 0, redova = 0, stupaca = 0;
    raspored->getItemPosition(i, &red, &stupac, &redova, &stupaca);
    raspored->removeWidget(natpis);
    // The line's fields stood side by side in a box of their own.
    if (QLayoutItem* polja = raspored->itemAtPosition(red, 1); polja && polja->layout()) {
        for (QWidget* z : zbrojevi) polja->layout()->removeWidget(z);
        QLayout* prazan = polja->layout();
        raspored->removeItem(polja);
        delete prazan;
    }
    auto* poravnato = new ColumnAlignedRow(tablica, stranica);
    poravnato->setObjectName(QStringLiteral("pn_zbrojevi"));
    for (int c = kpr::StGotovina; c <= kpr::StUkupno; ++c)
        poravnato->place(c, zbrojevi[c - kpr::StGotovina]);
    poravnato->setCaption(natpis);
    raspored->addWidget(poravnato, red, 0, 1, -1);
}

}  // namespace

// The book's window is the frame's, with the activity picker beside the
// activity code, the totals under their columns and the PDF button's note
// on the clipboard.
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
        if (auto* v = w->findChild<SheetView*>(kpr::kTablica)) {
            QObject::connect(v, &QAbstractItemView::clicked, w,
                             [m](const QModelIndex& i) { m->klikNaCeliju(i.row()); });
            ZbrojeviPoravnaj(w, v);
        }
        const QString napomena = QStringLiteral("\nU naziv dokumenta kliknuti Ctrl+V.");
        if (QToolButton* b = w->gumb(Radnja::Pdf); b && !b->toolTip().endsWith(napomena))
            b->setToolTip(b->toolTip() + napomena);
        return w;
    });
}

}  // namespace veltrano
