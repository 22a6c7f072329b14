#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

#include "common/tablice/gfi_uvoz.h"

namespace veltrano {

class ControlRegistry;

// One row of a copy table (TObrItem): an item of the import engine's working
// grids into a control of a form. The rows of an address built from several
// items are joined: the first starts the text, a following one adds a blank
// (or, as the last, ", ") and its item, and the last writes the text.
struct TObrItem {
    enum class Vrsta { Edit, CurrEdit };
    enum class Spoj { Ne, Prvi, Razmak, Zadnji };
    const char16_t* Polje;  // the control, letter case ignored
    GfiUvoz::Radni Grid;
    const char16_t* Kljuc;  // the item's key in column 2
    Vrsta vrsta;
    int Stupac;  // 4 the value, 5 the previous year, 6 the current year
    Spoj spoj = Spoj::Ne;
};

// Applies the table row by row: a key the grid lacks skips its row (a joined
// row then adds nothing, and a missing last one writes nothing); a control
// the registry lacks is skipped. Setting a control runs its change handlers.
// An amount that does not read leaves its control as it was and gives a
// message naming the field by `naziv` (the control's caption); the other
// rows are still copied. Returns those messages.
QStringList PrimijeniTablicuKopiranja(ControlRegistry& k, std::span<const TObrItem> tablica,
                                      GfiUvoz& uvoz,
                                      const std::function<QString(const QString&)>& naziv = {});

}  // namespace veltrano
