#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

// Page 0 of the VAT return window: the VAT return of July 2013.
namespace veltrano {
namespace {
using S = QString;
using namespace vat;
}  // namespace

void registriraj_pdv_2013_07(RegistarObrazaca& r) {
    // clang-format off
    const StranicaPdv s{0, S("ts_pdv_13"), S("Prijava poreza na dodanu vrijednost"),
                 {{S("pdv_13_"), 94}}, {}, S("pda"), {S("PDV_13_")}, S("PDV_13"), S("Obrazac PDV"),
                 ArhivaStranice{S("PDV")}, S("pdv_13_1"), S("pdv_13_2"), S("pdv_13_3"),
                 S("pdv_13_18"), PoljaStranice{S("pdv_13_"), 94}};
    // clang-format on
    OpisStranice o = opisStranicePdv(s);
    o.stavkaObrasca = QStringLiteral("PDV_2013_07");
    o.xml = izvozPdv(XmlPdv2013, {});
    o.xml->bezSheme = QStringLiteral(
        "Nema sheme obrasca iz srpnja 2013.; predložak slijedi najbližu, ObrazacPDV v8-0, koja "
        "traži adresu zastupnika koju taj obrazac nema.");
    o.kontrola = kontrolaPdv(0);
    r.dodajStranicu(kFormaPdv, std::move(o));
}

}  // namespace veltrano
