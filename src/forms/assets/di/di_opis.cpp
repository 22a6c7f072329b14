#include <QFileInfo>

#include "common/obrazac/izbornik_obrasca.h"
#include "common/obrazac/opis_obrasca.h"
#include "forms/assets/di/di.h"
#include "forms/assets/di/di_ispis.h"
#include "forms/assets/di/di_xml.h"
#include "platform/base/error.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

namespace veltrano {
namespace di {
namespace {

using S = QString;
using K = ControlKind;

QString polje(int n) {
    return QStringLiteral("di_%1").arg(n);
}

}  // namespace

FieldTable PoljaOsnovni() {
    return {
        {S("Naziv"), polje(1), K::Edit},
        {S("Ime"), polje(2), K::Edit},
        {S("ili"), polje(4), K::CheckBox,
         S("Uključeno - Porezni obveznik/Ime i prezime\r\nIsključeno - Porezni obveznik/Naziv")},
        {S("Prezime"), polje(3), K::Edit},
        {S("Mjesto / grad"), polje(5), K::Edit},
        {S("Ulica"), polje(6), K::Edit},
        {S("Broj"), polje(7), K::Edit},
        {S("OIB"), polje(8), K::Edit, {}, false, 11, true},
        {S("Telefon"), polje(9), K::Edit},
        {S("Email"), polje(10), K::Edit},
        {S("Područni ured"), S("ppo_1_cb_podrucni_ured"), K::Combo},
        {QString(), polje(11), K::Edit, {}, true},
        {S("Ispostava"), S("ppo_1_cb_ispostava"), K::Combo},
        {QString(), polje(12), K::Edit, {}, true},
        {S("Šifra ispostave"), polje(23), K::Edit, {}, true, 0, true},
        {S("Šifra djelatnosti poreznog obveznika"), polje(22), K::Edit,
         S("šifra djelatnosti (NKD2007)"), false, 0, true},
        {S("Upišite dio naziva djelatnosti:"), S("ed_kd_nkd"), K::Edit},
        {S("Filtrirajte"), S("cb_kd_filtriraj"), K::CheckBox},
        {S("Djelatnost"), S("cb_kd_djelatnosti"), K::Combo},
        {S("OBRAČUN SASTAVIO: Ime"), polje(14), K::Edit},
        {S("Prezime"), polje(15), K::Edit},
        {S("Tel"), polje(16), K::Edit},
        {S("Fax"), polje(17), K::Edit},
        {S("E-mail"), polje(18), K::Edit},
        {S("Nadnevak primitka"), polje(24), K::Edit},
        {QString(), S("nad_prim_dt"), K::Date},
        {S("Vrijeme izrade"), polje(25), K::Date},
        {S("Datum i vrijeme"), polje(26), K::Edit, {}, true},
        {S("Sastavio (Ime i prezime)"), polje(27), K::Edit, {}, true},
    };
}

FieldTable PoljaPeriod() {
    return {
        {S("Godina"), S("ppo_1_godina"), K::Combo},
        {QString(), polje(13), K::Edit, {}, true, 4, true},
        {S("na datum"), polje(29), K::Date,
         S("Unijeti podatke samo kada se radi obrazac za neki datum unutar godine.")},
        {S("Na datum"), polje(30), K::CheckBox,
         S("Isključeno - znači da se radi obrazac za cijelu odabranu godinu (ispravno za godišnji "
           "obrazac)\r\nUključeno - ako se radi obrazac na neki datum tijekom godine (za "
           "godišnji obrazac isključiti)")},
        {S("Automatski izračun"), S("cb_auto_izracun"), K::CheckBox,
         S("Uključi/isključi automatski izračun.")},
        {S("Uključi/Isključi kontrolu"), S("cb_kontrola"), K::CheckBox,
         S("Uključi/isključi kontrolu.\r\n- s kvačicom - uključena kontrola\r\n- bez kvačice - "
           "isključena kontrola")},
    };
}

FieldTable PoljaUnosa() {
    const QString uIzradi = S("U izradi obračun po raznim metodama!!!");
    return {
        {S("Naziv stvari ili prava"), S("sg_di_1"), K::Edit},
        {S("Isprava broj"), S("sg_di_2a"), K::Edit},
        {S("Isprava nadnevak"), S("sg_di_2b"), K::Date},
        {S("Nabavna vrijednost"), S("sg_di_3"), K::Amount},
        {S("Knjig. vrijednost"), S("sg_di_4"), K::Amount},
        {S("Vijek trajanja (0=prodano)"), S("sg_di_5"), K::SpinEdit},
        {S("Stopa otpisa"), S("sg_di_6"), K::Amount},
        {S("Iznos otpisa"), S("sg_di_7"), K::Amount},
        {S("Knjigovodstvena vrijednost stvari ili prava na kraju godine"), S("sg_di_8"), K::Amount},
        {S("AOP oznaka dug. im."), S("sg_di_9"), K::Combo},
        {S("Vijek/Stopa"), S("lbAOPstope"), K::Label},
        {S("Nadnevak otuđenja"), S("sg_di_2c"), K::Date},
        {S("Metoda izračuna"), S("sg_di_12"), K::SpinEdit, uIzradi, true},
        {QString(), S("cb_metoda"), K::Combo},
        {S("Ostatak vrijednosti"), S("sg_di_13"), K::Amount, uIzradi},
        {S("Preračunata stopa otpisa"), S("sg_di_14"), K::Edit},
        {S("Broj mjeseci"), S("ce_br_mj"), K::SpinEdit},
        {QString(), S("ce_bpm"), K::SpinEdit},
        {S("Izračun"), S("Button2"), K::Button,
         S("Izračun iznosa otpisa i knjigovodsvene vrijednosti na kraju godine\r\nPrije izračuna "
           "mora biti:\r\n- odabrana godina za koju se radi obrazac\r\n- upisan nadnevak "
           "isprave\r\n- upisana nabavna vrijednost\r\n- upisana stopa otpisa\r\n- odabrana "
           "AOP oznaka\r\n- vijek trajanja ili 0 ili veći od 0")},
        {QString(), S("Button3"), K::Button,
         S("- prebacuje kolonu 9 (knjig. vrijednost na kraju godine) u kolonu 5 (knjig. "
           "vrijednost)\r\n- izračunava nove vrijednosti")},
        {QString(), S("Button4"), K::Button,
         S("Za godinu:\r\n- odabrati u Osnovni podaci godinu i isključiti opciju na "
           "datum\r\n\r\nNa dan:\r\n- odabrati u Osnovni podaci datum i uključiti opciju na "
           "na datum\r\n\r\nProgram će proći kroz cijelu tablicu i ponovo preračunati "
           "vrijednosti.")},
        {QString(), S("Button5"), K::Button, S("Kune u eure")},
    };
}

FieldTable PoljaAlata() {
    return {
        {S("Popis"), S("bt_ubaci222"), K::Button,
         S("1. Otvara novi red na kraju tablice\r\n2. Ubacuje podatke iz polja za unos u novi "
           "red")},
        {QString(), S("btAzuriraj"), K::Button,
         S("1. Ažurira odabrani red - ubacuje podatke iz polja za unos u odabrani red\r\n2. "
           "Numerira tablicu (kolona 1 - Red. broj)")},
        {QString(), S("Button1"), K::Button,
         S("Obriši sve vrijednosti u poljima za unos\r\n.................")},
        {QString(), S("bt_ukupno"), K::Button, S("Ubaci ukupno..")},
        {S("Tablica"), S("bt_tablica_red_brisi"), K::Button, S("Obriši red.")},
        {QString(), S("bt_tablica_red_dodaj"), K::Button, S("Dodaj red.")},
        {QString(), S("bt_numeriraj"), K::Button, S("Numeriraj.")},
        {QString(), S("bt_gore"), K::Button, S("Početak tablice.")},
        {QString(), S("bt_dolje"), K::Button, S("Kraj tablice.")},
        {S("Traži"), S("bt_trazi"), K::Button, S("Traži.")},
        {QString(), S("bt_trazi_dalje"), K::Button, S("Traži dalje.")},
    };
}

FieldTable PoljaPopisa() {
    return {{QString(), S("sg_DI"), K::Grid}};
}

FieldTable PoljaPlana() {
    return {
        {QString(), S("fcShapeBtn1"), K::Button, S("Tablični prikaz amortizacije")},
        {QString(), S("sg_1"), K::Grid},
    };
}

FieldTable PoljaNapomene() {
    return {{QString(), S("re_napomene"), K::Memo, {}, true}};
}

QString TekstNapomene() {
    return S(
        "Popis dugotrajne imovine (Obrazac DI) prilaže se prijavi poreza na dohodak.\n"
        "Imovina se upisuje u polja za unos na stranici \"Popis\", izračunava gumbom "
        "\"Izračunaj\" i dodaje u tablicu gumbom \"Ubaci\"; odabrani red tablice vraća se u "
        "polja za unos i ažurira gumbom \"Ažuriraj\".\n"
        "Prije spremanja ili izrade XML datoteke gumb \"Ukupno\" dodaje red UKUPNO na kraj "
        "tablice.\n"
        "Za godišnji obrazac kvačica \"na datum\" mora biti isključena.");
}

bool JeStariPopis(const QString& put) {
    return QFileInfo(put).suffix().compare(S("dim"), Qt::CaseInsensitive) == 0;
}

void otvoriStari_DIM(Grid& g, const QStringList& linije) {
    bool ok = false;
    const int redova = linije.isEmpty() ? 0 : linije[0].section(u',', 1, 1).trimmed().toInt(&ok);
    if (!ok || redova <= 0) throw Error(S("Kriva datoteka."));
    // Old column to new column; old columns 0 and 2 are not taken.
    const auto novi = [](int stari) {
        switch (stari) {
            case 1:
                return 1;
            case 3:
            case 4:
            case 5:
            case 6:
            case 7:
            case 8:
                return stari + 1;
            default:
                return -1;
        }
    };
    ObrisiPopis(g);
    for (qsizetype i = 10; i < linije.size(); ++i) {
        const QString& l = linije[i];
        const qsizetype a = l.indexOf(u',');
        const qsizetype b = a < 0 ? -1 : l.indexOf(u',', a + 1);
        if (b < 0) continue;
        const int stupac = l.left(a).toInt();
        const int red = l.mid(a + 1, b - a - 1).toInt();
        if (stupac <= 0 || red < 10 || red >= redova) continue;
        if (red > 10 && stupac == 1) g.setRowCount(g.rowCount() + 1);
        const int cilj = novi(stupac);
        if (cilj >= 0) g.setCell(cilj, red == 10 ? kPrviRed : g.rowCount() - 1, l.mid(b + 1));
    }
}

OpisDokumenta OpisDokumentaDi() {
    OpisDokumenta d;
    d.naslov = S("Obrazac DI");
    d.raspored = dokument::DocumentLayout(dokument::LineStyle::RedakKosa)
                     .family(S("di_"), kBrojPolja)
                     .grid(S("sg_DI"), kPrviRed);
    d.filter = S("DIN (*.din)|*.din|DIM (*.dim)|*.dim");
    d.kodListe = S("DI2015");
    d.kodArhive = S("DI");
    d.forma = kForma;
    d.tab = 7;
    d.poljeNaziva = polje(1);
    d.poljeImena = polje(2);
    d.poljePrezimena = polje(3);
    d.poljeGodine = polje(13);
    d.datotekaUNaslovu = true;
    // A new list keeps the year it is made for.
    d.noviZadrzava = {polje(13), polje(25), polje(29)};
    d.citaj = [](ControlRegistry& k, const QString& put) {
        if (!JeStariPopis(put)) {
            OpisDokumentaDi().raspored.open(k, put);
            return;
        }
        const QStringList linije = text::readCp1250Lines(put);
        Grid proba;
        PripremiGrid(proba);
        otvoriStari_DIM(proba, linije);
        Grid& g = k.get<GridControl>(S("sg_DI")).grid();
        g.setRowCount(proba.rowCount());
        for (int r = kPrviRed; r < proba.rowCount(); ++r)
            for (int c = 0; c < kStupaca; ++c) g.setCell(c, r, proba.cell(c, r));
    };
    d.pisi = [](const ControlRegistry& k, const QString& put) {
        // An old list's extension would have the list read back as an old one.
        if (JeStariPopis(put))
            throw Error(
                S("Popis se sprema kao DIN datoteka (.din); stari popisi (.dim) se samo "
                  "otvaraju."));
        OpisDokumentaDi().raspored.save(k, put);
    };
    return d;
}

ZaglavljeObveznika ZaglavljeDi() {
    ZaglavljeObveznika z;
    z.obveznik.naziv = polje(1);
    z.obveznik.ime = polje(2);
    z.obveznik.prezime = polje(3);
    z.obveznik.osoba = polje(4);
    z.obveznik.mjesto = polje(5);
    z.obveznik.ulica = polje(6);
    z.obveznik.kucniBroj = polje(7);
    z.obveznik.oib = polje(8);
    z.obveznik.podrucniUred = polje(11);
    z.obveznik.ispostava = polje(12);
    z.obveznik.cbPodrucniUred = S("ppo_1_cb_podrucni_ured");
    z.obveznik.cbIspostava = S("ppo_1_cb_ispostava");
    z.obveznik.dodatno = {{23, polje(10)}};
    z.servis.ime = polje(14);
    z.servis.prezime = polje(15);
    z.servis.telefon = polje(16);
    z.servis.fax = polje(17);
    z.servis.email = polje(18);
    return z;
}

}  // namespace di

void registriraj_di(RegistarObrazaca& r) {
    using S = QString;
    OpisStranice s;
    s.tabSheet = S("ts_di");
    s.naslov = S("POPIS DUGOTRAJNE IMOVINE");
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<di::ObrazacDi>(k);
    };
    s.paneli = {
        {S("Osnovni podaci"), S("pn_osnovni"), {{S("Osnovni podaci"), di::PoljaOsnovni()}}},
        {S("Popis"),
         S("pn_popis"),
         {{S("Razdoblje"), di::PoljaPeriod()},
          {S("Unos"), di::PoljaUnosa()},
          {S("Alati"), di::PoljaAlata()},
          {S("POPIS DUGOTRAJNE IMOVINE"), di::PoljaPopisa()},
          {S("Tablični prikaz amortizacije"), di::PoljaPlana()}}},
        {S("Napomene"), S("pn_napomene"), {{S("Napomene"), di::PoljaNapomene()}}},
    };
    s.stablo = S("PageControl1");
    s.hintObrasci = HintObrasci();
    s.dokument = di::OpisDokumentaDi();
    s.zaglavlje = di::ZaglavljeDi();
    s.kontrola = KontrolaStranice{di::KontrolaUnosa, PrikazKontrole::Popis, 20};
    s.xml = di::IzvozDi();
    IspisStranice ispis;
    ispis.izvjestaj = di::rp_Obrasci;
    ispis.pripremi = di::Ispis_DI;
    ispis.nazivPdf = di::NazivPdf;
    s.ispis = std::move(ispis);

