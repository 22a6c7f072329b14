#pragma once

#include <QString>
#include <span>

namespace veltrano {

class Grid;

// What every form window's tool bar may hold: a button, its twin menu item and
// what a click does. A form names the subset it shows.
enum class Radnja {
    Novi,
    Otvori,
    Spremi,
    SpremiKao,
    Ispis,
    Pdf,
    Xml,
    Klijenti,
    Servis,
    BrisiIznos,
    Nazad,
    Naprijed,
    Pomoc,
    Izlaz,
    // Beyond the usual set: the sheet windows' own buttons.
    Gore,
    Dolje,
    TekPrethodna,
    Fina,
    Xls,
    // A page's check on its own, its findings shown even when there are none.
    Kontrola,
};

struct GumbOkvira {
    Radnja radnja;
    const char16_t* gumb;
    const char16_t* stavka;  // empty: the button has no menu item
    const char16_t* natpis;
};

// How a window applies the icon table to its buttons and menu items.
enum class VarijantaIkona {
    A,  // buttons and menu items; an unreadable picture stops the walk with an error
    B,  // as A, but each row fails alone: the error is shown and the walk goes on
    C,  // buttons only
    D,  // buttons only, from the window's own table, whose column 5 gives the caption
};

// The usual set, in tool-bar order; gumbOkvira() knows the others too.
std::span<const GumbOkvira> gumbiOkvira();
const GumbOkvira& gumbOkvira(Radnja radnja);

// Page navigation: the page that Next or Previous makes active. The stop
// count keeps trailing pages that are not part of the paged form out of
// reach; Next on the last reachable page stays there.
int sljedecaStranica(int brojStranica, int aktivna, int zaustavi);
int prethodnaStranica(int aktivna);

// Grid look-ups: the row whose cell in the column matches the pattern as a
// whole (case ignored), searched from the top, or from the bottom for the
// last match; the row becomes current. 0 when none matches.
int TraziBrReda(Grid& grid, int stupac, const QString& tekst);
int TraziBrRedaSDna(Grid& grid, int stupac, const QString& tekst);

// Texts of the frame's questions.
QString naslovZatvaranja();
QString pitanjeZatvaranja();
QString naslovSpremanjaIzmjena();
QString pitanjeSpremanjaIzmjena();

}  // namespace veltrano
