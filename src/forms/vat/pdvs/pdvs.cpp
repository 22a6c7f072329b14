#include "forms/vat/pdv_eu_liste.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

// Page 1 of the VAT return window: the list of acquisitions from other EU member states (PDV-S).
namespace veltrano {
namespace {
using S = QString;
using namespace vat;

const StranicaPdv& stranica() {
    // clang-format off
    static const StranicaPdv s{1, S("ts_pdvs"),
                 S("Prijava za stjecanje dobara i primljene usluge iz drugih država članica EU"),
                 {{S("pdvs_13_"), 31}}, {{S("pdvs_13_30"), 1, 0, 4}, {S("pdvs_13_31"), 0, 3, 4}},
                 S("psa"), {S("PDVS_13_")}, S("PDVS_13"), S("Obrazac PDVS"),
                 ArhivaStranice{S("PSA")}, S("pdvs_13_1"), S("pdvs_13_2"), S("pdvs_13_3"),
                 S("pdvs_13_18"), std::nullopt};
    // clang-format on
    return s;
}
}  // namespace

void registriraj_pdvs(RegistarObrazaca& r) {
    OpisStranice o = OpisListe(ListaPdvs(), stranica());
    o.stavkaObrasca = QStringLiteral("PDVS_2023");
    o.xml = izvozPdv(XmlPdvs, QStringLiteral("ObrazacPDVS/v1-0/ObrazacPDVS-v1-0.xsd"));
    o.kontrola = kontrolaPdv(1);
    r.dodajStranicu(kFormaPdv, std::move(o));
}

}  // namespace veltrano
