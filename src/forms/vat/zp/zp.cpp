#include "forms/vat/pdv_eu_liste.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

// Page 2 of the VAT return window: the list of supplies to other EU member states (ZP).
namespace veltrano {
namespace {
using S = QString;
using namespace vat;

const StranicaPdv& stranica() {
    // clang-format off
    static const StranicaPdv s{2, S("ts_zp_2013"),
                 S("Zbirna prijava za isporuke dobara i usluga u druge države članice Europske unije"),
                 {{S("zp_13_"), 31}}, {{S("zp_13_30"), 1, 0, 6}, {S("zp_13_31"), 0, 3, 6}},
                 S("zpa"), {S("ZP_13_")}, S("ZP_13"), S("Obrazac ZP"), std::nullopt,
                 S("zp_13_1"), S("zp_13_2"), S("zp_13_3"), S("zp_13_18"), std::nullopt};
    // clang-format on
    return s;
}
}  // namespace

void registriraj_zp(RegistarObrazaca& r) {
    OpisStranice o = OpisListe(ListaZp(), stranica());
    o.stavkaObrasca = QStringLiteral("ZP_2023");
    o.xml = izvozPdv(XmlZp, QStringLiteral("ObrazacZP/v1-0/ObrazacZP-v1-0.xsd"));
    o.kontrola = kontrolaPdv(2);
    r.dodajStranicu(kFormaPdv, std::move(o));
}

}  // namespace veltrano
