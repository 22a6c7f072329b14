#include "common/obrazac/opis_obrasca.h"
#include "forms/income/po_sd/po_sd.h"
#include "forms/income/po_sd/po_sd_ispis.h"
#include "forms/income/po_sd/po_sd_obrtnici.h"
#include "forms/income/po_sd/po_sd_z.h"
#include "platform/controls/controls.h"
#include "platform/report/report.h"

namespace veltrano {
namespace {

IspisStranice ispisObrasca(const po_sd::Oblik& o,
                           void (*pripremi)(report::Report&, const ControlRegistry&)) {
    IspisStranice i;
    i.izvjestaj = po_sd::IzvjestajPoSd;
    i.pripremi = pripremi;
    i.nazivPdf = [&o](const ControlRegistry& k) {
        const auto* ime = k.find<EditControl>(po_sd::kImeSpremljenog);
        return po_sd::NazivPdf(k, o, ime ? ime->text() : QString());
    };
    return i;
}

}  // namespace

void registriraj_po_sd(RegistarObrazaca& r) {
    using S = QString;
    using namespace po_sd;
    OpisStranice s;
    s.indeks = 0;
    s.tabSheet = S("ts_PO_SD");
    s.naslov =
        S("Izvješće o paušalnom dohotku od samostalne djelatnosti i uplaćenom paušalnom porezu na "
          "dohodak");
    s.stavkaObrasca = S("PO-SD_2024");
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<PoSd>(k);
    };
    // The pages in the order of their page control; the working page and
    // the joint-activity page have no node of the tree.
    s.paneli = {
        {S("I.-II."),
         S("TabSheet2"),
         {{S("Spremljena lista poreznih obveznika (Ime/OIB/Adresa/Djelatnost)"),
           PoljaObrtnika(OblikPoSd())},
          {S("I. PODACI O POREZNOM OBVEZNIKU"), PoljaOsobe(OblikPoSd())},
          {S("II. PODACI O DJELATNOSTI"), PoljaDjelatnosti(OblikPoSd())},
          {S("Porezna uprava"), PoljaUreda(OblikPoSd())},
          {S("Izrada"), PoljaIzrade(OblikPoSd())}},
         polje(2),
         S("Točke I. i II., unos")},
        {S("III.-VI."),
         S("TabSheet3"),
         {{S("III. PODACI O ZAJEDNIČKOJ DJELATNOSTI I RAZDOBLJIMA"), PoljaUdjela()},
          {S("III. PRIMICI"), PoljaPrimitaka()},
          {S("IV. - VI. GODIŠNJI PAUŠALNI DOHODAK"), PoljaDohotka()}},
         polje(7),
         S("Točka III., unos")},
        {S("VII."),
         S("TabSheet5"),
         {{S("VII. OBRAČUN PAUŠALNOG POREZA NA DOHODAK I PRIREZA POREZU NA DOHODAK"),
           PoljaPoreza()},
          {S("PRILOZI"), PoljaPriloga()}}},
        {S("Razredi"), S("Kategorije"), {{S("Razredi primitaka"), PoljaKategorija()}}},
        {S("Pomoć"),
         S("TabSheet4"),
         {{S("Propisi i članci"), PoljaPomoci()}},
         QString(),
         S("Pomoćne stvari.")},
        {QString(), S("TabSheet1"), {}},
        {QString(),
         S("tsZajednickaDjelatnost"),
         {{S("Izračun godišnjeg paušalnog dohotka od zajedničke djelatnosti"), PoljaZajednicke()}},
         S("ce_1")},
    };
    s.stablo = S("fc_po_sd_13");
    s.hintStabla = S("Odaberite dio");
    s.porukaNovog = S("Otvoren je novi obrazac PO-SD.");
    s.kontrolaPanela = kStranice;
    s.uzStablo = {QString(), PoljaUzStablo()};
    s.klijent = Klijent;
    s.dokument = OpisDokumentaPoSd();
    s.xml = IzvozStranice{IzvozPoSd};
    s.xml->bezSheme =
        S("Za izvješće PO-SD program nema shemu Porezne uprave; predložak je složen prema "
          "službenom obrascu PO-SD.");
    s.xml->upozorenje = UpozorenjeIzvozaPoSd;
    s.ispis = ispisObrasca(OblikPoSd(), IspisPoSd);

    OpisStranice z;
    z.indeks = 1;
    z.tabSheet = S("TabSheet6");
    z.naslov =
        S("Izvješće nositelja o paušalnom dohotku od zajedničke samostalne djelatnosti i "
          "supoduzetnicima u zajedničkoj djelatnosti");
    z.stavkaObrasca = S("PO-SD-Z_2024");
    z.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<PoSdZ>(k);
    };
    const Oblik& oz = OblikPoSdZ();
    z.paneli = {
        {S("I.-II."),
         S("TabSheet7"),
         {{S("Spremljena lista poreznih obveznika (Ime/OIB/Adresa/Djelatnost)"), PoljaObrtnika(oz)},
          {S("I. PODACI O NOSITELJU ZAJEDNIČKE DJELATNOSTI"), PoljaOsobe(oz)},
          {S("II. PODACI O ZAJEDNIČKOJ DJELATNOSTI"), PoljaDjelatnosti(oz)},
          {S("Porezna uprava"), PoljaUreda(oz)},
          {S("Izrada"), PoljaIzrade(oz)}},
         poljeZ(2),
         S("Točke I. i II., unos")},
        {S("III.-V."),
         S("TabSheet8"),
         {{S("III. Podaci o ostvarenim primicima i godišnjem paušalnom dohotku"),
           PoljaPrimitakaZ()}},
         poljeZ(7),
         S("Točka III., unos.")},
        {S("Prilozi"), S("TabSheet9"), {{S("PRILOZI"), PoljaPrilogaZ()}}},
    };
    z.stablo = S("fcTreeView1");
    z.hintStabla = S("Odaberite dio");
    z.porukaNovog = S("Otvoren je novi obrazac PO-SD-Z.");
    z.kontrolaPanela = kStraniceZ;
    z.uzStablo = {QString(), PoljaUzStabloZ()};
    z.klijent = KlijentZ;
    z.dokument = OpisDokumentaPoSdZ();
    z.xml = IzvozStranice{IzvozPoSdZ};
    z.xml->bezSheme =
        S("Za izvješće PO-SD-Z program nema shemu Porezne uprave; predložak je složen prema "
          "službenom obrascu PO-SD-Z.");
    z.ispis = ispisObrasca(oz, IspisPoSdZ);

    OpisObrasca o;
    o.forma = kForma;
    o.naslov = S("Dohodak");
    o.naslovStranice = true;
    o.gumbi = {Radnja::Novi, Radnja::Otvori,   Radnja::Spremi, Radnja::Ispis, Radnja::Pdf,
               Radnja::Xml,  Radnja::Klijenti, Radnja::Izlaz,  Radnja::Pomoc};
    o.stranice.push_back(std::move(s));
    o.stranice.push_back(std::move(z));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
