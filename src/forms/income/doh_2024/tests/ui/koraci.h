#pragma once

// A person's steps on the income return's window: its pages chosen by their
// side buttons, its grids' cells typed on the page that shows them, its
// buttons clicked where they stand.

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <stdexcept>
#include <string>

#include "forms/income/doh_2024/ui/doh_2024_prozor.h"
#include "korisnik.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano::test {

// Clicks the side button of the page, as a person turns to it.
inline void naStranicu(Tfr_dohodak* p, int stranica) {
    klikni(p->bocniGumb(stranica));
    QApplication::processEvents();
    if (p->aktivnaStranica() != stranica)
        throw std::runtime_error("stranica " + std::to_string(stranica) + " se ne otvara");
}

// Turns to the page that shows the grid, unless it is in view.
inline SheetView* naGrid(Tfr_dohodak* p, int grid) {
    const auto& stranice = doh::straniceObrasca();
    for (int s = 0; s < static_cast<int>(stranice.size()); ++s)
        for (int n : stranice[static_cast<size_t>(s)].gridovi)
            if (n == grid) {
                if (p->aktivnaStranica() != s) naStranicu(p, s);
                return p->pogled(grid);
            }
    throw std::runtime_error("grid " + std::to_string(grid) + " nije ni na jednoj stranici");
}

// Types into the grid's cell (column, row as the grid counts them) on the
// page that shows it, committed with Enter.
inline void upisiCeliju(Tfr_dohodak* p, int grid, int stupac, int red, const QString& tekst) {
    upisiUCelijuStranice(naGrid(p, grid), red, stupac, tekst);
}

// Clicks the grid's cell on the page that shows it, making it the current one.
inline void klikniCeliju(Tfr_dohodak* p, int grid, int stupac, int red) {
    klikniCelijuStranice(naGrid(p, grid), red, stupac);
}

// The window's button of that name that is shown, gone to and clicked.
inline void klikniGumb(QWidget* prozor, const QString& ime) {
    klikni(polje<QPushButton>(prozor, ime));
    QApplication::processEvents();
}

}  // namespace veltrano::test
