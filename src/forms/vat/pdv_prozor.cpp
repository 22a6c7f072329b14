#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_stranica.h"

namespace veltrano {

// The VAT return window: eleven VAT forms as pages, chosen in the form combo;
// each return registers its own page.
void registriraj_pdv(RegistarObrazaca& r) {
    OpisObrasca o;
    o.forma = vat::kFormaPdv;
    o.naslov = QStringLiteral("Porez na dodanu vrijednost");
    o.naslovStranice = true;
    // In the order of the Windows sorted combo, which passes over the hyphens.
    o.stavkeObrazaca = {
        QStringLiteral("PDV_2013_07\t0"), QStringLiteral("PDV_2014_01\t4"),
        QStringLiteral("PDV_2023\t10"),   QStringLiteral("PDV-F_2023\t5"),
        QStringLiteral("PDVK_2013\t3"),   QStringLiteral("PDV-K_2014\t8"),
        QStringLiteral("PDV-MI\t6"),      QStringLiteral("PDV-MU\t7"),
        QStringLiteral("PDVS_2023\t1"),   QStringLiteral("PPO-2013/2014\t9"),
        QStringLiteral("ZP_2023\t2")};
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
