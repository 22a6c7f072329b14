#pragma once

#include "common/dokument/dokument.h"
#include "common/okvir_dokument.h"
#include "platform/controls/registry.h"

namespace veltrano::test {

// A small form for tests, with a field of every kind that documents hold:
// amounts where the tax follows the base (or the base the tax, by the mode
// radio group) and the total follows both, a grid of items, and a second
// page whose fields the first page's documents do not touch.
// The test form's items, grid columns and handlers on its fields; `racuna`
// counts the computations of the total.
void pripremiTestniObrazac(ControlRegistry& reg, int* racuna = nullptr);

class TestObrazac {
public:
    TestObrazac();

    // The first page's layout table: "to_1" to "to_11" and the grid.
    static const FieldTable& fields();
    // The first page's document in a line style.
    static dokument::DocumentLayout layout(dokument::LineStyle style,
                                           dokument::MemoJoin join = dokument::MemoJoin::Zagrade);
    // The first page as a form gives it to the frame: "Obrazac TEST", ".din"
    // documents, list "TEST2024", archive rows "DI" of form 6, page 0.
    static OpisDokumenta opis();

    // Fills every field with values that test the documents: Croatian letters,
    // separators inside texts, an empty field, a negative amount, a memo of
    // several lines and a grid of two rows.
    void fill();

    ControlRegistry reg;
    EditControl& naziv;
    EditControl& adresa;
    EditControl& oib;
    AmountControl& osnovica;
    AmountControl& porez;
    AmountControl& ukupno;
    DateControl& datum;
    CheckBoxControl& ispravak;
    RadioGroupControl& nacin;
    MemoControl& napomena;
    ComboControl& godina;
    GridControl& stavke;
    EditControl& drugaStranica;

    int totals = 0;  // how many times the total was computed
};

}  // namespace veltrano::test
