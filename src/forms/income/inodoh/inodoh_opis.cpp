#include "common/obrazac/opis_obrasca.h"
#include "common/tablice/tablice.h"
#include "forms/income/inodoh/inodoh.h"
#include "forms/income/inodoh/inodoh_dokument.h"
#include "forms/income/inodoh/inodoh_ispis.h"
#include "forms/income/inodoh/inodoh_xml.h"
#include "platform/base/error.h"
#include "platform/report/report.h"

namespace veltrano {
namespace inodoh {

OpisObrasca opisProzora() {
    using R = Radnja;
    using S = QString;
    OpisStranice s;
    s.indeks = 0;
    s.tabSheet = S("ts_inodoh");
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        // The country list comes from the reference tables; without them the
        // list says that it could not be filled.
        const Grid* drzave = nullptr;
        try {
            drzave = &tablice().tablica(S("sg_drzave_sifre"));
        } catch (const Error&) {
        }
        return std::make_unique<Inodoh>(k, drzave);
    };
    // The pages, chosen by the side buttons and by Next and Previous, each
    // with the field that takes the focus when it is shown.
    s.paneli = {
        {S("Osnovni podaci"),
         S("ts_osnovni"),
         {{S("Osnovni podaci"), Inodoh::poljaOsnovna()}},
         ob(4)},
        {S("Obrazac"),
         S("ts_obrazac"),
         {{S("INO-DOH"), Inodoh::poljaObrasca()}, {S("Računi"), Inodoh::poljaRacuna()}},
         S("sg_obrazac")},
        {S("Popis isprava"),
         S("ts_isprave"),
         {{S("Isprave"), Inodoh::poljaIsprava()}, {S("Napomene"), Inodoh::poljaNapomena()}},
         S("sg_popis_isprave")},
        {S("Fusnote"), S("ts_fusnote"), {{QString(), Inodoh::poljaFusnota()}}},
        {S("Zakon Pravilnik Uputa"), S("ts_propisi"), {{QString(), Inodoh::poljaPropisa()}}},
    };
    s.stablo = S("fc_inodoh");
    s.naprijedPoPanelima = true;
    s.dokument.naslov = S("Obrazac INODOH_");
    s.dokument.raspored =
        dokument::DocumentLayout(dokument::LineStyle::RedakDolar).family(S("ob_"), kBrojPolja);
    s.dokument.filter = S("Text files (*.idh)|*.idh;");
    s.dokument.filterOtvaranja = S("Tekst files (*.idh)|*.idh");
    s.dokument.zadanaEkstenzija = S("idh");
    s.dokument.kodListe = S("INO_DOH_17");
    s.dokument.kodArhive = S("INO-DOH-2017");
    s.dokument.poljeNaziva = ob(6);
    s.dokument.poljeImena = ob(8);
    s.dokument.poljePrezimena = ob(9);
    s.dokument.poljeGodine = ob(4);
    s.dokument.datotekaUNaslovu = true;
    s.dokument.citaj = IdhOtvori;
    s.dokument.pisi = IdhSpremi;
    s.zaglavlje = zaglavlje();
    s.xml = izvozInodoh();
    IspisStranice ispis;
    ispis.izvjestaj = [] { return rp_obrazac(); };
    ispis.pripremi = rp_obrazacBeforePrint;
    ispis.nazivPdf = NazivPdf;
    s.ispis = std::move(ispis);

    OpisObrasca o;
    o.forma = kForma;
    o.naslov = S("Obrazac INO-DOH");
    o.gumbi = {R::Novi,     R::Otvori,   R::Spremi, R::Ispis, R::Pdf,  R::Xml,
               R::Klijenti, R::Naprijed, R::Nazad,  R::Izlaz, R::Pomoc};
    o.ikone = VarijantaIkona::B;
    o.stranice.push_back(std::move(s));
    return o;
}

}  // namespace inodoh

void registriraj_inodoh(RegistarObrazaca& r) {
    r.dodajProzor(inodoh::opisProzora());
}

}  // namespace veltrano
