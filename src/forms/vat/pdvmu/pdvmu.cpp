#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

// Page 7 of the VAT return window: the margin-scheme record of goods bought (PDV-MU).
namespace veltrano {
namespace {
using S = QString;
using namespace vat;
}  // namespace

void registriraj_pdvmu(RegistarObrazaca& r) {
    // clang-format off
    const StranicaPdv s{7, S("ts_pdvmu_14"),
                 S("Evidencija o nabavljenim dobrima u posebnom postupku oporezivanja marže"),
                 {{S("pdvmu_14_"), 6}}, {{S("pdvmu_14_7"), 1, 0, 7}}, S("pmu"), {S("PDVMU_14_")},
                 S("PDVMU_14"), S("Obrazac PDVMU"), std::nullopt, S("pdvmu_14_1"), {}, {}, {},
                 std::nullopt};
    // clang-format on
    OpisStranice o = opisStranicePdv(s);
    o.stavkaObrasca = QStringLiteral("PDV-MU");
    r.dodajStranicu(kFormaPdv, std::move(o));
}

}  // namespace veltrano
