#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"

namespace veltrano {

// Columns of the archive list sg_arhiva ("Arhiva.csv").
namespace arh {
constexpr int RedBr = 0, Obrazac = 1, Klijent = 2, Datum = 3, File = 4, Forma = 5, Tab = 6;
constexpr int Stupaca = 7;
}  // namespace arh

// A list's column: the header in row 0 and the default width.
struct StupacPopisa {
    const char16_t* naslov;
    int sirina;
};
// Puts the headers into row 0 and the widths on the columns, from column `od` on.
void postaviStupce(Grid& grid, std::span<const StupacPopisa> stupci, int od = 0);

// "Arhiva.csv" in the settings folder under the maker's folder.
QString PutArhive();

// The items of the filter combos of the archive page.
QStringList arhivaKodoviObrazaca();
QStringList arhivaUsporedbe();
QString sviObrasci();

// One row that a form's save writes into the archive list.
struct TArhivaStavka {
    QString obrazac;  // archive code such as "PDV"
    QString klijent;
    QString put;
    int forma = 0;
    int tab = 0;
};

// What a row of the list opens: the form window by number and page, and the file.
struct OtvaranjeArhive {
    int forma = 0;
    int tab = 0;
    QString put;
};

// A path as this system writes it: absolute and cleaned, with "/" between folders.
QString putOvogSustava(const QString& put);
// Whether two paths name the same document. Paths of this system compare
// exactly, as its file names do; paths of the Windows program (a drive letter
// or backslashes) ignore letter case, as Windows does.
bool istiPut(QStringView a, QStringView b);

// The archive list of every saved document, kept whole: the rows its filter
// hides still count as listed and are written with every save.
class ArhivaObrazaca {
public:
    ArhivaObrazaca();

    Grid sg_arhiva{arh::Stupaca, 2};

    // Headers and default column widths.
    void ArhivaGrid();
    // The list without entries: the header and one empty row; a list whose
    // reading was put off is forgotten.
    void isprazni();
    // At start-up the list is only named: it is read when first needed (the
    // archive page shown, a row added, the list saved), so that a long list
    // does not slow the start.
    void odgodiUcitavanje(const QString& put);
    // Reads the list whose reading was put off; throws as ucitaj.
    void ucitajOdgodjeno();
    // Loads the list; a list of an older version without Forma and Tab gets
    // both columns, empty. A file that cannot be read leaves the list empty,
    // is moved aside so that no later save writes over it, and throws
    // veltrano::Error saying so. A file with damaged lines gives every good
    // row, is copied aside as it was, and leaves a notice naming the lines.
    void ucitaj(const QString& put);
    // The notice of the last load (damaged lines and where the file was
    // kept), given once: empty when there is none or it was taken.
    QString uzmiObavijest();
    // Writes the whole list, the rows the filter hides included, creating the
    // settings folder when it is missing. A list not read yet is read first.
    void spremi(const QString& put);

    // True when a row's File names the path.
    bool UArhivi(const QString& put) const;
    // Adds the row of a saved document unless the path is listed already and
    // writes the list at once. A list that holds only its empty first row gets
    // the entry in that row. Returns whether a row was added.
    bool Arhiviraj(const TArhivaStavka& stavka, const QString& putArhive = PutArhive());

    // The filter of the three controls: a code ("Svi obrasci" shows all rows),
    // a comparison of the date ("Svi" takes no date into account, "=" the day
    // itself) and the date. The shown rows are numbered again.
    void cb_arhiva_obrasciChange(const QString& kod, const QString& usporedba, const QDate& datum);
    // Removes a row above the first entry and numbers the shown rows again.
    // False when nothing was removed.
    bool bt_tablica_red_brisiClick(int red);
    // After a sort by a header click the shown rows are numbered again.
    void sg_arhivaClickSort();

    // What the row opens; nothing when its Forma or Tab is empty. Throws
    // veltrano::Error naming the row when they are not a form number and a page.
    std::optional<OtvaranjeArhive> zaOtvaranje(int red) const;

private:
    void numeriraj();
    // Numbers a row added at the end after the last shown row's number; the
    // whole list only when the rows above were not numbered in order.
    void numerirajDodani(int red);
    // Writes the list after a row was added at the end: only that row's lines
    // and the new count when the file is still as last written or read.
    void spremiDodani(const QString& put, int red);
    // Adds the row of a saved document to the file of a list not read yet,
    // without reading it: its last lines and a search of its bytes for the
    // path tell what a save needs. True when a row was added, false when the
    // path is listed; nothing when the list must be read for the save.
    std::optional<bool> dodajNeucitanoj(const TArhivaStavka& stavka, const QString& put,
                                        const QString& putArhive);
    // The file the list was last written to or read from whole, while the
    // list's rows are those of the file; any other change of the list drops it.
    std::optional<GridDatoteka::FileMark> oznaka_;
    bool svojaPromjena_ = false;
    // A list that could not be read nor moved aside, which saves must spare.
    QString zakljucana_;
    QString odgodjena_;
    QString obavijest_;
};

// The one archive list of the program, shown by the main window.
ArhivaObrazaca& arhivaObrazaca();

// True only while a document is being opened from the archive list; the form's
// open routine then keeps the file name that the list put into its dialog.
bool IzArhive();
class IzArhiveOznaka {
public:
    IzArhiveOznaka();
    ~IzArhiveOznaka();
    IzArhiveOznaka(const IzArhiveOznaka&) = delete;
    IzArhiveOznaka& operator=(const IzArhiveOznaka&) = delete;
};

}  // namespace veltrano
