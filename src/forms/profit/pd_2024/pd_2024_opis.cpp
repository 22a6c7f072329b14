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
