#include "forms/vat/pdv_2013_07/pdv_2013_07.h"

#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_stari.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

namespace veltrano {
namespace vat {
namespace {

using S = QString;

// Part II at 5%, 10% and 25%; part III without rates, so the calculation
// modes do not act there.
std::vector<RedakPdv> dijeloviIIiIII() {
    const S bezSjedista =
        S("PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI ");
    // clang-format off
    return {
        {S("II."), S("OPOREZIVE TRANSAKCIJE - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.+9.+10.+11.+12.+13.+14.)"), 33, 34, 0},
        {S("1."), S("ISPORUKE DOBARA I USLUGA U RH PO STOPI 5%"), 35, 36, 5},
        {S("2."), S("ISPORUKE DOBARA I USLUGA U RH PO STOPI 10%"), 37, 38, 10},
        {S("3."), S("ISPORUKE DOBARA I USLUGA U RH PO STOPI 25%"), 39, 40, 25},
        {S("4."), S("PRIMLJENE ISPORUKE U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ (tuzemni prijenos porezne obveze)"), 41, 42, 0},
        {S("5."), S("STJECANJE DOBARA UNUTAR EU PO STOPI 5%"), 43, 44, 5},
        {S("6."), S("STJECANJE DOBARA UNUTAR EU PO STOPI 10%"), 45, 46, 10},
        {S("7."), S("STJECANJE DOBARA UNUTAR EU PO STOPI 25%"), 47, 48, 25},
        {S("8."), S("PRIMLJENE USLUGE IZ EU PO STOPI 5%"), 49, 50, 5},
        {S("9."), S("PRIMLJENE USLUGE IZ EU PO STOPI 10%"), 51, 52, 10},
        {S("10."), S("PRIMLJENE USLUGE IZ EU PO STOPI 25%"), 53, 54, 25},
        {S("11."), bezSjedista + S("10%"), 55, 56, 10},
        {S("12."), bezSjedista + S("25%"), 57, 58, 25},
        {S("13."), S("NAKNADNO OSLOBOĐENJE IZVOZA U OKVIRU OSOBNOG PUTNIČKOG PROMETA"), 59, 60, 0},
        {S("14."), S("OBRAČUNANI PDV PRI UVOZU"), 61, 62, 0},
        {S("III."), S("OBRAČUNANI PRETPOREZ - UKUPNO (1.+2.+3.+4.+5.+6.+7.)"), 63, 64, 0},
        {S("1."), S("PRETPOREZ OD PRIMLJENIH ISPORUKA U TUZEMSTVU"), 65, 66, 0},
        {S("2."), S("PRETPOREZ OD PRIMLJENIH ISPORUKA U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ (tuzemni prijenos porezne obveze)"), 67, 68, 0},
        {S("3."), S("PRETPOREZ OD STJECANJA DOBARA UNUTAR EU"), 69, 70, 0},
        {S("4."), S("PRETPOREZ OD PRIMLJENIH USLUGA IZ EU"), 71, 72, 0},
        {S("5."), S("PRETPOREZ OD PRIMLJENIH ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH"), 73, 74, 0},
        {S("6."), S("PRETPOREZ PRI UVOZU"), 75, 76, 0},
        {S("7."), S("ISPRAVCI PRETPOREZA"), 0, 77, 0},
    };
    // clang-format on
}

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
        // Only picking a date rewrites the stamp.
        s.vrijemeMijenjaOznaku = false;
        s.dioIIIZaseban = false;
        const S eura = S(" (iznos u eurima i centima)");
        const S kuna = S(" (iznos u kunama i lipama)");
        s.vrijednostI = s.vrijednostII = S("VRIJEDNOST") + eura;
        s.porezII = S("PDV PO STOPI 5%, 10% i 25%") + eura;
        s.vrijednostIII = S("VRIJEDNOST") + kuna;
        s.porezIII = S("PRETPOREZ") + kuna;
        s.redci = RedciStarogPdv(dijeloviIIiIII());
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
