#pragma once

#include <QObject>
#include <functional>

#include "common/obrazac/opis_obrasca.h"
#include "platform/controls/registry.h"

namespace veltrano {

class Grid;

// The row tools of a grid form's table, the buttons "Obriši red.", "Dodaj
// red." (below the selected row), "Dodaj red na kraj", "Početak tablice." and
// "Kraj tablice.": bound to the buttons of the window's registry.
class AlatiRedova : public QObject {
    Q_OBJECT
public:
    // Rows were removed or inserted: `pomaknuti` when rows below moved.
    using NakonPromjene = std::function<void(bool pomaknuti)>;

    AlatiRedova(ControlRegistry& kontrole, Grid& grid, int prviRed, NakonPromjene nakon = {},
                QObject* parent = nullptr);

    // The buttons, as a page lays them out.
    static FieldTable Polja();

    // "Obriši red." never removes the only data row.
    void obrisi();
    void dodaj();
    // Appends a row and selects it; nothing while a filter is active.
    void dodajNaKraj();
    void naPocetak();
    void naKraj();

private:
    int odabraniRed() const;
    void promjena(bool pomaknuti);

    Grid& grid_;
    int prviRed_;
    NakonPromjene nakon_;
};

// The "&Alati" menu of the row tools; `precac` is the append's shortcut
// shown in its caption, where the window has one.
IzbornikObrasca IzbornikAlataRedova(const QString& precac = {});

}  // namespace veltrano
