#include <memory>

#include "common/okvir_dokument.h"
#include "common/xml/xml_predlozak.h"
#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_zaglavlje.h"
#include "forms/vat/ppo/ppo.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"

// What the monthly reports INO PPO and PZ 42 i 63 share on the component.
namespace veltrano::vat {
namespace {

using S = QString;
using K = ControlKind;

QString polje(int n) {
    return QStringLiteral("ppo_1_%1").arg(n);
}

FieldRow samoCitanje(FieldRow r) {
    r.readOnly = true;
    return r;
}

}  // namespace

void MjesecnoRazdobljePpo(OblikPpo& o) {
    o.mjeseci = 1;
    o.brojPolja = 40;
    o.natpisMjeseca = [](int, int) { return QString(); };
    o.oznakaIzbora = {};
    o.pocetniMjesec = 1;
    o.pocetnaGodina = 2015;
    o.pocetnoTrajanje = 3;
}

BlokPolja RazdobljeMjesecaPpo() {
    return {S("Razdoblje"),
            {{S("Godina"), S("ppo_1_godina"), K::Combo},
             {S("Mjesec"), S("ppo_1_mjesec"), K::Combo},
             {S("od"), polje(18), K::Date, {}, true},
             {S("do"), polje(19), K::Date, {}, true}}};
}

BlokPolja PoreznaUpravaPpo() {
    FieldRow sifra = samoCitanje({S("Šifra ispostave"), polje(17), K::Edit});
    sifra.digitsOnly = true;
    return {S("POREZNA UPRAVA"),
            {{S("Područni ured"), S("ppo_1_cb_podrucni_ured"), K::Combo},
             samoCitanje({{}, polje(15), K::Edit}),
             {S("Ispostava"), S("ppo_1_cb_ispostava"), K::Combo},
             samoCitanje({{}, polje(16), K::Edit}),
             sifra}};
}

BlokPolja BlokTablicePpo(const TablicaPpo& t) {
    return {{},
            {{{}, QStringLiteral("ppo_sg_plus_1"), K::Button},
             {{}, QStringLiteral("ppo_sg_minus_1"), K::Button},
             {{}, t.zaglavlje, K::Grid},
             {{}, GridPpo(1), K::Grid}}};
}

QString NazivDokumentaPpo(const ControlRegistry& k, const OpisDokumenta& d) {
    return predlozeniNaziv(k, d, postavkeDokumenta().redoslijedNaziva);
}

ZaglavljeStranice ZaglavljeMjesecnogPpo() {
    return ZaglavljeStranice{.stranica = 0,
                             .prefix = S("ppo_1_"),
                             .klijenti = S("cb_baza_ppo_1"),
                             .imenaISifra = true,
                             .cbUred = S("ppo_1_cb_podrucni_ured"),
                             .cbIspostava = S("ppo_1_cb_ispostava"),
                             .pamtiZastupnike = false,
                             .klijentiPodStablom = true};
}

OpisDokumenta DokumentMjesecnogPpo(const QString& naslov, const QString& filter,
                                   const QString& kodListe, int forma, int zbrojeva,
                                   int zadnjiStupac) {
    OpisDokumenta d;
    d.naslov = naslov;
    dokument::DocumentLayout r(dokument::LineStyle::RedakKosa, dokument::MemoJoin::Zagrade);
    r.family(S("ppo_1_"), 40)
        .family(S("ppo_sgzbroj_"), zbrojeva)
        .grid(GridPpo(1), 0, 0, zadnjiStupac);
    d.raspored = r;
    d.filter = filter;
    d.kodListe = kodListe;
    // The report writes no row into the archive list.
    d.forma = forma;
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

OpisStranice OpisMjesecnogPpo(const OblikPpo& oblik, const ZaglavljeStranice& zaglavlje,
                              OpisDokumenta dokument, XmlIzvoz (*xml)(const xml::ValueSource&),
                              const QString& bezSheme, const QString& raspored,
                              void (*ispis)(report::Report&, const ControlRegistry&)) {
    OpisStranice o;
    o.motor = [&oblik](ControlRegistry& k) { return std::make_unique<Ppo>(k, oblik); };
    o.paneli = oblik.paneli;
    o.stablo = S("fc_ppo_tree");
    o.dokument = dokument;
    o.zaglavlje = ZaglavljeObveznikaPpo();
    // "Servis" gives the composer's name only.
    o.zaglavlje->servis.telefon.clear();
    o.zaglavlje->servis.fax.clear();
    o.zaglavlje->servis.email.clear();
    o.servisPriStvaranju = true;
    dodajZaglavlje(o, zaglavlje);
    o.xml = izvozPdv(xml, QString());
    o.xml->bezSheme = bezSheme;
    o.xml->filter = S("XML (*.xml)|*.xml");
    IspisStranice i;
    i.izvjestaj = [raspored] { return IzvjestajIzRasporeda(raspored); };
    i.pripremi = [ispis](report::Report& r, const ControlRegistry& k) {
        r.hideAllSubReports();
        ispis(r, k);
    };
    i.nazivPdf = [dokument](const ControlRegistry& k) { return NazivDokumentaPpo(k, dokument); };
    o.ispis = i;
    return o;
}

void IsporukePpoXml(xml::XmlPredlozak& d, const xml::ValueSource& polja,
                    const QList<xml::BlockField>& stupci) {
    QList<xml::Replacement> redovi;
    for (const QStringList& red : polja.gridRows(GridPpo(1)))
        redovi << xml::rowBlock(QStringLiteral("<Isporuka>"), red, stupci,
                                QStringLiteral("</Isporuka>"));
    d.insertBlocksAtAnchor(QStringLiteral("<Isporuka></Isporuka>"), redovi,
                           QStringLiteral("Isporuke"));
}

std::shared_ptr<report::Pipeline> ListaRedovaPpo(
    const Grid& g,
    std::function<QString(const QStringList& red, const QString& polje)> vrijednost) {
    QList<QStringList> redovi;
    for (int r = 0; r < g.rowCount(); ++r) redovi << g.rowCells(r);
    return std::make_shared<report::Pipeline>(report::Pipeline::jit(
        0, static_cast<int>(redovi.size()),
        [redovi, vrijednost = std::move(vrijednost)](int zapis, const QString& polje) {
            return vrijednost(redovi.value(zapis), polje.toUpper());
        }));
}

}  // namespace veltrano::vat
