#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_kontrole.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/ppo_2015/ppo_2015.h"
#include "platform/report/report.h"

namespace veltrano {
namespace vat {
namespace {

using S = QString;

QString polje(int n) {
    return QStringLiteral("ppo_1_%1").arg(n);
}

OpisDokumenta dokumentPpo2015() {
    OpisDokumenta d;
    d.naslov = S("Obrazac PPO");
    dokument::DocumentLayout r(dokument::LineStyle::RedakKosa, dokument::MemoJoin::Zagrade);
    r.family(S("ppo_1_"), 45).family(S("ppo_sgzbroj_"), 3);
    for (int k = 1; k <= 3; ++k) r.grid(GridPpo(k), 0, 0, 2);
    d.raspored = r;
    d.filter = S("PPB (*.ppb)|*.ppb");
    d.kodListe = S("PPO_15");
    // The report writes no row into the archive list.
    d.forma = kFormaPpo2015;
    d.poljeNaziva = polje(1);
    d.poljeImena = polje(2);
    d.poljePrezimena = polje(3);
    d.poljeGodine = polje(18);
    d.mjesecUNazivu = true;
    // The period and the time of compiling change only through their own
    // controls; New keeps them.
    for (int n : {18, 19, 37}) d.noviZadrzava << polje(n);
    d.noviPrijeCitanja = true;
    return d;
}

}  // namespace

OpisStranice OpisPpo2015() {
    OpisStranice o;
    o.tabSheet = S("ts_ppo_2015_1");
    o.naslov = S("PREGLED TUZEMNIH ISPORUKA S PRIJENOSOM POREZNE OBVEZE");
    o.motor = [](ControlRegistry& k) { return std::make_unique<Ppo>(k, OblikPpo2015()); };
    o.paneli = OblikPpo2015().paneli;
    o.stablo = S("fc_ppo_tree");
    o.dokument = dokumentPpo2015();
    o.zaglavlje = ZaglavljeObveznikaPpo();
    // A client of the kind "Osoba" is a person: the box follows.
    o.zaglavlje->obveznik.osoba = polje(41);
    o.servisPriStvaranju = true;
    dodajZaglavlje(o, ZaglavljePpo2015());
    // The first failed rule in a message box stops the export.
    o.kontrola = KontrolaStranice{KontrolaPpo, PrikazKontrole::Poruke};
    o.xml = izvozPdv(Xml_ppo_2015, S("ObrazacPPO/v1-0/ObrazacPPO-v1-0.xsd"));
    o.xml->filter = S("XML (*.xml)|*.xml");
    IspisStranice ispis;
    ispis.izvjestaj = [] { return IzvjestajIzRasporeda(S("ppo_2015.txt")); };
    ispis.pripremi = [](report::Report& r, const ControlRegistry& k) {
        r.hideAllSubReports();
        Ispis_ppo_2015(r, k);
    };
    // This report is printed from the tax administration's service.
    ispis.porukaUmjestoPdf = S("Napraviti xml. Otvoriti XML u ePoreznoj. Ispisati iz ePorezne.");
    o.ispis = ispis;
    return o;
}

}  // namespace vat

void registriraj_ppo_2015(RegistarObrazaca& r) {
    using S = QString;
    OpisObrasca o;
    o.forma = vat::kFormaPpo2015;
    o.naslov = S("Obrazac PPO - 2023");
    o.gumbi = {Radnja::Novi, Radnja::Otvori,   Radnja::SpremiKao, Radnja::Ispis, Radnja::Pdf,
               Radnja::Xml,  Radnja::Klijenti, Radnja::Servis,    Radnja::Izlaz, Radnja::Pomoc};
    o.stranice.push_back(vat::OpisPpo2015());
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
