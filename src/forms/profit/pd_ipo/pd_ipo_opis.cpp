#include "common/obrazac/opis_obrasca.h"
#include "forms/profit/pd_ipo/pd_ipo.h"

namespace veltrano {

namespace pd_ipo {
OpisObrasca opisProzoraPdIpo() {
    using R = Radnja;
    OpisObrasca o;
    o.forma = kFormaPdIpo;
    o.naslov = QStringLiteral("PD-IPO");
    o.gumbi = {R::Novi, R::Otvori, R::Spremi, R::Klijenti, R::Servis, R::Ispis,
               R::Pdf,  R::Xml,    R::Gore,   R::Dolje,    R::Izlaz,  R::Pomoc};
    o.ikone = VarijantaIkona::B;
    const auto S = [](const char16_t* t) { return QString::fromUtf16(t); };
    o.izbornici = {
        {S(u"&Obrazac"),
         {{S(u"Novi"), S(u"bt_novi")},
          {S(u"Otvori"), S(u"bt_otvori")},
          {S(u"Spremi"), S(u"bt_spremi")},
          {S(u"Ispis"), S(u"bt_ispis")},
          {S(u"Ispis u PDF"), S(u"bt_pdf")},
          {S(u"Klijenti"), S(u"bt_klijenti")},
          {S(u"Izlaz"), S(u"bt_izlaz")}}},
        {S(u"&Alati"), {{S(u"Vrh tablice"), S(u"bt_gore")}, {S(u"Dno tablice"), S(u"bt_dolje")}}},
        {S(u"&Pomoć"), {{S(u"Pomoć"), S(u"bt_pomoc")}}},
    };
    o.sirina = 1300;
    o.visina = 760;
    OpisStranice s;
    s.indeks = TsOsnovni;
    s.tabSheet = QStringLiteral("ts_osnovni");
    s.naslov = QStringLiteral("Osnovni podaci");
    o.stranice.push_back(std::move(s));
    return o;
}
}  // namespace pd_ipo

// The report on transactions with related persons: a window of six pages
// that its own window class builds around the four tables.
void registriraj_pd_ipo(RegistarObrazaca& r) {
    r.dodajProzor(pd_ipo::opisProzoraPdIpo());
}

}  // namespace veltrano
