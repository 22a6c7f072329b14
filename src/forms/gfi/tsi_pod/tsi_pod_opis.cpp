#include "common/obrazac/opis_obrasca.h"
#include "forms/gfi/tsi_pod/tsi_pod.h"

namespace veltrano {

// The statistical report's window: a header page and a table, which its own
// window class builds.
void registriraj_tsi_pod(RegistarObrazaca& r) {
    using R = Radnja;
    OpisObrasca o;
    o.forma = tsi::kFormaTsi;
    o.naslov = QStringLiteral("Obrazac TSI-POD");
    o.gumbi = {R::Novi, R::Otvori, R::Spremi, R::Klijenti, R::Servis, R::TekPrethodna,
               R::Fina, R::Dolje,  R::Gore,   R::Izlaz,    R::Pomoc};
    const auto S = [](const char16_t* t) { return QString::fromUtf16(t); };
    o.izbornici = {
        {S(u"&Obrazac"),
         {{S(u"Novi"), S(u"bt_novi")},
          {S(u"Otvori"), S(u"bt_otvori")},
          {S(u"Spremi"), S(u"bt_spremi")},
          {S(u"Klijenti"), S(u"bt_klijenti")},
          {S(u"Servis"), S(u"bt_servis")},
          {S(u"Izvezi u FINA-u"), S(u"bt_fina")},
          {S(u"Izlaz"), S(u"bt_izlaz")}}},
        {S(u"&Navigacija"),
         {{S(u"Dno tablice"), S(u"bt_dolje")}, {S(u"Vrh tablice"), S(u"bt_gore")}}},
        {S(u"&Pomoć"), {{S(u"Pomoć"), S(u"bt_pomoc")}}},
    };
    o.sirina = 1000;
    o.visina = 760;
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
