#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_stranica.h"

namespace veltrano {

// The VAT return window: eleven VAT forms as pages, chosen in the form combo;
// each return registers its own page and its item of the combo.
void registriraj_pdv(RegistarObrazaca& r) {
    OpisObrasca o;
    o.forma = vat::kFormaPdv;
    o.naslov = QStringLiteral("Porez na dodanu vrijednost");
    o.naslovStranice = true;
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
