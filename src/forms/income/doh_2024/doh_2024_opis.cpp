#include "common/obrazac/opis_obrasca.h"
#include "forms/income/doh_2024/doh_2024.h"

namespace veltrano {

// The income-tax return of 2024: a window of fifteen pages of grids that its
// own window class builds, opened maximised from the catalogue.
void registriraj_doh_2024(RegistarObrazaca& r) {
    using R = Radnja;
    OpisObrasca o;
    o.forma = doh::kFormaDoh;
    o.naslov = QStringLiteral("Prijava poreza na dohodak - Obrazac DOH (2024)");
    o.gumbi = {R::Novi,   R::Otvori,   R::SpremiKao, R::Ispis, R::Pdf,  R::Klijenti,
               R::Servis, R::Naprijed, R::Nazad,     R::Izlaz, R::Pomoc};
    o.ikone = VarijantaIkona::A;
    // The window builds its own pages; this one gives the frame its document,
    // so that the backups take its ".dhd" files.
    OpisStranice s;
    s.indeks = doh::Ts1_14;
    s.tabSheet = QStringLiteral("ts_1_14");
    s.dokument = doh::Dohodak2024::opisDokumentaDoh();
    o.stranice.push_back(std::move(s));
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
