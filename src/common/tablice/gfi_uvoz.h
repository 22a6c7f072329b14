#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "platform/grid/grid.h"

// The import engine of saved financial statements: a saved GFI-POD document
// of any layout the program ever wrote (records, the text layouts of 2010),
// the financial agency's GFI-POD workbook and a saved profit-tax document
// (".pdb") are read into one neutral picture, the working grids, in which
// every item has one fixed row and one text key in column 2.
//
// The maps of the tables archive ("OPci.txt", "Bilanca.txt", ...) give each
// working grid its rows and keys; row 0 carries layout tags ("v.18z/",
// "v.10s/", "2013/" ...) and the column under a tag says where each item
// stands in that layout: a statement row, the number in a 2010 line's name,
// the workbook's row (or, in the general data, its cell address), the line
// number of a profit-tax document. An empty or zero cell: not in that layout.
//
// Columns of the working grids: 2 the key; 4 the value (general data, PD),
// the note of a statement row, or the previous year (additional data);
// 5 the previous year (additional data: the current year); 6 the current
// year.
namespace veltrano {

namespace sheets {
class Workbook;
}

class GfiUvoz {
public:
    enum Radni { Opci, Bilanca, RDG, PodDop, NT_I, NT_D, PD, BrojRadnih };

    // Fills a working grid from its map member. The default reads the member
    // of the tables archive (Tablice::PuniCsv); tests give their own maps.
    using PuniMapu = std::function<void(const QString& clan, Grid& grid)>;
    explicit GfiUvoz(PuniMapu puni = {});
    ~GfiUvoz();

    // Other maps from now on (a test's own); the grids are built anew from
    // them on next use.
    void zamijeniMape(PuniMapu puni);

    static QString clanMape(Radni r);
    static QString naziv(Radni r);
    // The working grid, built from its map on first use. Throws
    // veltrano::Error when its map is missing or damaged.
    Grid& grid(Radni r);
    // The layout column set by the last load or copy, 0 for none.
    int kolona(Radni r) const { return kolone_[r]; }

    // Every message the engine showed, in order; the window's handler, when
    // set, gets each one as it comes.
    void postaviPoruke(std::function<void(const QString&)> handler) {
        porukaHandler_ = std::move(handler);
    }
    const QStringList& poruke() const { return poruke_; }
    // The wait window's bar while a workbook is read (60 on entry, 80 once
    // its version is known, 90 when its sheets are read).
    void postaviNapredak(std::function<void(int)> handler) {
        napredakHandler_ = std::move(handler);
    }

    // --- What the forms call ---------------------------------------------

    // Loads a saved statement of any layout (".gfi" records, the text
    // layouts of 2010, the agency's ".xls"/".xlsx" workbook) into the six
    // statement grids. False after a message when the layout is unknown, or
    // when the document carries figures of a statement whose map has no
    // column for its layout (nothing of it is then kept).
    bool GfiUcitaj(const QString& put);
    // Loads a saved profit-tax document into PD; the grid is emptied first.
    // False after a message when the document's lines cannot be placed.
    bool PdUcitaj(const QString& pdb);
    // The row of the key in the column, 0 when the grid lacks it: whole
    // text, letter case ignored, no wildcards, row 0 never.
    int TraziBrReda(Radni r, int stupac, const QString& kljuc);
    // The text of the item's value column; nothing when the grid lacks the
    // key (never the header row's cell).
    std::optional<QString> stavka(Radni r, const QString& kljuc, int stupac);

    // --- The steps, for the statements window and the tests ---------------

    // The column of row `red` whose cell holds the text (letter case
    // ignored), fixed cells included; 0 when none.
    static int TraziKolonu(const Grid& grid, int red, const QString& tekst);
    // Sets a grid's layout column from the tag ("v.10z/").
    void RadniGridRed(Radni r, const QString& tag);
    // Sets the six statement grids' layout columns from the tag.
    void postaviKolone(const QString& tag);
    // Empties the values of the six statement grids (keys, labels and layout
    // columns stay; PD is not touched).
    void R_GFI_Brisi();
    // One value by the statement grid's name, the row index in the statement
    // grid (the key) and the statement grid's column. Anything that has no
    // place is ignored; a statement without a layout column is remembered as
    // unsupported.
    void RadniGfiUpisi(const QString& gridIme, const QString& vrijednost, const QString& kljuc,
                       const QString& stupac);

    // The readers of the single layouts. Each clears first (except
    // F_GFI_u_R_Gfi_record, whose caller has cleared) and returns false after
    // its message when the document is not supported.
    bool GfiPuni_V10Z(const QString& put);
    bool GfiPuni_V10s(const QString& put);
    bool F_GFI_u_R_Gfi_record(const QString& put, const QString& tag);
    bool OtvoriRecord11UGfi(const QString& put, const QString& tag);
    // The agency's workbook (".xls" or ".xlsx"): its version from the sheet
    // "Naslovna" (the first text of column A from row 15 up to row 6), else
    // from cell I3 of "Uputa" less "Verzija "; "Krivi dokument." without
    // either sheet. Versions beginning with "2" keep the general and
    // additional data on "Opci" and "PodDop" and the figures in columns J to
    // L; "3" and "4" on "RefStr" and "Dodatni", columns H to J.
    bool XLS_u_R_GFI_0(const QString& put);

    // The copy back into the statements window's six sheets (sg_referentna,
    // sg_bil, sg_rdg, sg_pod_dop, sg_pod_nti, sg_pod_ntd, in that order), in
    // the layout number of its general-data sheet. The window recomputes its
    // sums afterwards.
    void RadniGfi_u_KorisnickiGfi(const std::array<Grid*, 6>& listovi, int tagReferentne);
    // One working grid into its sheet by the current layout column.
    void GridRadUKrs(Radni r, Grid& cilj);

    // The name of a line of the 2010 text layout as its number ("bila12"
    // gives "12", "DP_CE3_12" gives "12"); "0" for a name that carries none.
    static QString BrojIzImena10s(const QString& ime);

private:
    void pripremi(Radni r);
    // Whether any statement grid has a column for the layout last set.
    bool imaKolonu() const;
    void RadniGfiPripremi();
    void RadniPdPripremi();
    void poruka(const QString& tekst);
    void upisi(Radni r, int red, int stupac, const QString& vrijednost);
    void GfiTekst10sUpisi(Radni r, const QString& vrijednost, const QString& broj,
                          const QString& prefiks);
    void napredak(int postotak);
    // The version of a read workbook; nothing when it has neither sheet.
    static std::optional<QString> verzijaRadneKnjige(const sheets::Workbook& knjiga);
    bool XLS_u_R_GFI(const sheets::Workbook& knjiga, const QString& verzija);
    // After a load: false, with the message and emptied grids, when figures
    // met a statement without a layout column.
    bool provjeriPodrzano(const QString& tag);

    PuniMapu puni_;
    std::array<std::unique_ptr<Grid>, BrojRadnih> gridovi_;
    std::array<int, BrojRadnih> kolone_{};
    std::array<bool, BrojRadnih> bezStupca_{};
    QStringList poruke_;
    std::function<void(const QString&)> porukaHandler_;
    std::function<void(int)> napredakHandler_;
};

// The maps of the tables archive "Tablice.fxc", read by Tablice::PuniCsv.
GfiUvoz::PuniMapu mapeIzArhive();

// The one engine of the program, whose working grids the forms read.
GfiUvoz& gfiUvoz();

}  // namespace veltrano
