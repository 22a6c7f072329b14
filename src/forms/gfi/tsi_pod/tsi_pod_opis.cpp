#include "common/obrazac/opis_obrasca.h"
#include "forms/gfi/tsi_pod/tsi_pod.h"

namespace veltrano {

// The statistical report's window: a header page and a table, which its own
// window class builds.
void registriraj_tsi_pod(RegistarObrazaca& r) {
    using R = Radnja;
    OpisObrasca o;
    o.forma = tsi::kFormaTsi;
    o.naslov = QStringLiteral("Obrazac TSI-POD");
    o.gumbi = {R::Novi, R::Otvori, R::Spremi, R::Klijenti, R::Servis, R::TekPrethodna,
               R::Fina, R::Dolje,  R::Gore,   R::Izlaz,    R::Pomoc};
    o.sirina = 1000;
    o.visina = 760;
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
