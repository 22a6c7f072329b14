/*
 * Ties the calculation window to this return's motor and puts four buttons beside the grid at
 * index 33. Each button calls a motor step, two of them with the row that is current at the click.
 * The views and their page layouts must already exist, because the page is found through the
 * view's parent and part of its layout is rebuilt.
 */
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "common/ui/poruka.h"
#include "forms/income/doh_2024/ui/doh_2024_prozor.h"
#include "platform/base/error.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {

void Tfr_dohodak::pripremiIzracun() {
    // The calculation window serves this return from now on.
    fr_doh_izracun_2().motor().postaviObrazac(motor_.get());

    // The buttons of the 'Izračun' page beside the persons' grid.
    SheetView* v = pogledi_[33];
    QWidget* stranica = v ? v->parentWidget() : nullptr;
    auto* l = qobject_cast<QVBoxLayout*>(stranica ? stranica->layout() : nullptr);
    // A missing view gives a null page and so a null layout, as qobject_cast passes null through.
    // The motor is already connected by then; only the buttons are left out.
    if (!l) return;
    // Read at click time; with no current cell it gives -1, which goes to the motor unchanged.
    const auto tekuciRed = [v] { return v->currentIndex().row(); };
    const struct {
        const char* ime;
        const char16_t* natpis;
        const char16_t* savjet;
        std::function<void()> radnja;
    } gumbi[] = {
        {"fcButtonGroup1fcShapeBtn1", u"Obriši sve", nullptr,
         [this] { motor_->fcButtonGroup1fcShapeBtn1Click(); }},
        {"fcButtonGroup1fcShapeBtn2", u"Obriši odabranog",
         u"Postavlja odabrani red u početno stanje",
         [this, tekuciRed] { motor_->fcButtonGroup1fcShapeBtn2Click(tekuciRed()); }},
        {"fcButtonGroup1fcShapeBtn3", u"Datumi odabranog",
         u"Postavlja datume u odabranom redu u početno stanje",
         [this, tekuciRed] { motor_->fcButtonGroup1fcShapeBtn3Click(tekuciRed()); }},
        {"fcButtonGroup1fcShapeBtn4", u"Popuni invalidnost\n(iz točke 1.6)", nullptr,
         [this] { motor_->fcButtonGroup1fcShapeBtn4Click(); }},
    };
    auto* stupac = new QVBoxLayout;
    for (const auto& g : gumbi) {
        auto* b = new QPushButton(QString::fromUtf16(g.natpis), stranica);
        b->setObjectName(QString::fromLatin1(g.ime));
        if (g.savjet) b->setToolTip(QString::fromUtf16(g.savjet));
        // The action is copied into the lambda because the table ends with this method, while the
        // button lives on.
        connect(b, &QPushButton::clicked, this, [this, r = g.radnja] {
            try {
                r();
            } catch (const Error& e) {
                prikaziGresku(e, this);
            }
        });
        stupac->addWidget(b);
    }
    stupac->addStretch(1);
    // The grid and the buttons side by side, where the grid stood.
    const int mjesto = l->indexOf(v);
    // The position is read before this: once the view is removed, indexOf gives -1 and
    // insertLayout would append at the end.
    l->removeWidget(v);
    auto* h = new QHBoxLayout;
    h->addWidget(v);
    h->addLayout(stupac);
    h->addStretch(1);
    l->insertLayout(mjesto, h);
}

}  // namespace veltrano
