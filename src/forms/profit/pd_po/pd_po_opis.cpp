#include "common/obrazac/opis_obrasca.h"
#include "forms/profit/pd_po/pd_po.h"
#include "platform/report/report.h"

namespace veltrano {

// The flat-rate profit-tax report: its basic data, table II and the two
// annexes, each a panel chosen by its side button.
void registriraj_pd_po(RegistarObrazaca& r) {
    using S = QString;
    using R = Radnja;
    using namespace pd_po;
    OpisStranice s;
    s.indeks = 0;
    s.tabSheet = S("ts_pd_po");
    s.naslov = S("IZVJEŠĆE O OBRAČUNU POREZA NA DOBIT U PAUŠALNOM IZNOSU");
    s.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<PdPo>(k);
    };
    s.paneli = {
        {S("I."),
         S("ts_I"),
         {{S("I. PODACI O POREZNOM OBVEZNIKU"), PdPo::poljaOsnovnih()}},
         pdpo(3)},
        {S("II."), S("ts_II"), {{S("II. OBRAČUN PAUŠALNOG POREZA NA DOBIT"), PdPo::poljaII()}}},
        {S("Dodatak I."),
         S("ts_dodatak_I"),
         {{S("Dodatak I. - spomenička renta (obrazac SR)"), PdPo::poljaDodatkaI()}}},
        {S("Dodatak II."),
         S("ts_dodatak_II"),
         {{S("Dodatak II. - turistička članarina (obrazac TZ 1)"), PdPo::poljaDodatkaII()}}},
        {S("Zakon\r\nPravilnik\r\nUputa"),
         S("ts_zakon"),
         {{S("Propisi i upute o obrascu"), PdPo::poljaZakona()}}},
    };
    s.stablo = S("fcButtonGroup5");
    s.uzStablo = {QString(), PdPo::poljaUzStablo()};
    s.naprijedPoPanelima = true;
    s.dokument = OpisDokumentaPdPo();
    s.klijent = Klijent;
    IspisStranice ispis;
    ispis.izvjestaj = IzvjestajPdPo;
    ispis.pripremi = IspisPdPo;
    ispis.nazivPdf = NazivPdf;
    s.ispis = std::move(ispis);

    OpisObrasca o;
    o.forma = kForma;
    o.naslov = S("Obrazac PD-PO");
    o.gumbi = {R::Novi, R::Otvori, R::Spremi, R::Ispis, R::Pdf, R::Klijenti, R::Izlaz, R::Pomoc};
    o.ikone = VarijantaIkona::B;
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
