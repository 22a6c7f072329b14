#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

// Page 8 of the VAT return window: the annual VAT return PDV-K of 2014.
namespace veltrano {
namespace {
using S = QString;
using namespace vat;
}  // namespace

void registriraj_pdvk_2014(RegistarObrazaca& r) {
    // clang-format off
    const StranicaPdv s{8, S("ts_pdvk_14"), S("Obrazac PDV-K (2014)"),
                 {{S("pdvk_14_"), 95}, {S("pdvk_5_"), 61}, {S("pdvk_6_"), 61}}, {}, S("pkb"),
                 {S("PDVK_14_"), S("PDVK_5_"), S("PDVK_6_")}, S("PDVK_14"), S("Obrazac PDVK"),
                 std::nullopt, S("pdvk_14_1"), S("pdvk_14_2"), S("pdvk_14_3"), S("pdvk_14_18"),
                 std::nullopt};
    // clang-format on
    OpisStranice o = opisStranicePdv(s);
    o.stavkaObrasca = QStringLiteral("PDV-K_2014");
    o.xml = izvozPdv(Xml_pdvk_14, {});
    o.xml->bezSheme = BezShemePdvk();
    r.dodajStranicu(kFormaPdv, std::move(o));
}

}  // namespace veltrano
