#pragma once

#include <QString>
#include <QStringList>

namespace veltrano {
class ControlRegistry;
}

// The ".idh" document of the INO-DOH report: CP1250 lines, CR LF, in the
// "$" style the Windows program writes, so that documents pass both ways.
//   ob_N$X$X$text                 each text edit ob_1 to ob_30 the window has
//   sg_obrazac$brojredova$N       the receipts grid's row count, then from
//   sg_obrazac$col$row$text       row 3 every cell, also empty: a recipient
//                                 row's columns 0, 1, 6, 8, 10 and 13, a
//                                 receipt row's columns 1 to 16
//   sg_popis_isprave$brojredova$N and a line per row, the same for sg_napomena
namespace veltrano::inodoh {

QStringList IdhRedci(const ControlRegistry& kontrole);
// Writes the document safely: the written file is read back before it
// replaces the old one. Throws veltrano::Error when it cannot be written.
void IdhSpremi(const ControlRegistry& kontrole, const QString& put);

// Reads a document's lines into the window: the whole document is checked
// first, and a damaged line (a foreign line, a column or row that is no whole
// number or lies outside its grid, a row count out of the grid's bounds)
// throws veltrano::Error naming `izvor` and the line, the window unchanged.
// Edits the document does not name keep their text; the switch ob_10 follows
// ob_6 and ob_8, the year list ob_4, the grid gets its rows and merges.
void IdhUcitaj(ControlRegistry& kontrole, const QStringList& redci, const QString& izvor);
void IdhOtvori(ControlRegistry& kontrole, const QString& put);

// The bounds of the receipts grid's row count in a document: the header and
// one receipt at least, an odd count, at most 10,000 receipts.
constexpr int kNajviseRedaka = 20001;

}  // namespace veltrano::inodoh
