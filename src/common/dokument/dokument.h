#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <variant>
#include <vector>

#include "platform/text/text.h"

namespace veltrano {
class AmountControl;
class ControlRegistry;
class GridControl;
}  // namespace veltrano

// Document files of the forms: one line per control or grid cell, in the
// line styles of the Windows program, CP1250 with CR LF line ends, so that
// documents pass between the two programs.
//
// Values are not escaped, as the Windows program never escaped them. A value
// is the whole rest of its line after the fields before it, so a "/", "|" or
// "$" inside a value (a street "Ulica 5/1") reads back whole, and lines the
// Windows program writes read as it reads them.
namespace veltrano::dokument {

// Takes the lines of a document one by one.
using LineSink = std::function<void(QStringView line)>;

// How control lines are written: name, a separator and the value.
enum class LineStyle {
    RedakZarez,  // name,value
    RedakKosa,   // name/value
    GridBrRd,    // name,value (combos too); the form's one grid in <br_rd> and <sg> lines
    RedakDolar,  // name$X$X$value, amounts as 1234.56
};

// How a grid is written.
enum class GridStyle {
    GridKosa,    // name/col/row/text for each non-empty cell
    RedakZarez,  // name_broj_redova/N, then name_red_R/a/b/c for each row, "x" for an empty cell
    GridBrRd,    // <br_rd>N, then <sg>|col|row|text for each cell not empty, "0" or "0,00"
    RedakDolar,  // name$brojredova$N, then name$col$row$text for each non-empty cell
};

// How the lines of a memo become one value.
enum class MemoJoin {
    Zagrade,       // each line followed by "<>"
    ZarezniTekst,  // the lines' comma text without its enclosing quotes (the VAT windows)
    TockaZarez,    // the lines joined by "; " (the profit-tax window)
};

// A grid of a document: the rows from the first to the last and the columns
// from the first to the last (-1: the grid's last) are written.
struct GridPart {
    QString name;
    int firstRow = 1;
    int firstCol = 0;
    int lastCol = -1;
    GridStyle style = GridStyle::GridKosa;
    bool tagLine = false;  // RedakDolar: a line name_tag$tag$0$0 after the row count
    // GridKosa: a cell goes into the row its line names, from the first row
    // on, empty rows added up to it, so a wholly empty row left out on
    // saving comes back in its place. Otherwise the rows are packed: each
    // new row of the file goes into the next row of the grid.
    bool rowsInPlace = false;
};

// What a form page writes into its document, in order: families of numbered
// controls (a prefix and a count: "pdv_14_" 112) and grids.
class DocumentLayout {
public:
    explicit DocumentLayout(LineStyle style, MemoJoin memoJoin = MemoJoin::Zagrade);

    DocumentLayout& family(const QString& prefix, int count);
    // A grid in the style that goes with the line style.
    DocumentLayout& grid(const QString& name, int firstRow, int firstCol = 0, int lastCol = -1);
    DocumentLayout& grid(const GridPart& part);

    LineStyle style() const { return style_; }
    MemoJoin memoJoin() const { return memoJoin_; }

    QStringList write(const ControlRegistry& registry) const;

    // Applies the lines of the page's families and grids, in the order of the
    // families and, within one, of the file; every other line is passed over.
    // The page's grids are emptied first. The whole document is checked
    // before anything is applied: a damaged line throws veltrano::Error naming
    // `source` and the line, and the form keeps what it had.
    void read(ControlRegistry& registry, const QStringList& lines, const QString& source) const;

    // Checks the lines as read() does, changing nothing.
    void check(const ControlRegistry& registry, const QStringList& lines,
               const QString& source) const;

    // The document file: CP1250, CR LF, written through a temporary file that
    // is read back before it replaces the old one. Throws veltrano::Error and
    // leaves the old file when an amount is beyond the limit or the written
    // file would not open.
    void save(const ControlRegistry& registry, const QString& path) const;
    // The same for a page whose document adds lines of its own to these.
    void saveLines(const ControlRegistry& registry, const QStringList& lines,
                   const QString& path) const;
    // The same for lines that `produce` hands to the sink it is given, one by
    // one, so that a long document is never held whole.
    void saveProduced(const ControlRegistry& registry,
                      const std::function<void(const LineSink&)>& produce,
                      const QString& path) const;
    void open(ControlRegistry& registry, const QString& path) const;

    struct Family {
        QString prefix;
        int count;
    };
    using Part = std::variant<Family, GridPart>;
    const std::vector<Part>& parts() const { return parts_; }

private:
    LineStyle style_;
    MemoJoin memoJoin_;
    std::vector<Part> parts_;
};

// The safe save every document gets, whatever its format. An amount beyond
// the limit would save but never open again: checkAmountForSave throws the
// refusal naming the field. saveVerified writes the bytes through a temporary
// file that `reopen` reads as opening would (throwing veltrano::Error) before
// it replaces the last good file; any failure leaves that file as it was.
void checkAmountForSave(const AmountControl& amount);
void saveVerified(const QString& path, const QByteArray& bytes,
                  const std::function<void(const QString& temporary)>& reopen);
// The same for bytes that come in pieces (text::writeFileSafelyInPieces).
void saveVerifiedInPieces(const QString& path,
                          const std::function<void(const text::ByteSink&)>& produce,
                          const std::function<void(const QString& temporary)>& reopen);

// Appends the control lines of prefix + 1 to prefix + count; missing names and
// controls that write no line (labels, grids, combos outside GridBrRd) are
// passed over.
void spremi(QStringList& lines, const ControlRegistry& registry, const QString& prefix, int count,
            LineStyle style = LineStyle::RedakKosa, MemoJoin memoJoin = MemoJoin::Zagrade);

// Appends GridKosa lines for the non-empty cells of the rows from the first
// row to the last and of the columns from the first to the last column.
void SpremiGridDisk(QStringList& lines, const GridControl& grid, int firstRow, int lastCol,
                    int firstCol);
void SpremiGridDisk(const LineSink& lines, const GridControl& grid, int firstRow, int lastCol,
                    int firstCol);

// "Obriši iznose": every amount field of prefix + 1 to prefix + count becomes 0.
void IznosiBrisi(ControlRegistry& registry, const QString& prefix, int count);

// The text before and after the first comma of a RedakZarez line; a line
// without a comma has an empty name and is all value.
QString tekst_Spremljenih_naz_komp(const QString& line);
QString tekst_Spremljenih_podataka(const QString& line);

}  // namespace veltrano::dokument
