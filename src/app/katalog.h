#pragma once

#include <QString>
#include <QStringList>
#include <span>

#include "platform/grid/grid.h"

namespace veltrano {

// One row of the form catalogue: the code, the title and the group of a form,
// and the two numbers that open it (the window's form number and its page).
struct TKatalogStavka {
    const char16_t* obrazac;
    const char16_t* naziv;
    const char16_t* grupa;
    int forma;
    int tab;
};

// The 71 forms in the order the catalogue shows them.
std::span<const TKatalogStavka> katalogObrazaca();

// The captions of the group filter; the first shows every form.
QStringList grupeObrazaca();

// Columns of the catalogue grid `sg_obrasci`.
namespace kat {
constexpr int RedBr = 0, Obrazac = 1, Naziv = 2, Grupa = 3, Forma = 4, Tab = 5;
constexpr int Stupaca = 6;
}  // namespace kat

// Fills the catalogue grid: headers, widths, the 71 rows (and after them the
// rows of forms a test program added), hidden columns 3 to 5 and the running
// numbers.
void sg_dobit_otvori(Grid& sg_obrasci);

// The group filter: "Svi obrasci" switches it off, any other caption shows
// that group only; the visible rows are numbered again either way.
void bg_obrasciChange(Grid& sg_obrasci, const QString& grupa);

// After a sort by a header click the visible rows are numbered again.
void sg_obrasciClickSort(Grid& sg_obrasci);

// The form number and page of a grid row, read from its hidden cells.
// False when the row is not a form row or its numbers are not numbers.
bool formaIRedak(const Grid& sg_obrasci, int realRow, int& forma, int& tab);

}  // namespace veltrano
