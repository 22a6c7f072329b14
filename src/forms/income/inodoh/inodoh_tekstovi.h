#pragma once

#include <QString>
#include <QStringList>

// The texts of the INO-DOH window and print: the receipts grid's captions and
// hints, the footnotes and the laws page, written after the official form
// INO-DOH and its instructions (data/README.md names the source).
namespace veltrano::inodoh {

// Row 0 (the recipient's items), row 1 (the receipt's items) and row 2 (items
// 18.1 and 18.2) of the grid's header, by column.
QStringList nasloviPrimatelja();
QStringList nasloviPrimitka();
QStringList nasloviPotvrde();

QString savjetDrzave();
QString savjetOecd();
// Footnote 1 to 12 of the form.
QString fusnota(int broj);
// Every footnote, numbered, one to a paragraph.
QString tekstFusnota();
// The "Propisi" page: the law, the rules and the instructions the report follows.
QString tekstPropisa();

}  // namespace veltrano::inodoh
