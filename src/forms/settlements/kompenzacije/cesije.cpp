#include "forms/settlements/kompenzacije/kompenzacije.h"
#include "forms/settlements/kompenzacije/ugovori.h"

namespace veltrano::komp {
namespace {

// Columns of a year's list of cessions.
namespace lc {
constexpr int Cedent = 2, Cesionar = 3, Cesus = 4, Potrazuje = 5, Duguje = 6, Mjesto = 7, Datum = 8,
              Sifre = 9;
}  // namespace lc

OpisUgovora napravi() {
    OpisUgovora o;
    o.vrsta = Cesije;
    o.rijec = QStringLiteral("cesije");
    o.lista = QStringLiteral("sg_cesije");
    o.stupci = {QStringLiteral("Broj"),
                QStringLiteral("Šifra"),
                QStringLiteral("Cedent"),
                QStringLiteral("Cesionar"),
                QStringLiteral("Cesus"),
                QStringLiteral("Cedent potražuje od cesusa"),
                QStringLiteral("Cedent duguje cesionaru"),
                QStringLiteral("Mjesto"),
                QStringLiteral("Datum"),
                QStringLiteral("Šifre")};
    o.sirine = {30, 56, 126, 126, 126, 81, 83, 83, 90, 150};
    o.desno = {ul::Broj, ul::Sifra, lc::Potrazuje, lc::Duguje};
    o.stupacMjesta = lc::Mjesto;
    o.stupacDatuma = lc::Datum;
    o.stupacSifri = lc::Sifre;
    o.dijeloviOdabira = {lc::Cedent, lc::Cesionar, lc::Potrazuje, ul::Sifra};
    o.godine = QStringLiteral("cb_cesije_godine");
    o.odabir = QStringLiteral("cb_cesije");
    o.unos = QStringLiteral("sb_csj_unos");
    o.brisi = QStringLiteral("sb_csj_brisi");
    o.otvori = QStringLiteral("sb_csj_otvori");
    o.uloge = QStringLiteral("sg_cesije_subjekti");
    o.obveze = QStringLiteral("sg_cesije_obveze");
    o.analitika = QStringLiteral("sg_cesije_analitika");
    o.polja = {QStringLiteral("sg_cesije_obveze_1"), QStringLiteral("sg_cesije_obveze_2"),
               QStringLiteral("sg_cesije_obveze_3"), QStringLiteral("sg_cesije_obveze_4")};
    o.upute = {QStringLiteral("Naziv računa/dokumenta"),
               QStringLiteral("Datum nastanka računa/dokumenta"), QStringLiteral("Datum dospijeća"),
               QStringLiteral("Iznos obveze")};
    o.uputaGodina = QStringLiteral(
        "Cesije se spremaju po godinama\r\n....................\r\nOdabirom godine otvara se "
        "popis cesija koje su rađene u odabranoj godini.");
    o.uputaOdabira =
        QStringLiteral("Iz padajuće liste napravljenih cesija odabrati traženu cesiju");
    o.nova = QStringLiteral("SpeedButton8");
    o.spremi = QStringLiteral("SpeedButton3");
    o.uputaSpremi = QStringLiteral("Unijeti promjene u odabranu cesiju");
    o.brisiObvezu = QStringLiteral("SpeedButton10");
    o.ispis = QStringLiteral("SpeedButton9");
    o.ulogeUgovora = {
        {lc::Cedent,
         QStringLiteral("potražuje od\r\n(potraživanje koje se ustupa i prenosi na cesionara)"),
         lc::Cesus, lc::Potrazuje, true},
        {lc::Cedent,
         QStringLiteral("duguje\r\n(dug koji se podmiruje prenosom potraživanja (1) na cesionara)"),
         lc::Cesionar, lc::Duguje, true},
        {lc::Cesus, QStringLiteral("plaća"), lc::Cesionar, lc::Potrazuje, false}};
    o.prvaUloga = 1;
    o.prazniRedovi = 3;
    o.dijalog = QStringLiteral("fr_cesije_popuni");
    o.naslovDijaloga = QStringLiteral("Unos");
    o.uputaUloga = QStringLiteral(
        "Cedent - vjerovnik, ustupitelj potraživanja\r\nCesionar - novi vjerovnik, primatelj "
        "potraživanja\r\nCesus - dužnik\r\n.................\r\nZa prijenos potraživanja nije "
        "potreban pristanak\r\ndužnika, ali ga je ustupitelj obvezan obavijestiti.");
    o.stranke = {QStringLiteral("Cedent"), QStringLiteral("Cesionar"), QStringLiteral("Cesus")};
    o.imena = {QStringLiteral("ed_cedent"), QStringLiteral("ed_cesionar"),
               QStringLiteral("ed_cesus")};
    o.datumi = {
        {QStringLiteral("dt_ugovora"), QStringLiteral("Datum sastavljanja ugovora"), lc::Datum}};
    o.uputaNovog = QStringLiteral("Otvoriti novu cesiju (šifra i broj)");
    o.naslovBrisanja = QStringLiteral("Brisanje cesije");
    o.pitanjeBrisanja = QStringLiteral(
        "Ako želite obrisati odabranu cesiju i sve pridružene subjekte i njihove obveze, "
        "odaberite \"OK\".");
    return o;
}

}  // namespace

const OpisUgovora& OpisCesija() {
    static const OpisUgovora opis = napravi();
    return opis;
}

}  // namespace veltrano::komp
