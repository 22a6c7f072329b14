#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

// Page 3 of the VAT return window: the annual VAT return PDV-K of 2013.
namespace veltrano {
namespace {
using S = QString;
using namespace vat;
}  // namespace

void registriraj_pdvk_2013(RegistarObrazaca& r) {
    // clang-format off
    const StranicaPdv s{3, S("ts_pdvk_2013"), S("Obrazac PDV-K"),
                 {{S("pdvk_13_"), 105}}, {}, S("pka"), {S("PDVK_13_")}, S("PDVK_13"),
                 S("Obrazac PDVK"), std::nullopt, S("pdvk_13_1"), S("pdvk_13_2"), S("pdvk_13_3"),
                 S("pdvk_13_18"), PoljaStranice{S("pdvk_13_"), 105}};
    // clang-format on
    OpisStranice o = opisStranicePdv(s);
    o.stavkaObrasca = QStringLiteral("PDVK_2013");
    o.xml = izvozPdv(XmlPdvk2013, {});
    o.xml->bezSheme = BezShemePdvk();
    o.kontrola = kontrolaPdv(3);
    r.dodajStranicu(kFormaPdv, std::move(o));
}

}  // namespace veltrano