    OpisObrasca o;
    o.forma = di::kForma;
    o.naslov = S("Obrazac DI");
    o.gumbi = {Radnja::Novi,  Radnja::Otvori, Radnja::Spremi, Radnja::Klijenti, Radnja::Servis,
               Radnja::Ispis, Radnja::Pdf,    Radnja::Xml,    Radnja::Izlaz,    Radnja::Pomoc};
    o.izbornici = {
        IzbornikObrazac(),
        {S("&Traži"), {{S("Traži"), S("bt_trazi")}, {S("Traži dalje"), S("bt_trazi_dalje")}}},
        {S("&Alati"),
         {{S("Ukupno"), S("bt_ukupno")},
          {S("Red - obriši"), S("bt_tablica_red_brisi")},
          {S("Red - dodaj"), S("bt_tablica_red_dodaj")},
          {S("Numeriraj"), S("bt_numeriraj")},
          {S("Vrh tablice"), S("bt_gore")},
          {S("Dno tablice"), S("bt_dolje")},
          {S("Ubaci podatke iz gornje tablice u donju"), S("bt_ubaci222")},
          {S("Ažuriraj"), S("btAzuriraj")}}},
        {S("&Pomoć"), {{S("Pomoć"), S("bt_pomoc")}}},
    };
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
