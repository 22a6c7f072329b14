#include "app/pricuva/ui/napredak_pricuve.h"

#include <QApplication>
#include <QPointer>
#include <cmath>

#include "common/nalazi.h"
#include "common/ui/zajednicki_prozori.h"

namespace veltrano {
namespace {
TfrmProgress* prozorNapretka() {
    pripremiProzorPokretanja(QStringLiteral("frmProgress"));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfrmProgress*>(w);
            p && p->objectName() == QLatin1String("frmProgress"))
            return p;
    return nullptr;
}
}  // namespace

ArchiveProgress napredakArhive(QWidget* prozor, bool zaPricuvu) {
    Napredak& napredak = zajednickiNapredak();
    napredak.zapocni();
    QPointer<QWidget> vlasnik(prozor);
    ArchiveProgress p;
    p.overall = [&napredak, vlasnik, zaPricuvu](ArchiveProgress::Phase faza, double posto) {
        TfrmProgress* w = prozorNapretka();
        if (w && faza == ArchiveProgress::Phase::Start) {
            if (zaPricuvu) {
                w->pn_glavni->show();
                w->pn_drugi->show();
                if (vlasnik) w->move(vlasnik->pos());
                w->resize(w->width(), 187);
                w->setWindowTitle(QStringLiteral("Arhiviram. Molim pričekajte."));
            }
            w->show();
        } else if (w && faza == ArchiveProgress::Phase::End) {
            w->hide();
        }
        napredak.postaviUkupno(static_cast<int>(std::lround(posto)));
        QCoreApplication::processEvents();
        return !napredak.Prekid;
    };
    p.file = [&napredak](const QString& clan, double posto) {
        napredak.postaviDatoteku(clan, static_cast<int>(std::lround(posto)));
        QCoreApplication::processEvents();
        return !napredak.Prekid;
    };
    return p;
}

}  // namespace veltrano
