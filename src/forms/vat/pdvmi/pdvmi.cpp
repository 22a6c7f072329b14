#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

// Page 6 of the VAT return window: the margin-scheme record of goods sold (PDV-MI).
namespace veltrano {
namespace {
using S = QString;
using namespace vat;
}  // namespace

void registriraj_pdvmi(RegistarObrazaca& r) {
    // clang-format off
    const StranicaPdv s{6, S("ts_pdvmi_14"),
                 S("Evidencije o prodanim dobrima na koja se primjenjuje posebni postupak oporezivanja marža"),
                 {{S("pdvmi_14_"), 8}}, {{S("pdvmi_14_7"), 1, 0, 12}}, S("pmi"), {S("PDVMI_14_")},
                 S("PDVMI_14"), S("Obrazac PDVMI"), std::nullopt, S("pdvmi_14_1"), {}, {}, {},
                 std::nullopt};
    // clang-format on
    OpisStranice o = opisStranicePdv(s);
    o.stavkaObrasca = QStringLiteral("PDV-MI");
    r.dodajStranicu(kFormaPdv, std::move(o));
}

}  // namespace veltrano
