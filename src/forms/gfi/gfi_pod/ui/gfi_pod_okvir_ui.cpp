#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardItemModel>
#include <QToolBar>
#include <QToolButton>

#include "common/arhiva.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/poruka.h"
#include "common/ui/radna_knjiga_ui.h"
#include "forms/gfi/gfi_pod/fina_izvoz.h"
#include "forms/gfi/gfi_pod/gfi_okvir.h"
#include "forms/gfi/gfi_pod/gfi_zapis.h"
#include "forms/gfi/gfi_pod/ui/gfi_pod_prozor.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {
namespace {

struct SatKursor {
    SatKursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~SatKursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

void Tfr_gfi_pod_engleski::pripremiOkvir() {
    // The export's six parts as check-box items; choosing one toggles it.
    auto* fina = fcButtonGroup1()->findChild<QComboBox*>(QStringLiteral("tcFINAIzvoz"));
    if (fina) {
        fina->setToolTip(QStringLiteral(
            "Za izvoz podataka u FINA-in GFI-POD odaberite koje dijelove želite izvesti"));
        auto* model = new QStandardItemModel(fina);
        for (const QString& s : gfi::FinaIzbor::stavke()) {
            auto* stavka = new QStandardItem(s);
            stavka->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            stavka->setData(Qt::Checked, Qt::CheckStateRole);
            model->appendRow(stavka);
        }
        fina->setModel(model);
        fina->setCurrentIndex(-1);
        connect(fina, &QComboBox::activated, this, [this, fina, model](int i) {
            finaIzbor_.tcFINAIzvozChange(i);
            model->item(i)->setData(finaIzbor_.ukljucena(i) ? Qt::Checked : Qt::Unchecked,
                                    Qt::CheckStateRole);
            fina->setCurrentIndex(-1);
        });
    }
    // No spreadsheet program is driven from here, so there is nothing to connect to.
    // A tool bar shows or hides its widgets through their actions.
    if (QToolButton* xls = gumb(Radnja::Xls))
        for (QAction* a : fcButtonGroup1()->actions())
            if (fcButtonGroup1()->widgetForAction(a) == xls) a->setVisible(false);
    if (QAction* a = stavka(Radnja::Xls)) a->setVisible(false);
}

void Tfr_gfi_pod_engleski::zavrsiUredjivanja() {
    for (auto& [i, v] : pogledi_) v->endEdit();
}

void Tfr_gfi_pod_engleski::bt_finaClick() {
    zavrsiUredjivanja();
    QString put;
    try {
        SatKursor sat;
        const PostavkeDokumenta postavke = postavkeDokumenta();
        gfi::IzvorFine izvor{gfi::predlozakIzTablica, gfi::mapaOpcihIzPrograma,
                             [&](const QString& naziv) -> std::optional<QString> {
                                 DatotecniDijalog d;
                                 d.Filter = QString::fromUtf16(gfi::kFilterFine);
                                 d.DefaultExt = ekstenzijaFiltera(d.Filter);
                                 d.pitajZamjenu = true;
                                 d.FilterIndex = 1;
                                 d.FileName = naziv;
                                 if (!postavke.mapaSpremanja.isEmpty())
                                     d.InitialDir = postavke.mapaSpremanja;
                                 QGuiApplication::restoreOverrideCursor();
                                 const QString izbor = pokaziDijalog(true, d, this);
                                 QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                                 if (izbor.isEmpty()) return std::nullopt;
                                 // A name typed without extension gets the workbook's.
                                 if (!QFileInfo(izbor).suffix().isEmpty())
                                     return putOvogSustava(izbor);
                                 return putOvogSustava(izbor + u'.' + d.DefaultExt);
                             }};
        put = gfi::FinaIzvoz(*motor_, finaIzbor_, izvor, postavke.redoslijedNaziva);
    } catch (const Error& e) {
        prikaziGresku(e, this);
        return;
    }
    if (put.isEmpty()) return;
    otvoriRadnuKnjigu(put, this);
}

void Tfr_gfi_pod_engleski::bt_tek_prethodnaClick() {
    zavrsiUredjivanja();
    try {
        gfi::bt_tek_prethodnaClick(
            *motor_, aktivnaStranica(),
            kontrole().get<CheckBoxControl>(QStringLiteral("cbEuri")).checked());
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_gfi_pod_engleski::bt_noviClick() {
    zavrsiUredjivanja();
    setWindowTitle(QStringLiteral("Obrazac GFI-POD - Novi"));
    dokument().sd_spremi.FileName.clear();
    gfi::bt_noviClick(*motor_, aktivnaStranica());
}

void Tfr_gfi_pod_engleski::bt_klijentiClick() {
    zavrsiUredjivanja();
    try {
        if (const std::optional<TKlijent> k = odaberiKlijenta(this)) gfi::KlijentUGfi(*motor_, *k);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_gfi_pod_engleski::bt_servisClick() {
    zavrsiUredjivanja();
    try {
        if (const std::optional<PodaciServisa> s = podaciServisa()) gfi::ServisUGfi(*motor_, *s);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

QByteArray Tfr_gfi_pod_engleski::sadrzajAktivne() const {
    try {
        return gfi::bajtoviGfiPod(*motor_);
    } catch (const Error&) {
        // A cell that is no number: the document cannot be written as it stands.
        return {};
    }
}

void Tfr_gfi_pod_engleski::closeEvent(QCloseEvent* event) {
    // A cell being typed keeps its text.
    zavrsiUredjivanja();
    ProzorObrasca::closeEvent(event);
}

}  // namespace veltrano
