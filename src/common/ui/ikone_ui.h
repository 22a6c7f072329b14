#pragma once

#include <QKeySequence>

#include "common/okvir.h"

class QWidget;

namespace veltrano {

class Grid;
struct Kratica;

// Applies the icon table to the window's components by their object names:
// a button gets its picture and hint, a menu item (a QAction) its picture,
// caption and, when the table names one, its shortcut. Names the window lacks
// are skipped; the first empty name ends the table. Variant A throws
// veltrano::Error for a picture that cannot be read.
void IkonePostavi3(QWidget* prozor, VarijantaIkona varijanta = VarijantaIkona::A,
                   const Grid* vlastitaTablica = nullptr);

// The key combination of a shortcut; empty for none.
QKeySequence uKombinaciju(const Kratica& kratica);

}  // namespace veltrano
