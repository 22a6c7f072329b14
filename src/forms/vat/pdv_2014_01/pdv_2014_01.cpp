/*
 * Describes the 2014/01 VAT return as data for the shared VAT code. The rows of parts II and III
 * go into a StariPdv, TablicaStarogPdv turns that into the page's table, and OpisPdv2014 joins the
 * table with the page's names and its functions for export, checks and printing. Registration
 * hands the finished description to the form registry. The table and the page names are built on
 * first use and then shared, while the description is built anew on each call.
 */
#include "forms/vat/pdv_2014_01/pdv_2014_01.h"

#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_stari.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

namespace veltrano {
namespace vat {
namespace {

using S = QString;

// A row holds its label, text, base field, tax field and rate in percent. Zero stands for absence:
// III.15 has no base field, and at rate 0 no tax is worked out from the base. The field numbers
// are the tails of control names, so II.13 with 94 and 95 means pdv_14_94 and pdv_14_95. They do
// not follow row order, and renumbering them would tie a row to another line's controls.
std::vector<RedakPdv> dijeloviIIiIII() {
    const S pretporez = S("PRETPOREZ OD PRIMLJENIH ISPORUKA U TUZEMSTVU");
    const S stjecanje = S("PRETPOREZ OD STJECANJA DOBARA UNUTAR EU");
    const S usluge = S("PRETPOREZ OD PRIMLJENIH USLUGA IZ EU");
    const S bezSjedista = S(
        "PRETPOREZ OD PRIMLJENIH ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH");
    // Puts the rate on a second line of the caption: 13 gives "po stopi od 13%". Only %1 is
    // replaced; the last % is plain text.
    const auto stopom = [](const S& tekst, int stopa) -> QString {
        return tekst + QStringLiteral("\npo stopi od %1%").arg(stopa);
    };
    // clang-format off
    return {
        {S("II."), S("OPOREZIVE TRANSAKCIJE - UKUPNO (1.+2.+3.+4.+5.+6.+7.+8.+9.+10.+11.+12.+13.+14.)"), 33, 34, 0},
        {S("1."), S("ISPORUKE DOBARA I USLUGA U RH PO STOPI 5%"), 35, 36, 5},
        {S("2."), S("ISPORUKE DOBARA I USLUGA U RH PO STOPI 13%"), 37, 38, 13},
        {S("3."), S("ISPORUKE DOBARA I USLUGA U RH PO STOPI 25%"), 39, 40, 25},
        {S("4."), S("PRIMLJENE ISPORUKE U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ (tuzemni prijenos porezne obveze)"), 41, 42, 0},
        {S("5."), S("STJECANJE DOBARA UNUTAR EU PO STOPI 5%"), 43, 44, 5},
        {S("6."), S("STJECANJE DOBARA UNUTAR EU PO STOPI 13%"), 45, 46, 13},
        {S("7."), S("STJECANJE DOBARA UNUTAR EU PO STOPI 25%"), 47, 48, 25},
        {S("8."), S("PRIMLJENE USLUGE IZ EU PO STOPI 5%"), 49, 50, 5},
        {S("9."), S("PRIMLJENE USLUGE IZ EU PO STOPI 13%"), 51, 52, 13},
        {S("10."), S("PRIMLJENE USLUGE IZ EU PO STOPI 25%"), 53, 54, 25},
        {S("11."), S("PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 5%"), 55, 56, 5},
        {S("12."), S("PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 13%"), 57, 58, 13},
        {S("13."), S("PRIMLJENE ISPORUKE DOBARA I USLUGA OD POREZNIH OBVEZNIKA BEZ SJEDIŠTA U RH PO STOPI 25%"), 94, 95, 25},
        {S("14."), S("NAKNADNO OSLOBOĐENJE IZVOZA U OKVIRU OSOBNOG PUTNIČKOG PROMETA"), 59, 60, 0},
        {S("15."), S("OBRAČUNANI PDV PRI UVOZU"), 61, 62, 0},
        {S("III."), S("OBRAČUNANI PRETPOREZ - UKUPNO (1.+2.+3.+4.+5.+6.+7.)"), 63, 64, 0},
        {S("1."), stopom(pretporez, 5), 65, 66, 5},
        {S("2."), stopom(pretporez, 13), 96, 97, 13},
        {S("3."), stopom(pretporez, 25), 98, 99, 25},
        {S("4."), S("PRETPOREZ OD PRIMLJENIH ISPORUKA U RH ZA KOJE PDV OBRAČUNAVA PRIMATELJ (tuzemni prijenos porezne obveze)"), 67, 68, 0},
        {S("5."), stopom(stjecanje, 5), 69, 70, 5},
        {S("6."), stopom(stjecanje, 13), 100, 101, 13},
        {S("7."), stopom(stjecanje, 25), 102, 103, 25},
        {S("8."), stopom(usluge, 5), 71, 72, 5},
        {S("9."), stopom(usluge, 13), 104, 105, 13},
        {S("10."), stopom(usluge, 25), 106, 107, 25},
        {S("11."), stopom(bezSjedista, 5), 73, 74, 5},
        {S("12."), stopom(bezSjedista, 13), 108, 109, 13},
        {S("13."), stopom(bezSjedista, 25), 110, 111, 25},
        {S("14."), S("PRETPOREZ PRI UVOZU"), 75, 76, 0},
        {S("15."), S("ISPRAVCI PRETPOREZA"), 0, 77, 0},
    };
    // clang-format on
}

const StranicaPdv& stranica() {
    // clang-format off
    static const StranicaPdv s{4, S("ts_pdv_14"), S("Prijava poreza na dodanu vrijednost (2014/01)"),
                 {{S("pdv_14_"), 112}}, {}, S("pdd"), {S("PDV_14_")}, S("PDV_14"), S("Obrazac PDV"),
                 ArhivaStranice{S("PDV")}, S("pdv_14_1"), S("pdv_14_2"), S("pdv_14_3"),
                 S("pdv_14_18"), PoljaStranice{S("pdv_14_"), 112}};
    // clang-format on
    return s;
}

}  // namespace

const TablicaPdv& TablicaPdv2014() {
    // The lambda runs once, on the first call, so the returned reference stays valid until the
    // program ends.
    static const TablicaPdv t = [] {
        StariPdv s;
        s.prefix = S("pdv_14_");
        s.sufiks = S("_14");
        s.naslov = S("Prijava poreza na dodanu vrijednost (2014/01)");
        s.stablo = S("pn_pdv_14_");
        s.datum = S("pdv_14_90_de");
        s.obrisi = S("Button3");
        s.vrstaPovrata = 112;
        s.ispostavaPiseSifru = false;
        s.oibZnamenke = true;
        s.vrijemeMijenjaOznaku = true;
        s.dioIIIZaseban = true;
        s.vrijednostI = s.vrijednostII = s.vrijednostIII =
            S("VRIJEDNOST (iznos u kunama i lipama)");
        s.porezII = S("PDV PO STOPI 5%, 13% i 25% (iznos u kunama i lipama)");
        s.porezIII = S("PRETPOREZ (iznos u kunama i lipama)");
        // The list covers parts II and III alone, fields 33 to 77 and 94 to 111; rows of the other
        // parts do not belong in it.
        s.redci = RedciStarogPdv(dijeloviIIiIII());
        return TablicaStarogPdv(s);
    }();
    return t;
}

OpisStranice OpisPdv2014() {
    // The shared description has to exist first, because the steps below set its members one after
    // another.
    OpisStranice o = opisStranicePdv(stranica());
    o.stavkaObrasca = QStringLiteral("PDV_2014_01");
    opisStarogPdv(o, TablicaPdv2014(), S("fc_pdv_2014_01"));
    o.xml = izvozPdv(XmlPdv2014, QStringLiteral("ObrazacPDV/v8-0/ObrazacPDV-v8-0.xsd"));
    // The same page number 4 as in stranica(); the two must agree, or the page would run another
    // return's checks.
    o.kontrola = kontrolaPdv(4);
    o.ispis =
        ispisPdv(stranica(), S("pdv_2014_01.txt"), [](report::Report& r, const ControlRegistry& k) {
            // Built at the first print and reused afterwards. The lambda captures nothing, so it
            // can outlive this call; the values come from the registry passed in at print time.
            static const IspisStarogPdv ispis{
                S("pdv_14_"),
                S("pp_pdv_14_"),
                112,
                112,
                {S("lb_cb_pov_14"), S("lb_cb_pre_14"), S("lb_cb_ust_14")},
                {S("sr_pdv_14_1"), S("sr_pdv_14_2")}};
            IspisPdvStari(r, k, ispis);
        });
    return o;
}

}  // namespace vat

void registriraj_pdv_2014_01(RegistarObrazaca& r) {
    r.dodajStranicu(vat::kFormaPdv, vat::OpisPdv2014());
}

}  // namespace veltrano
