#pragma once

#include <QString>
#include <array>
#include <optional>
#include <span>

#include "forms/gfi/gfi_pod/gfi_jezik.h"
#include "platform/grid/sheet.h"

// What the balance sheet, the additional data and the two cash-flow sheets
// share: lines laid out from one table, and sums kept as tables of data.
namespace veltrano::gfi {

// One line of a statement sheet: its row, numbering ("A)", "IV.", "3.",
// "b)"; empty for a section title), AOP code (0 for a title) and its label
// in Croatian, English and German (null where the sheet is Croatian only).
struct RedIzvjestaja {
    int red;
    const char16_t* oznaka;
    int aop;
    const char16_t* hr;
    const char16_t* en = nullptr;
    const char16_t* de = nullptr;
};

// The columns of a sheet: `oznaka` numbering columns (1 or 2), then the
// label, the AOP code, optionally the note, and the two years.
struct StupciIzvjestaja {
    int oznaka;
    bool biljeska;
    int naziv() const { return oznaka; }
    int aop() const { return oznaka + 1; }
    int prethodna() const { return oznaka + (biljeska ? 3 : 2); }
    int tekuca() const { return prethodna() + 1; }
};

// The numbering column of a line: with two numbering columns capitals and
// Roman numerals stand in the first, Arabic numerals and small letters in
// the second.
int stupacOznake(const QString& oznaka, const StupciIzvjestaja& stupci);
// The AOP code as three digits: "001".
QString aopTekst(int aop);

// Numbering, AOP codes and spans: a line's label stands after its numbering
// and spans to the label column; a title stands in column 0 and spans to the
// label column.
void rasporedi(SheetGrid& list, std::span<const RedIzvjestaja> redovi,
               const StupciIzvjestaja& stupci);
// Every line's label in the language (the combo's index); a sheet without
// labels in that language gets the Croatian ones.
void upisiNazive(SheetGrid& list, std::span<const RedIzvjestaja> redovi,
                 const StupciIzvjestaja& stupci, int jezik);

// How a sum is written: as the text of sg_zbroj ("#,##0.00") or as a
// floating value through the grid's float format.
enum class Zapis { Tekst, Vrijednost };

// One sum of a year column. Rows `od` to `do_` (both inclusive) are its
// detail lines, whose change recomputes it (0: none); it adds them, or, when
// `clanovi` is given, the rows of `clanovi`, a negative one subtracted (0
// ends).
struct Zbroj {
    int red;
    Zapis zapis;
    int od = 0, do_ = 0;
    std::array<int, 8> clanovi = {};
};

// The section sum whose detail range holds the row, or null.
const Zbroj* zbrojRaspona(std::span<const Zbroj> zbrojevi, int red);
// Reads every cell the sums read in the column: a cell that is not a number
// throws veltrano::Error naming the sheet, row and column. The sums are
// checked before any is written, so a bad cell changes no sum.
void provjeri(const SheetGrid& list, int stupac, const Zbroj& zbroj);
void provjeri(const SheetGrid& list, int stupac, std::span<const Zbroj> zbrojevi);
// Writes the sums in their order; each reads the cells as they are then.
void izracunaj(SheetGrid& list, int stupac, std::span<const Zbroj> zbrojevi);
void izracunaj(SheetGrid& list, int stupac, const Zbroj& zbroj);

// Cents of a cell, for comparing totals as drawn; a text that is not a
// number gives nothing.
std::optional<long long> centi(const Grid& grid, int stupac, int red);

}  // namespace veltrano::gfi
