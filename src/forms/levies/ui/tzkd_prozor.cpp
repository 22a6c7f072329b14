/*
 * Puts two extra commands into a form window and runs them: an import of chosen statements into
 * its pages and a transfer of total revenue. The constructor makes a tool button and a menu entry
 * for each command and connects both to the same handler, so either way in behaves alike. The
 * import goes from the shared chooser window to levies::UvozUStranice while a wait window shows
 * progress, and errors from both commands end in prikaziGresku. The registration function at the
 * end ties the window to its form.
 */
#include "forms/levies/ui/tzkd_prozor.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "common/tablice/gfi_uvoz.h"
#include "common/ui/ikone_ui.h"
#include "common/ui/napredak_citanja.h"
#include "common/ui/pogledi_obrazaca.h"
#include "common/ui/poruka.h"
#include "common/ui/zajednicki_prozori.h"
#include "common/uvoz/ui/uvoz_prozor.h"
#include "common/uvoz/uvoz.h"
#include "forms/levies/tzkd.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

namespace veltrano {
namespace {

// The tool bar's entry that holds the button, to insert another before it.
QAction* akcijaGumba(QToolBar* alatna, QWidget* gumb) {
    // A null button, or one this tool bar does not hold, gives nullptr, which the caller takes as
    // "append at the end".
    if (gumb)
        for (QAction* a : alatna->actions())
            if (alatna->widgetForAction(a) == gumb) return a;
    return nullptr;
}

}  // namespace

Tfr_TzKdPdvk::Tfr_TzKdPdvk(const OpisObrasca& opis, QWidget* parent) : ProzorObrasca(opis, parent) {
    // The import stands after "Spremi", the revenue after "Servis", in the
    // tool bar as in the menu.
    const auto noviGumb = [this](const char* ime, const QString& natpis, Radnja prije,
                                 void (Tfr_TzKdPdvk::*radnja)()) {
        auto* b = new QToolButton(fcButtonGroup1());
        b->setObjectName(QString::fromLatin1(ime));
        b->setText(natpis);
        b->setToolTip(natpis);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
        QAction* ispred = akcijaGumba(fcButtonGroup1(), gumb(prije));
        if (ispred)
            fcButtonGroup1()->insertWidget(ispred, b);
        else
            fcButtonGroup1()->addWidget(b);
        connect(b, &QToolButton::clicked, this, radnja);
        return b;
    };
    const auto novaStavka = [this](const char* ime, const QString& natpis, Radnja prije,
                                   void (Tfr_TzKdPdvk::*radnja)()) -> QAction* {
        // Without a menu the entry is not made, so miUvoz and miUnesiprihod stay null.
        if (!MainMenu1()) return nullptr;
        auto* a = new QAction(natpis, this);
        a->setObjectName(QString::fromLatin1(ime));
        MainMenu1()->insertAction(stavka(prije), a);
        connect(a, &QAction::triggered, this, radnja);
        return a;
    };
    const QString uvozNatpis = QStringLiteral("Ispunjavanje obrazaca iz GFI-POD i PD obrazaca");
    const QString prihodNatpis = QStringLiteral("Unesi ukupan prihod iz prijave poreza na dobit.");
    btUvoz = noviGumb("btUvoz", uvozNatpis, Radnja::Ispis, &Tfr_TzKdPdvk::btUvozClick);
    bt_prihod =
        noviGumb("bt_prihod", prihodNatpis, Radnja::Naprijed, &Tfr_TzKdPdvk::bt_prihodClick);
    miUvoz = novaStavka("miUvoz", uvozNatpis, Radnja::Spremi, &Tfr_TzKdPdvk::btUvozClick);
    miUnesiprihod =
        novaStavka("miUnesiprihod", prihodNatpis, Radnja::Izlaz, &Tfr_TzKdPdvk::bt_prihodClick);
    // Pictures, hints and shortcuts of the new entries, as of the others.
    try {
        // Runs once the new entries exist and have their object names. An Error here is shown and
        // the window still opens.
        IkonePostavi3(this, opis.ikone);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_TzKdPdvk::btUvozClick() {
    // Made at the first import and reused by later ones.
    if (!cekanje_) cekanje_ = new Tfr_ucitavam(this);
    Tfr_ucitavam& cekaj = *cekanje_;
    const Tfr_ucitavam::Prikaz prikaz(cekaj);

    Uvoz& u = uvoz();
    u.pripremiZaNamete();
    cekaj.postaviPostotak(20);
    cekaj.postaviPostotak(40);
    // A false result from the chooser ends the command here, before a statement is read into the
    // pages.
    if (!frUvoz(this)->FormModal()) return;
    GfiUvoz& citac = gfiUvoz();
    const NapredakCitanja napredak(citac, cekaj);
    levies::IshodUvoza ishod;
    try {
        ishod = levies::UvozUStranice(
            kontrole(), {u.izvorGfi(), u.fePdb().text(), u.odabraniObrasci()}, citac,
            [this](const QString& p) { prikaziPoruku(p, this); },
            [&cekaj](int p) { cekaj.postaviPostotak(p); });
    } catch (const Error& e) {
        // The wait window is hidden first, so that it does not stand over the message.
        cekaj.FormHide();
        prikaziGresku(e, this);
        return;
    }
    cekaj.FormHide();
    for (const QString& p : napredak.novePoruke()) prikaziPoruku(p, this);
    // Errors collected during the import come last, joined into one message with a line for each.
    if (!ishod.greske.isEmpty()) prikaziGresku(Error(ishod.greske.join(u'\n')), this);
}

void Tfr_TzKdPdvk::bt_prihodClick() {
    try {
        // Returned errors are thrown as one Error, so they reach the same handler as an Error
        // thrown by the call itself.
        const QStringList greske = levies::PrihodIzOdabranogPdb(kontrole());
        if (!greske.isEmpty()) throw Error(greske.join(u'\n'));
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void registriraj_tzkd_ui(RegistarPogleda& r) {
    r.dodaj(levies::kForma, [](const OpisObrasca& o) { return new Tfr_TzKdPdvk(o); });
}

}  // namespace veltrano
