#include "forms/vat/ino_ppo/ino_ppo.h"
#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_kontrole.h"
#include "forms/vat/pdv_stranica.h"
#include "platform/report/report.h"

namespace veltrano {
namespace vat {
namespace {

using S = QString;

QString polje(int n) {
    return QStringLiteral("ppo_1_%1").arg(n);
}

}  // namespace

OpisDokumenta DokumentInoPpo() {
    OpisDokumenta d;
    d.naslov = S("Obrazac INOPPO_15");
    dokument::DocumentLayout r(dokument::LineStyle::RedakKosa, dokument::MemoJoin::Zagrade);
    r.family(S("ppo_1_"), 40).family(S("ppo_sgzbroj_"), 6).grid(GridPpo(1), 0, 0, kInoUkupno);
    d.raspored = r;
    d.filter = S("IPB (*.ipb)|*.ipb");
    d.kodListe = S("INOPPO_15");
    // The report writes no row into the archive list.
    d.forma = kFormaInoPpo;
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

OpisStranice OpisInoPpo() {
    OpisStranice o;
    o.tabSheet = S("ts_ino_ppo_2015_1");
    o.naslov = S("PRIJAVA ZA ISPORUKE DOBARA I USLUGA IZ ČLANKA 75. STAVKA 2. ZAKONA");
    o.motor = [](ControlRegistry& k) { return std::make_unique<Ppo>(k, OblikInoPpo()); };
    o.paneli = OblikInoPpo().paneli;
    o.stablo = S("fc_ppo_tree");
    o.dokument = DokumentInoPpo();
    o.zaglavlje = ZaglavljeObveznikaPpo();
    // "Servis" gives the composer's name only; the report has no telephone.
    o.zaglavlje->servis.telefon.clear();
    o.zaglavlje->servis.fax.clear();
    o.zaglavlje->servis.email.clear();
    o.servisPriStvaranju = true;
    dodajZaglavlje(o, ZaglavljeInoPpo());
    // The first failed rule in a message box stops the export; the list
    // needs a recipient's number in every row of a list of several rows.
    o.kontrola = KontrolaStranice{
        [](const xml::ValueSource& polja) { return KontrolaPpoStupca(polja, kInoBroj); },
        PrikazKontrole::Poruke};
    o.xml = izvozPdv(Xml_ino_ppo, QString());
    o.xml->bezSheme =
        S("Za obrazac INO PPO program nema objavljenu shemu; predložak je složen prema objavljenom "
          "obrascu i nazivima elemenata e-prijave.");
    o.xml->filter = S("XML (*.xml)|*.xml");
    IspisStranice ispis;
    ispis.izvjestaj = [] { return IzvjestajIzRasporeda(S("ino_ppo.txt")); };
    ispis.pripremi = [](report::Report& r, const ControlRegistry& k) {
        r.hideAllSubReports();
        Ispis_ino_ppo(r, k);
    };
    ispis.nazivPdf = [](const ControlRegistry& k) {
        return NazivDokumentaPpo(k, DokumentInoPpo());
    };
    o.ispis = ispis;
    return o;
}

}  // namespace vat

void registriraj_ino_ppo(RegistarObrazaca& r) {
    using S = QString;
    OpisObrasca o;
    o.forma = vat::kFormaInoPpo;
    o.naslov =
        S("Obrazac INO PPO - 2022 - Prijava za isporuke dobara i usluga iz članka 75. "
          "stavka 2. Zakona za mj.");
    o.gumbi = {Radnja::Novi, Radnja::Otvori,   Radnja::SpremiKao, Radnja::Ispis, Radnja::Pdf,
               Radnja::Xml,  Radnja::Klijenti, Radnja::Servis,    Radnja::Izlaz, Radnja::Pomoc};
    o.stranice.push_back(vat::OpisInoPpo());
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
