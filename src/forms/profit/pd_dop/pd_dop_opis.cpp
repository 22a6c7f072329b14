/*
 * Describes the window as data: one page with its engine, panels, document, check, export and
 * print, whose work is done by the functions of this namespace, handed over as callbacks.
 * registriraj_pd_dop passes the finished description to the register of forms. Nothing is read or
 * computed while the description is built; the callbacks get the control registry or a value
 * source when they are called.
 */
#include "common/datoteke.h"
#include "common/obrazac/opis_obrasca.h"
#include "forms/profit/pd_dop/pd_dop.h"
#include "platform/controls/controls.h"
#include "platform/report/report.h"

namespace veltrano {
namespace pd_dop {

OpisObrasca opisProzora() {
    using R = Radnja;
    using S = QString;
    OpisStranice s;
    s.indeks = 0;
    s.tabSheet = S("ts_pd_dop");
    // The engine is made without a QObject parent, so the returned unique_ptr is its only owner.
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<PdDop>(k);
    };
    // The rates share the second panel with the form, beside the grid they feed. The law panel has
    // no grid and leaves the last value at its default.
    s.paneli = {
        {S("Osnovni podaci"),
         S("sg_1"),
         {{S("Osnovni podaci"), PdDop::poljaPodataka()}},
         S("sg_1")},
        {S("Obrazac"),
         S("sg_2"),
         {{S("Obrazac"), PdDop::poljaObrasca()}, {S("Stope"), PdDop::poljaStopa()}},
         S("sg_2")},
        {S("Zakon\r\nPravilnik\r\nUputa"), S("Zakoni"), {{QString(), PdDop::poljaZakona()}}},
    };
    s.naprijedPoPanelima = true;
    // A reference into `s`, so the document settings have to be complete before `s` is moved into
    // the description below.
    OpisDokumenta& d = s.dokument;
    d.naslov = S("Obrazac PD-DOH_");
    d.raspored = dokument::DocumentLayout(dokument::LineStyle::RedakDolar);
    d.filter = S("PDH (*.pdh)|*.pdh");
    d.zadanaEkstenzija = S("pdh");
    d.kodListe = S("PD-DOH_2017");
    d.kodArhive = S("PD-DOH");
    d.forma = kForma;
    d.poljeNaziva = S("ed_obveznik");
    d.datotekaUNaslovu = true;
    d.citaj = PdhOtvori;
    d.pisi = PdhSpremi;
    // Empties the same cells that PdhSpremi writes, so a new document starts without leftovers of
    // the previous one.
    d.nakonNovog = PdhIsprazni;
    // The document is named after the payer in row 4, whereas NazivPdf takes the holder in row 1.
    d.nazivDatoteke = [](const ControlRegistry& k) {
        return NazivDokumenta(S("Obrazac PD-DOH_"),
                              k.get<GridControl>(S("sg_1")).grid().cell(1, RedObveznik).trimmed(),
                              godinaIzvjesca(k));
    };
    s.klijent = KlijentUPodatke;
    s.servis = ServisUPodatke;
    s.kontrola = KontrolaStranice{Kontrola, PrikazKontrole::Popis, 24, {}, false};
    IzvozStranice x{XmlIzradi};
    x.bezSheme =
        S("Shema izvješća PD-DOP nije priložena programu; dokument je napravljen po "
          "objavljenom obrascu.");
    s.xml = std::move(x);
    IspisStranice ispis;
    ispis.izvjestaj = rpIspis;
    ispis.pripremi = rpIspisBeforePrint;
    ispis.nazivPdf = NazivPdf;
    s.ispis = std::move(ispis);

    OpisObrasca o;
    o.forma = kForma;
    o.naslov = S("PD-DOP");
    o.gumbi = {R::Novi,   R::Otvori,   R::Spremi, R::Ispis, R::Pdf,   R::Xml,     R::Klijenti,
               R::Servis, R::Naprijed, R::Nazad,  R::Izlaz, R::Pomoc, R::Kontrola};
    o.ikone = VarijantaIkona::B;
    o.stranice.push_back(std::move(s));
    return o;
}

}  // namespace pd_dop

void registriraj_pd_dop(RegistarObrazaca& r) {
    r.dodajProzor(pd_dop::opisProzora());
}

}  // namespace veltrano
