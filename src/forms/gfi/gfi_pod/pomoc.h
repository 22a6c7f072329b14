#pragma once

#include <QObject>
#include <memory>

#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/sheet.h"

// The page "Pomoć" of the financial statements: the code table "Oznake", the
// towns and the activities, from which a double click copies a code and its
// meaning into the general data.
namespace veltrano::gfi {

class Pomoc : public QObject {
    Q_OBJECT
public:
    // Creates the code table and the filter controls in the registry; the
    // towns and activities are the window's grids sg_gradovi and sg_NKD.
    Pomoc(ControlRegistry& kontrole, SheetGrid& sg_referentna, Grid& sg_gradovi, Grid& sg_NKD,
          QObject* parent = nullptr);
    ~Pomoc() override;

    SheetGrid& sg_podaci() { return *podaci_; }
    EditControl& ed_grad_filter() { return ed_grad_filter_; }
    CheckBoxControl& cb_filter_gradovi() { return cb_filter_gradovi_; }
    EditControl& ed_NKD() { return ed_NKD_; }
    CheckBoxControl& cb_nkd() { return cb_nkd_; }

    // Headings in bold, each followed by its codes: meaning in column 0,
    // code in column 1.
    void sg_podaci_napuni();
    // The general-data row of a code row of the table; -1 for a heading.
    int redOznake(int red) const;
    // A code row: its code and meaning into the general data; a heading
    // does nothing.
    void sg_podaciDblClickCell(int stupac, int red);
    // A data row of the grid (a real row, not the row as filtered): the
    // town and its county into rows 22 and 23, the activity into row 24.
    void sg_gradoviDblClickCell(int red);
    void sg_NKDDblClickCell(int red);
    // Ticking filters column 0 by "*" + text + "*", case ignored; clearing
    // switches the filter off. A change of the text clears the box.
    void cb_filter_gradoviClick();
    void ed_grad_filterChange();
    void cb_nkdClick();
    void ed_NKDChange();

    static constexpr const char16_t* kHintOznake =
        u"Dvostrukim klikom ubaci šifru na odgovarajuću poziciju 1. stranice.";
    static constexpr const char16_t* kHintFiltra =
        u"Primjer: \nza* ili Za* = Zagreb, Zabok itd.\n*agr* = Zagreb";

private:
    static void filtriraj(Grid& grid, const EditControl& tekst, bool ukljuci);

    SheetGrid& referentna_;
    Grid& gradovi_;
    Grid& nkd_;
    std::unique_ptr<SheetGrid> podaci_;
    EditControl& ed_grad_filter_;
    CheckBoxControl& cb_filter_gradovi_;
    EditControl& ed_NKD_;
    CheckBoxControl& cb_nkd_;
};

}  // namespace veltrano::gfi
