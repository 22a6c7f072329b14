#include "forms/vat/pdv_2013_07/pdv_2013_07.h"

#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_stari.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

namespace veltrano {
namespace vat {
namespace {

using S = QString;

const StranicaPdv& stranica() {
    // clang-format off
    static const StranicaPdv s{0, S("ts_pdv_13"), S("Prijava poreza na dodanu vrijednost"),
                 {{S("pdv_13_"), 94}}, {}, S("pda"), {S("PDV_13_")}, S("PDV_13"), S("Obrazac PDV"),
                 ArhivaStranice{S("PDV")}, S("pdv_13_1"), S("pdv_13_2"), S("pdv_13_3"),
                 S("pdv_13_18"), PoljaStranice{S("pdv_13_"), 94}};
    // clang-format on
    return s;
}

}  // namespace

const TablicaPdv& TablicaPdv2013() {
    static const TablicaPdv t = [] {
        StariPdv s;
        s.prefix = S("pdv_13_");
        s.naslov = S("Prijava poreza na dodanu vrijednost");
        s.stablo = S("pn_pdv_13_");
        s.datum = S("ce_42a");
        s.vrstaPovrata = 94;
        // The branch combo writes the branch and its code at once.
        s.ispostavaPiseSifru = true;
        s.oibZnamenke = true;
        // Only picking a date rewrites the stamp.
        s.vrijemeMijenjaOznaku = false;
        s.dioIIIZaseban = false;
        // Parts I and II name the euro, part III still the kuna.
        s.vrijednostI = s.vrijednostII = S("VRIJEDNOST (iznos u eurima i centima)");
        s.porezII = S("PDV PO STOPI 5%, 10% i 25% (iznos u eurima i centima)");
        s.vrijednostIII = S("VRIJEDNOST (iznos u kunama i lipama)");
        s.porezIII = S("PRETPOREZ (iznos u kunama i lipama)");
        s.redci = RedciStarogPdv(DijeloviIIiIII2013());
        return TablicaStarogPdv(s);
    }();
    return t;
}

OpisStranice OpisPdv2013() {
    OpisStranice o = opisStranicePdv(stranica());
    o.stavkaObrasca = QStringLiteral("PDV_2013_07");
    opisStarogPdv(o, TablicaPdv2013(), S("fc_pdv_2013_07"));
    o.xml = izvozPdv(XmlPdv2013, QStringLiteral("ObrazacPDV/v7-0/ObrazacPDV-v7-0.xsd"));
    o.kontrola = kontrolaPdv(0);
    o.ispis =
        ispisPdv(stranica(), S("pdv_2013_07.txt"), [](report::Report& r, const ControlRegistry& k) {
            static const IspisStarogPdv ispis{S("pdv_13_"),
                                              S("pp_pdv_"),
                                              89,
                                              94,
                                              {S("lb_cb_pov"), S("lb_cb_pre"), S("lb_cb_ust")},
                                              {S("pdv_sr")}};
            IspisPdvStari(r, k, ispis);
        });
    return o;
}

}  // namespace vat

void registriraj_pdv_2013_07(RegistarObrazaca& r) {
    r.dodajStranicu(vat::kFormaPdv, vat::OpisPdv2013());
}

}  // namespace veltrano
