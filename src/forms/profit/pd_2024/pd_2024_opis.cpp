#include "common/obrazac/opis_obrasca.h"
#include "forms/profit/pd_2024/pd_2024.h"

namespace veltrano {

namespace pd {
OpisObrasca opisProzoraPd(int forma, const QString& naslov, OpisDokumenta dokument) {
    using R = Radnja;
    OpisObrasca o;
    o.forma = forma;
    o.naslov = naslov;
    o.gumbi = {R::Novi,     R::Otvori, R::Spremi,   R::Ispis, R::Pdf,  R::Xml,
               R::Klijenti, R::Nazad,  R::Naprijed, R::Izlaz, R::Pomoc};
    o.ikone = VarijantaIkona::B;
    const auto S = [](const char16_t* t) { return QString::fromUtf16(t); };
    o.izbornici = {
        {S(u"&Obrazac"),
         {{S(u"Novi"), S(u"bt_novi")},
          {S(u"Otvori"), S(u"bt_otvori")},
          {S(u"Spremi"), S(u"bt_spremi")},
          {S(u"Ispis_01_04"), S(u"bt_ispis")},
          {S(u"PDF"), S(u"bt_pdf")},
          {S(u"XML"), S(u"bt_xml")},
          {S(u"Klijenti"), S(u"bt_klijenti")},
          {S(u"Izlaz"), S(u"bt_izlaz")}}},
        {S(u"&Navigacija"), {{S(u"Naprijed"), S(u"bt_naprijed")}, {S(u"Nazad"), S(u"bt_nazad")}}},
        {S(u"&Pomoć"), {{S(u"Pomogni"), S(u"bt_pomoc")}}},
    };
    o.sirina = 1100;
    o.visina = 760;
    OpisStranice s;
    s.indeks = pd::TsOsnovni;
    s.tabSheet = QStringLiteral("ts_osnovni");
    s.naslov = QStringLiteral("Osnovni podaci");
    s.dokument = std::move(dokument);
    o.stranice.push_back(std::move(s));
    return o;
}
}  // namespace pd

// The profit-tax return of 2024: a window of six pages that its own window
// class builds around the grids; the page listed here gives the frame its
// document, so that the backups take its ".pdo" files.
void registriraj_pd_2024(RegistarObrazaca& r) {
    r.dodajProzor(pd::opisProzoraPd(pd::kFormaPd,
                                    QStringLiteral("Obrazac PD - PRIJAVA POREZA NA DOBIT"),
                                    pd::opisDokumentaPd()));
}

}  // namespace veltrano
