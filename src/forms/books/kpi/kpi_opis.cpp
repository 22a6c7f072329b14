/*
 * Registers the book's window with the form registry: one descriptor is filled with the form key,
 * title, tool bar actions, icon set, window size and menu tree, and is then handed over whole.
 */
#include "common/obrazac/opis_obrasca.h"
#include "forms/books/kpi/kpi.h"

namespace veltrano {

// The book's window lays out its two pages itself: the descriptor gives the
// frame its tool bar and menus, whose items click the window's own buttons.
void registriraj_kpi(RegistarObrazaca& r) {
    using S = QString;
    OpisObrasca o;
    o.forma = kpi::kForma;
    o.naslov = S("Obrazac KPI");
    o.gumbi = {Radnja::Spremi, Radnja::Izlaz, Radnja::Pomoc};
    o.ikone = VarijantaIkona::B;
    o.sirina = 1366;
    o.visina = 740;
    // Each entry pairs a caption with the name of the button it clicks, so renaming a button in
    // the window means changing the name here too. Nothing in this function checks that such a
    // button exists.
    o.izbornici = {
        {S("&Obveznici"),
         {{S("Otvori"), S("bt_otvori_0")},
          {S("Unos"), S("bt_unos_2")},
          {S("Spremi popis obveznika"), S("bt_spremi_0")},
          {S("Obriši obveznika"), S("bt_tablica_red_brisi_0")},
          {S("Djelatnost iz šifrarnika"), S("bt_nkd")}}},
        {S("&Obrazac"),
         {{S("Spremi"), S("bt_spremi")},
          {S("Unos"), S("bt_unos")},
          {S("Dodaj red na kraj"), S("bt_red_dodaj")},
          {S("Dodaj red ispod odabranog"), S("bt_tablica_red_dodaj")},
          {S("Briši red"), S("bt_tablica_red_brisi")},
          {S("Ispis"), S("bt_ispis")},
          {S("Excel"), S("bt_excel")},
          {S("Natrag na obveznike"), S("bt_zatvori_knjigu")},
          {S("Izlaz"), S("bt_izlaz")}}},
        {S("&Navigacija"),
         {{S("Gore"), S("bt_gore")},
          {S("Dolje"), S("bt_dolje")},
          {S("Traži"), S("bt_trazi")},
          {S("Traži dalje"), S("bt_trazi_dalje")},
          {S("Filter"), S("bt_filter")}}},
        {S("&Pomoć"), {{S("Trebam pomoć"), S("bt_pomoc")}}},
    };
    // The descriptor is moved away here, so every field has to be set before this call.
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
