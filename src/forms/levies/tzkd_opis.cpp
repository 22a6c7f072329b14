#include "common/obrazac/opis_obrasca.h"
#include "forms/levies/tzkd.h"
#include "forms/levies/tzkd_ispis.h"

namespace veltrano {
namespace levies {

OpisStranice OpisStraniceProzora(int stranica) {
    const OpisLevyStranice& o = opisStranice(stranica);
    OpisStranice s;
    s.indeks = stranica;
    s.tabSheet = o.tabSheet;
    s.naslov = o.naslov;
    s.stavkaObrasca = o.tab;
    s.hintStavke = o.hint;
    s.naslovProzora = o.naslovProzora;
    s.kontrolaPanela = o.kontrolaPanela;
    s.motor = [stranica](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        return std::make_unique<MotorTzKd>(k, stranica);
    };
    for (int p = 0; p < o.paneli.size(); ++p)
        s.paneli.push_back({o.paneli[p],
                            o.tabSheet + QStringLiteral("_%1").arg(p),
                            {{QString(), tablicaPolja(stranica, p)}}});
    s.stablo = o.kontrolaPanela.isEmpty() ? QString() : QStringLiteral("tv_") + o.kontrolaPanela;
    s.dokument = opisDokumenta(stranica);
    s.klijent = [](ControlRegistry& k, const TKlijent& c) { KlijentUStranice(k, c); };
    s.servis = [stranica](ControlRegistry& k, const PodaciServisa& p) {
        ServisUStranicu(k, stranica, p);
    };
    s.servisNakonNovog = true;
    s.kontrola = KontrolaLevyStranice(stranica);
    s.xml = IzvozLevyStranice(stranica);
    s.ispis = IspisLevyStranice(stranica);
    return s;
}

}  // namespace levies

// The levy window "Ostali obrasci": eight returns as its pages, each chosen
// by its catalogue row, its tab in the form combo or Next and Previous.
void registriraj_tzkd(RegistarObrazaca& r) {
    using R = Radnja;
    OpisObrasca o;
    o.forma = levies::kForma;
    o.naslov = QStringLiteral("Ostali obrasci");
    o.gumbi = {R::Novi,     R::Otvori, R::Spremi,   R::Ispis, R::Pdf,   R::Xml,
               R::Klijenti, R::Servis, R::Naprijed, R::Nazad, R::Izlaz, R::Pomoc};
    o.zaustavi = 0;
    o.naslovStranice = true;
    for (int s = 0; s < levies::BrojStranica; ++s)
        o.stranice.push_back(levies::OpisStraniceProzora(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
