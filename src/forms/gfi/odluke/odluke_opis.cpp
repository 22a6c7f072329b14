#include "common/obrazac/opis_obrasca.h"
#include "forms/gfi/odluke/odluke.h"

namespace veltrano {

// The decisions window: a template combo and a rich-text editor, which its
// own window class builds; no documents of the frame, no archive row.
void registriraj_odluke(RegistarObrazaca& r) {
    using R = Radnja;
    OpisObrasca o;
    o.forma = odluke::kFormaOdluke;
    o.naslov = QStringLiteral("Odluke");
    o.gumbi = {R::Otvori, R::Spremi, R::Ispis, R::Pdf, R::Izlaz};
    o.ikone = VarijantaIkona::C;
    o.sirina = 900;
    o.visina = 760;
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
