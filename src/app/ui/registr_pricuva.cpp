// The main window's daily backup when it closes and its version check once shown.
#include <QCoreApplication>

#include "app/pricuva/pricuva.h"
#include "app/pricuva/ui/napredak_pricuve.h"
#include "app/settings/postavke.h"
#include "app/ui/poruke.h"
#include "app/ui/prozori_obrazaca.h"
#include "app/ui/registr.h"
#include "common/nalazi.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/paths.h"
#include "common/ui/poruka.h"
#include "common/ui/prozor.h"
#include "common/verzija.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"

namespace veltrano {

void TRegistr::Arhiv() {
    // The settings window's preparation reads the settings.
    pripremiProzorPokretanja(QStringLiteral("fPodaci"));
    const Postavke& p = postavke();
    pricuva::SadrzajPricuve sadrzaj;
    sadrzaj.baza = p.PutBaze();
    sadrzaj.arhiviranje = p.arhiviranje();
    sadrzaj.mapaPodataka = p.mapaPodataka();
    sadrzaj.maske = pricuva::MaskePricuve(ekstenzijeDokumenata(registarObrazaca()));
    for (const QString& m : pricuva::MapePodataka())
        sadrzaj.mapeCijele << paths::MapaIznadPrograma() + m;
    const ArchiveProgress napredak = napredakArhive(this, true);
    try {
        pricuva::Arhiv(sadrzaj, paths::MapaPricuve(), Clock::today(), napredak);
    } catch (const Error& e) {
        // Cancel is the user's own choice and needs no message.
        if (!zajednickiNapredak().Prekid)
            prikaziGresku(Error(QStringLiteral("Dnevna pričuva nije spremljena.\n") + e.message()),
                          this);
    }
}

void TRegistr::ProvjeriVerziju() {
    try {
        veltrano::ProvjeriVerziju(GetVersion());
    } catch (...) {
        // A failed version check never stops the start.
        NovaVerzija = false;
    }
    if (!NovaVerzija) return;
    pripremiProzorPokretanja(QStringLiteral("fr_poruke"));
    auto* poruke = qobject_cast<Tfr_poruke*>(
        ProzoriObrazaca::instanca().trenutni(QStringLiteral("fr_poruke")));
    if (!poruke || !poruke->PrikaziObavijest()) return;
    BrowseURL(StranicaPreuzimanja());
    bezGasenja_ = true;
    QCoreApplication::exit(0);
}

}  // namespace veltrano
