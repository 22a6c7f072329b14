/*
 * Fills a page's header fields with a chosen client or the accounting service's data, which come
 * from two replaceable callbacks shared by all windows.
 */
#include "common/ui/okvir_obveznik_ui.h"

#include "common/ui/okvir_prozor.h"
#include "common/ui/poruka.h"
#include "platform/base/error.h"

namespace veltrano {
namespace {

OdabirKlijenta& odabir() {
    static OdabirKlijenta o;
    return o;
}

IzvorServisa& izvor() {
    static IzvorServisa i;
    return i;
}

}  // namespace

void postaviOdabirKlijenta(OdabirKlijenta o) {
    odabir() = std::move(o);
}
void postaviIzvorServisa(IzvorServisa i) {
    izvor() = std::move(i);
}

std::optional<TKlijent> OdaberiKlijenta(QWidget* roditelj) {
    return odabir() ? odabir()(roditelj) : std::nullopt;
}

PodaciServisa PodaciServisaIzPostavki() {
    return izvor() ? izvor()() : PodaciServisa{};
}

void ObveznikIzBaze(ProzorObrasca& obrazac) {
    const ZaglavljeObveznika* zaglavlje = obrazac.zaglavlje(obrazac.aktivnaStranica());
    // Without a header there are no fields to fill, so the client window is not even opened.
    if (!zaglavlje || !odabir()) return;
    try {
        // The form is the parent of the client window; an empty result leaves the fields as they
        // were.
        if (const std::optional<TKlijent> klijent = odabir()(&obrazac))
            KlijentUObrazac(obrazac.kontrole(), zaglavlje->obveznik, *klijent);
    } catch (const Error& e) {
        prikaziGresku(e, &obrazac);
    }
}

void ServisIzPostavki(ProzorObrasca& obrazac, int stranica) {
    const ZaglavljeObveznika* zaglavlje = obrazac.zaglavlje(stranica);
    if (!zaglavlje || !izvor()) return;
    try {
        // The source is asked again on each fill, and an Error it throws is shown over the form.
        OsnovnePostavkeUnos(obrazac.kontrole(), zaglavlje->servis, izvor()());
    } catch (const Error& e) {
        prikaziGresku(e, &obrazac);
    }
}

}  // namespace veltrano
