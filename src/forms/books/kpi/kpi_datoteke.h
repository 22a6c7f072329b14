#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace veltrano {

class ControlRegistry;
class Grid;

namespace kpi {

// The files of the book's data folder, by kind.
enum VrstaDatoteke {
    Obveznici = 0,  // "a_obveznici.obv", the taxpayer list
    Stavke = 1,     // "<index>_<year>.kpi", the lines of one book
    Ukupno = 2,     // "<index>_<year>_a.kpi", its totals and depreciation line
    Tablica = 3,    // "<activity>_<year>.xlsx", its spreadsheet copy
    Opisi = 4,      // "a_opis.ops", the descriptions of the entry dialog
};

// The data folder of the book ("LMR_KPI/").
QString MapaKnjige();

// The full path of a file of the data folder: the taxpayer's index and
// activity name name kinds 1 to 3, with the year ("2024"); any other kind
// gives an empty path.
QString ImeDir(int vrsta, const QString& indeks, const QString& djelatnost, const QString& godina);

// The totals lines of fields prefix + 1 to prefix + count that exist: the
// name, a comma and the value (a text field's text, an amount field's
// display text "12.500,00"), appended to `linije`.
void spremi_obr(const ControlRegistry& kontrole, const QString& prefiks, int broj,
                QStringList& linije);
// Reads such lines back: each line's name is the text before its first comma
// and its value everything after it; a line of the prefix whose field exists
// sets it, the others are passed over. An amount that does not read throws
// veltrano::Error naming the line, before any field has changed.
void ucitaj_obr(ControlRegistry& kontrole, const QStringList& linije, const QString& prefiks);

// The totals file's 37 lines: "amrt_", "zbr_" and "svk_" in that order.
QStringList LinijeUkupno(const ControlRegistry& kontrole);

// Rewrites a file of the folder showing its old copy under the "x" name
// while the new one is written, as the book's main files are; the folder is
// made first when it is missing. Throws veltrano::Error when the file could
// not be written, and the old file stays whole.
void ZapisiKnjigu(const QString& put, const std::function<void()>& zapisi);

}  // namespace kpi
}  // namespace veltrano
