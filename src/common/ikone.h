#pragma once

#include <QString>
#include <optional>

namespace veltrano {

class Grid;

// The icon table: by component name, the picture, the menu shortcut, the menu
// caption and the button hint that every window gives its tool-bar buttons
// and menu items. The main window keeps it; every window reads it.
namespace ikone {
constexpr int Komponenta = 0, Ikona = 1, Kratica = 2, HintMenu = 3, HintIkona = 4;
constexpr int Stupaca = 5, Redaka = 100;
}  // namespace ikone

// Writes the headers and the 91 rows into the grid (five columns, 100 rows).
void IkonePopuni(Grid& sg_ikone);

// The file of a picture the table names: its scalable drawing of the same
// name (otvori.svg for "otvori.bmp") in the folder "Slike" when there is one,
// which stays sharp on screens scaled above 100 %; else the named bitmap.
QString putSlike(const QString& ikona);

// The table the main window filled, for every other window; nullptr before.
const Grid* tablicaIkona();
void postaviTablicuIkona(const Grid* sg_ikone);

// A shortcut as the menu's shortcut notation names it: modifiers and one key
// ("S", "Š", "2", "F3", "Del"). "Ctrl+P+T" names no key.
struct Kratica {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    QString tipka;
    bool operator==(const Kratica&) const = default;
};
std::optional<Kratica> procitajKraticu(const QString& tekst);

}  // namespace veltrano
