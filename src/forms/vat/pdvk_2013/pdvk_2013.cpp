#include "forms/vat/pdvk_2013/pdvk_2013.h"

#include "common/datumi.h"
#include "common/formati.h"
#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_stari.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

namespace veltrano {
namespace vat {
namespace {

using S = QString;
using K = ControlKind;

constexpr int kDatumDjelatnosti = 105;
const QString kDatumDjelatnostiBiraj = QStringLiteral("pdvk_13_105a");

// Part VIII: the values of supplies for the correction of input tax, the
// sale or acquisition of a business, own consumption, the check sum and the
// start or end of the activity.
FieldTable dioVIII(const TablicaPdv& t) {
    const auto iznos = [&t](const char* tekst, int n) {
        return FieldRow{S(tekst), t.polje(n), K::Amount};
    };
    // clang-format off
    return {
        iznos("1. ZA ISPRAVAK PRETPOREZA (1.1.+1.2.+1.3.+1.4.+1.5.+1.6.)", 95),
        iznos("1.1. NABAVA NEKRETNINA", 96),
        iznos("1.2. PRODAJA NEKRETNINA", 97),
        iznos("1.3. NABAVA OSOBNIH AUTOMOBILA I OSTALIH SREDSTAVA ZA OSOBNI PRIJEVOZ", 98),
        iznos("1.4. PRODAJA OSOBNIH AUTOMOBILA I OSTALIH SREDSTAVA ZA OSOBNI PRIJEVOZ", 99),
        iznos("1.5. NABAVA OSTALE DUGOTRAJNE IMOVINE", 100),
        iznos("1.6. PRODAJA OSTALE DUGOTRAJNE IMOVINE", 101),
        iznos("2. OTUĐENJE/STJECANJE GOSPODARSKE CJELINE ILI POGONA", 102),
        iznos("3. OSNOVICA ZA VLASTITU POTROŠNJU ZA OSOBNA VOZILA NABAVLJENA DO 31.12.2009.", 103),
        iznos("KONTROLNI ZBROJ (1.+2.+3.)", 104),
        {S("POČETAK ILI PRESTANAK OBAVLJANJA DJELATNOSTI"), t.polje(kDatumDjelatnosti), K::Edit},
        {{}, kDatumDjelatnostiBiraj, K::Date},
    };
    // clang-format on
}

const StranicaPdv& stranica() {
    // clang-format off
    static const StranicaPdv s{3, S("ts_pdvk_2013"), S("Obrazac PDV-K"),
                 {{S("pdvk_13_"), 105}}, {}, S("pka"), {S("PDVK_13_")}, S("PDVK_13"),
                 S("Obrazac PDVK"), std::nullopt, S("pdvk_13_1"), S("pdvk_13_2"), S("pdvk_13_3"),
                 S("pdvk_13_18"), PoljaStranice{S("pdvk_13_"), 105}};
    // clang-format on
    return s;
}

}  // namespace

const TablicaPdv& TablicaPdvk2013() {
    static const TablicaPdv t = [] {
        StariPdv s;
        s.prefix = S("pdvk_13_");
        s.naslov = S("Godišnja prijava poreza na dodanu vrijednost");
        s.stablo = S("pn_pdvk_13_");
        s.datum = S("de_pdvk13");
        s.obrisi = S("Button1");
        s.vrstaPovrata = 94;
        // The branch name looks its code up.
        s.ispostavaPiseSifru = false;
        // Only picking a date rewrites the stamp.
        s.vrijemeMijenjaOznaku = false;
        s.dioIIIZaseban = false;
        const S kuna = S(" (iznos u kunama i lipama)");
        s.vrijednostI = s.vrijednostII = s.vrijednostIII = S("VRIJEDNOST") + kuna;
        s.porezII = S("PDV PO STOPI 5%, 10% i 25%") + kuna;
        s.porezIII = S("PRETPOREZ") + kuna;
        s.redci = RedciStarogPdv(DijeloviIIiIII2013());
        s.nacin = S("rgAutomat_pdvk_2013");
        s.oznakaIV = S("lb_pdv_IV_pdvk_13");
        s.podrucniUred = S("cb_pu_pdvk_13");
        s.ispostava = S("cb_pdvk_13_ispostava");
        s.godina = S("cb_godina_pdvk_13");
        s.mjeseci = S("cb_mjeseci_pdvk_13");
        s.zastupnici = S("cb_pdvk_oib_zastupnik");
        TablicaPdv t = TablicaStarogPdv(s);
        t.brojPolja = kDatumDjelatnosti;
        t.pocetnaGodina = S("2010.");
        // Part VIII has the panel before the footer's.
        t.paneli.back().ime = s.stablo + S("5");
        t.paneli.insert(
            t.paneli.end() - 1,
            PanelStranice{S("IV. dio"),
                          s.stablo + S("4"),
                          {{S("OSTALI PODACI"), dioVIII(t), {S("VRIJEDNOST") + kuna}}}});
        return t;
    }();
    return t;
}

StranicaPdvk2013::StranicaPdvk2013(ControlRegistry& kontrole, QObject* parent)
    : StranicaRedaka(TablicaPdvk2013(), kontrole, parent) {
    zbrajaj({96, 97, 98, 99, 100, 101}, 95);
    zbrajaj({95, 102, 103}, 104);
    auto& datum = kontrole.get<DateControl>(kDatumDjelatnostiBiraj);
    datum.setOnChange([this, &datum] {
        if (datum.date().isValid())
            tekst(kDatumDjelatnosti).setText(DatumRijecima(datumUTekst(datum.date())));
    });
}

void StranicaPdvk2013::zbrojDijelaVIII() {
    long double ispravak = 0;
    for (int n = 96; n <= 101; ++n) ispravak += iznos(n).value();
    iznos(95).setValue(ispravak);
    iznos(104).setValue(iznos(95).value() + iznos(102).value() + iznos(103).value());
}

void StranicaPdvk2013::Zbrojevi() {
    StranicaRedaka::Zbrojevi();
    zbrojDijelaVIII();
}

OpisStranice OpisPdvk2013() {
    OpisStranice o = opisStranicePdv(stranica());
    o.stavkaObrasca = QStringLiteral("PDVK_2013");
    opisStarogPdv(o, TablicaPdvk2013(), S("fc_pdvk_2013_07"),
                  [](ControlRegistry& k) { return std::make_unique<StranicaPdvk2013>(k); });
    o.xml = izvozPdv(XmlPdvk2013, QStringLiteral("ObrazacPDVK/v6-0/ObrazacPDVK-v6-0.xsd"));
    o.kontrola = kontrolaPdv(3);
    o.ispis = ispisPdv(
        stranica(), S("pdvk_2013_07.txt"), [](report::Report& r, const ControlRegistry& k) {
            static const IspisStarogPdv ispis{
                S("pdvk_13_"),
                S("pp_pdvk13_"),
                105,
                94,
                {S("lb_cb_pov_pdvk13"), S("lb_cb_pre_pdvk13"), S("lb_cb_ust_pdvk13")},
                {S("sr_pdvk_13_1"), S("sr_pdvk_13_2")}};
            IspisPdvStari(r, k, ispis);
        });
    return o;
}

}  // namespace vat

void registriraj_pdvk_2013(RegistarObrazaca& r) {
    r.dodajStranicu(vat::kFormaPdv, vat::OpisPdvk2013());
}

}  // namespace veltrano
