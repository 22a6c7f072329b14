#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

// Page 4 of the VAT return window: the VAT return of January 2014.
namespace veltrano {
namespace {
using S = QString;
using namespace vat;
}  // namespace

void registriraj_pdv_2014_01(RegistarObrazaca& r) {
    // clang-format off
    const StranicaPdv s{4, S("ts_pdv_14"), S("Prijava poreza na dodanu vrijednost (2014/01)"),
                 {{S("pdv_14_"), 112}}, {}, S("pdd"), {S("PDV_14_")}, S("PDV_14"), S("Obrazac PDV"),
                 ArhivaStranice{S("PDV")}, S("pdv_14_1"), S("pdv_14_2"), S("pdv_14_3"),
                 S("pdv_14_18"), PoljaStranice{S("pdv_14_"), 112}};
    // clang-format on
    OpisStranice o = opisStranicePdv(s);
    o.stavkaObrasca = QStringLiteral("PDV_2014_01");
    o.xml = izvozPdv(XmlPdv2014, QStringLiteral("ObrazacPDV/v8-0/ObrazacPDV-v8-0.xsd"));
    o.kontrola = kontrolaPdv(4);
    r.dodajStranicu(kFormaPdv, std::move(o));
}

}  // namespace veltrano
