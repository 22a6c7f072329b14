#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

// Page 5 of the VAT return window: the record of refunds to travellers (PDV-F).
namespace veltrano {
namespace {
using S = QString;
using namespace vat;
}  // namespace

void registriraj_pdvf(RegistarObrazaca& r) {
    // clang-format off
    const StranicaPdv s{5, S("ts_pdvf_2014"),
                 S("Evidencija računa o prodanim dobrima radi povrata PDV-a u okviru putničkog prometa"),
                 {{S("pdvf_14_"), 8}}, {{S("pdvf_14_9"), 1, 0, 5}}, S("pfd"), {S("PDVF_14_")},
                 S("PDVF_14"), S("Obrazac PDVF"), std::nullopt, S("pdvf_14_1"), {}, {},
                 S("pdvf_14_2_de"), std::nullopt};
    // clang-format on
    OpisStranice o = opisStranicePdv(s);
    o.stavkaObrasca = QStringLiteral("PDV-F_2023");
    r.dodajStranicu(kFormaPdv, std::move(o));
}

}  // namespace veltrano
