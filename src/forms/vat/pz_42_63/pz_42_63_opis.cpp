#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pz_42_63/pz_42_63.h"
#include "platform/report/report.h"

namespace veltrano {
namespace vat {
namespace {

using S = QString;

QString polje(int n) {
    return QStringLiteral("ppo_1_%1").arg(n);
}

}  // namespace

OpisDokumenta DokumentPz4263() {
    OpisDokumenta d;
    d.naslov = S("OBRAZAC-PZ-42-63");
    dokument::DocumentLayout r(dokument::LineStyle::RedakKosa, dokument::MemoJoin::Zagrade);
    r.family(S("ppo_1_"), 40).family(S("ppo_sgzbroj_"), 5).grid(GridPpo(1), 0, 0, kPzVrijednost);
    d.raspored = r;
    d.filter = S("PZA (*.pza)|*.pza");
    d.kodListe = S("PZ_42_63");
    // The report writes no row into the archive list.
    d.forma = kFormaPz4263;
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

OpisStranice OpisPz4263() {
    OpisStranice o;
    o.tabSheet = S("ts_pz_42_63_2015_1");
    o.naslov =
        S("Prijava isporuka dobara u druge države članice Europske unije prethodno "
          "uvezenih u okviru postupaka 42 i 63");
    o.motor = [](ControlRegistry& k) { return std::make_unique<Ppo>(k, OblikPz4263()); };
    o.paneli = OblikPz4263().paneli;
    o.stablo = S("fc_ppo_tree");
    o.dokument = DokumentPz4263();
    o.zaglavlje = ZaglavljeObveznikaPpo();
    o.zaglavlje->obveznik.osoba = polje(40);
    // "Servis" gives the composer's name only: nothing fills the telephone,
    // fax and e-mail, which the user types.
    o.zaglavlje->servis.telefon.clear();
    o.zaglavlje->servis.fax.clear();
    o.zaglavlje->servis.email.clear();
    o.servisPriStvaranju = true;
    dodajZaglavlje(o, ZaglavljePz4263());
    // No check: the export runs at once.
    o.xml = izvozPdv(Xml_pz_42_63, QString());
    o.xml->bezSheme =
        S("Za obrazac PZ 42 i 63 program nema objavljenu shemu; predložak je složen prema "
          "objavljenom obrascu i nazivima elemenata e-prijave.");
    o.xml->filter = S("XML (*.xml)|*.xml");
    IspisStranice ispis;
    ispis.izvjestaj = [] { return IzvjestajIzRasporeda(S("pz_42_63.txt")); };
    ispis.pripremi = [](report::Report& r, const ControlRegistry& k) {
        r.hideAllSubReports();
        Ispis_pz_42_63(r, k);
    };
    ispis.nazivPdf = [](const ControlRegistry& k) {
        return NazivDokumentaPpo(k, DokumentPz4263());
    };
    o.ispis = ispis;
    return o;
}

}  // namespace vat

void registriraj_pz_42_63(RegistarObrazaca& r) {
    using S = QString;
    OpisObrasca o;
    o.forma = vat::kFormaPz4263;
    o.naslov = S("Obrazac PZ 42 i 63 PPO - 2015");
    o.gumbi = {Radnja::Novi, Radnja::Otvori,   Radnja::SpremiKao, Radnja::Ispis, Radnja::Pdf,
               Radnja::Xml,  Radnja::Klijenti, Radnja::Servis,    Radnja::Izlaz, Radnja::Pomoc};
    o.stranice.push_back(vat::OpisPz4263());
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
