#pragma once

#include <QString>

#include "platform/grid/grid.h"

namespace veltrano {

// Columns of a recent-documents list.
namespace lo {
constexpr int Br = 0, DatumSat = 1, Naziv = 2, Put = 3;
constexpr int Stupaca = 4;
}  // namespace lo

// Removes the rows from 2 on and empties row 1: the header and one empty row stay.
void OcistiGrid(Grid& grid);

// Looks a text up in a column as a whole cell, case ignored, from the top and
// fixed cells included; makes the row found current and returns it, else 0.
int TraziRed(Grid& grid, int stupac, const QString& tekst);

// The list file of a list code: "Obrasci/<code>.txt" in the maker's folder.
QString putListeObrazaca(const QString& kod);

// Adds or refreshes the entry of a saved file in a list grid and writes the
// grid as the list of the code, creating the folder "Obrasci" when missing.
// One entry per path; saving a listed path again refreshes its date and time.
void ObrasciDodaj(Grid& grid, const QString& put, const QString& kod);

// The recent-documents list that the shared dialog shows: one list at a time,
// the one of the form that loaded it last.
class ListaObrazaca {
public:
    ListaObrazaca();

    Grid sg_obrasci{lo::Stupaca, 2};
    // The list file now in the grid.
    QString ListaObrazacaPut;

    // Headers and column widths.
    void FormCreate();
    // Empties the grid and loads the list of the code when its file exists; a
    // missing file is an empty list. Throws veltrano::Error for a damaged
    // file, and the grid stays empty.
    void sg_obrasci_otvori(const QString& kod);
    // The entry of a saved file in the list of its code. When the grid holds
    // another list, or one that could not be read, the code's list is read
    // first, so that no list is written over with another one's entries.
    void ObrasciDodaj(const QString& put, const QString& kod);

    // The dialog's buttons: remove the current row, save the list, filter.
    void SpeedButton17Click();
    void SpeedButton18Click();
    // The column chosen by its caption ("Datum/Sat", "Put", else "Naziv
    // obrasca") shows the rows whose cell contains the text, when `ukljuceno`.
    void cb_filterClick(const QString& stupac, const QString& tekst, bool ukljuceno);
    // The path of the current row.
    QString odabraniPut() const;

private:
    bool ucitana_ = true;
};

// The one list of the shared dialog.
ListaObrazaca& listaObrazaca();

}  // namespace veltrano
