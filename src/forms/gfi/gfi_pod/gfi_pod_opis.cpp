#include "common/obrazac/opis_obrasca.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"

namespace veltrano {

// The financial-statements window: six sheets of grids and the pages around
// them, which its own window class builds.
void registriraj_gfi_pod(RegistarObrazaca& r) {
    using R = Radnja;
    OpisObrasca o;
    o.forma = gfi::kFormaGfi;
    o.naslov = QStringLiteral("Obrazac GFI-POD");
    o.gumbi = {R::Novi,         R::Otvori, R::Spremi, R::Ispis, R::Pdf,   R::Klijenti, R::Servis,
               R::TekPrethodna, R::Fina,   R::Dolje,  R::Gore,  R::Izlaz, R::Pomoc,    R::Xls};
    o.sirina = 1100;
    o.visina = 760;
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
