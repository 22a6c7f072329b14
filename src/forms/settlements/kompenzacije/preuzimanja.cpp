#include "forms/settlements/kompenzacije/kompenzacije.h"
#include "forms/settlements/kompenzacije/ugovori.h"

namespace veltrano::komp {
namespace {

// Columns of a year's list of debt assumptions.
namespace lp {
constexpr int Duznik = 2, Preuzimatelj = 3, Vjerovnik = 4, Placa = 5, Duguje = 6, Mjesto = 7,
              Datum = 8, Sifre = 9;
}  // namespace lp

OpisUgovora napravi() {
    OpisUgovora o;
    o.vrsta = Preuzimanja;
    o.rijec = QStringLiteral("preuzimanja");
    o.lista = QStringLiteral("sg_preuzimanja");
    // The files' captions end in a Tab, as the files were always written.
    for (const char16_t* n : {u"Broj", u"Šifra", u"Dužnik", u"Preuzimatelj duga", u"Vjerovnik",
                              u"Preuzimatelj duga plaća vjerovniku",
                              u"Preuzimatelj duga duguje dužniku", u"Mjesto", u"Datum", u"Šifre"})
        o.stupci << QString::fromUtf16(n) + u'\t';
    o.sirine = {30, 56, 126, 126, 126, 81, 83, 83, 90, 150};
    o.desno = {ul::Broj, ul::Sifra, lp::Placa, lp::Duguje};
    o.stupacMjesta = lp::Mjesto;
    o.stupacDatuma = lp::Datum;
    o.stupacSifri = lp::Sifre;
    o.dijeloviOdabira = {lp::Duznik, lp::Preuzimatelj, lp::Placa, ul::Sifra};
    o.godine = QStringLiteral("cb_preuzimanja_godine");
    o.odabir = QStringLiteral("cb_preuzimanja");
    o.unos = QStringLiteral("sb_prz_unos");
    o.brisi = QStringLiteral("sb_prz_brisi");
    o.otvori = QStringLiteral("sb_prz_otvori");
    o.uloge = QStringLiteral("sg_preuzimanja_subjekti");
    o.obveze = QStringLiteral("sg_preuzimanje_obveze");
    o.analitika = QStringLiteral("sg_preuzimanja_analitika");
    o.polja = {QStringLiteral("sg_preuzimanje_obveze_1"), QStringLiteral("sg_preuzimanje_obveze_2"),
               QStringLiteral("sg_preuzimanje_obveze_3"),
               QStringLiteral("sg_preuzimanje_obveze_4")};
    o.uputaGodina = QStringLiteral(
        "Ugovori se spremaju po godinama\r\n....................\r\nOdabirom godine otvara se "
        "popis ugovora koji su sastavljeni u odabranoj godini.");
    o.uputaOdabira = QStringLiteral("Odabrati ugovor iz padajuće liste sastavljenih ugovora");
    o.nova = QStringLiteral("SpeedButton13");
    o.spremi = QStringLiteral("SpeedButton12");
    o.uputaSpremi = QStringLiteral("Spremiti promjene");
    o.brisiObvezu = QStringLiteral("SpeedButton15");
    o.ispis = QStringLiteral("SpeedButton14");
    o.ulogeUgovora = {{lp::Preuzimatelj, QStringLiteral("plaća"), lp::Vjerovnik, lp::Placa, false},
                      {lp::Preuzimatelj, QStringLiteral("duguje"), lp::Duznik, lp::Duguje, true}};
    o.prvaUloga = 2;
    o.prazniRedovi = 2;
    o.dijalog = QStringLiteral("fr_preuzimanja_popuni");
    o.naslovDijaloga = QStringLiteral("Unos");
    o.stranke = {QStringLiteral("Dužnik"), QStringLiteral("Preuzimatelj"),
                 QStringLiteral("Vjerovnik")};
    o.imena = {QStringLiteral("ed_duznik"), QStringLiteral("ed_preuzimatelj"),
               QStringLiteral("ed_vjerovnik")};
    o.datumi = {
        {QStringLiteral("dt_ugovora"), QStringLiteral("Datum sastavljanja ugovora"), lp::Datum}};
    o.iznos = QStringLiteral("ed_iznos");
    o.natpisIznosa = QStringLiteral("Preuzimatelj plaća vjerovniku");
    o.stupacIznosa = lp::Placa;
    o.tipkanje = true;
    o.uputaNovog = QStringLiteral("Otvoriti novo preuzimanje duga (šifra i broj)");
    o.naslovBrisanja = QStringLiteral("Brisanje preuzimanja");
    o.pitanjeBrisanja = QStringLiteral(
        "Ako želite obrisati odabrano preuzimanje i sve pridružene subjekte i njihove obveze, "
        "odaberite \"OK\".");
    return o;
}

}  // namespace

const OpisUgovora& OpisPreuzimanja() {
    static const OpisUgovora opis = napravi();
    return opis;
}

}  // namespace veltrano::komp
