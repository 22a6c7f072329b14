#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace veltrano {

class Grid;

// GridDatoteka: the text file in which the program keeps its tables (the
// client database, the archive list, the recent-documents lists, reference
// tables, the books). CP1250, CR LF lines:
//   "7,25"          column count, row count (fixed rows and columns included)
//   "cw 4,600"      one width line per column
//   "1,0,Obrazac"   column, row, text: one line per non-empty cell, row by row
// A text that holds a carriage return or a line feed is written with every
// carriage return as a Tab and every line feed as a backspace; a text read
// back that holds a backspace is turned back.
namespace GridDatoteka {

// Writes every row and column of the grid (a filter or hidden columns lose
// nothing) through a temporary file renamed over the target. Throws
// veltrano::Error: "Cannot Create " and the path when the file cannot be made,
// or a Croatian message naming a character that CP1250 cannot hold.
void save(const Grid& grid, const QString& path);

// The bytes that save() writes; `path` names the file in the messages.
QByteArray saveBytes(const Grid& grid, const QString& path);

// What a load found besides the table: the lines that are neither a width
// line nor a cell line (numbered from 1, the count line being line 1). They
// were skipped; every other line was loaded.
struct LoadReport {
    std::vector<qsizetype> damagedLines;
    // One past the highest row any cell line names, counted rows or not.
    int rowsNamed = 0;
    bool damaged() const { return !damagedLines.empty(); }
};

// Reads the file into the grid: the counts and widths of the file, the cells
// it names; cells it does not name keep their text, and cells outside the
// counts are skipped. A damaged line is skipped and reported.
// Throws veltrano::Error and leaves the grid as it was: "Cannot open file "
// and the path, "File contains no data or corrupt file " and the path for no
// columns or rows, or a Croatian message for a damaged count line. A count
// line is damaged when it is not two numbers, or when it asks for more than
// the lines below it can fill: more columns than those lines and sixteen,
// more rows than those lines and a thousand empty ones, or rows far wider
// than their lines.
LoadReport load(Grid& grid, const QString& path);

// The same from the bytes of such a file held in memory (a member read from an
// archive); `path` names the file in the messages.
LoadReport loadBytes(Grid& grid, const QByteArray& bytes, const QString& path);

// The Croatian message that names the file and its damaged lines, such as
// `Datoteka "Banke.txt" je oštećena (redak 4): ...`; the first twenty lines
// are named, the rest counted.
QString damagedLinesMessage(const QString& path, const LoadReport& report);

// Throws veltrano::Error with damagedLinesMessage() when the report has
// damaged lines: for tables that must be whole.
void requireWhole(const QString& path, const LoadReport& report);

// Keeps a damaged file beside itself as "<name>-ostecena-<yyyyMMdd-hhmmss>.<ext>"
// (a number added when that name is taken), so that the table loaded from it
// can be written over it. Copy leaves the file in place; Move takes it away,
// for a file that nothing was loaded from. Returns the new path, or an empty
// string when the file could not be kept.
enum class Keep { Copy, Move };
QString keepDamaged(const QString& path, Keep how);

// Where a file stands after the grid was saved to it or loaded from it whole,
// so that rows added below its last one can be appended to the file in place
// instead of the whole table being written again.
struct FileMark {
    QString path;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    int cols = 0;
    int rows = 0;
    std::vector<int> widths;
};

// The mark of a file that holds the grid as it is now (just saved, or loaded
// with `loaded` its report). Nothing when rows cannot be appended to it: its
// count line is not the grid's counts as save() writes them, its last line
// has no end, or it names cells below the counted rows, which an appended
// count would bring in.
std::optional<FileMark> markFile(const Grid& grid, const QString& path,
                                 const LoadReport* loaded = nullptr);

// Writes the grid's rows from mark.rows on at the file's end and makes them
// durable, then writes the new row count over the old one, which has as many
// digits. A kill or a power failure at any moment leaves the old table (a load
// skips lines below the counted rows) or the new one. The rows above mark.rows
// must be as they were. Returns false, the table unchanged, when the file is
// no longer as the mark left it, the grid's columns or widths changed, the
// count would change its length, or a write failed: save() then writes the
// whole file. Throws as save() for a character CP1250 cannot hold, before
// anything is written. On success the mark follows the file.
bool appendRows(const Grid& grid, FileMark& mark);

// The mark of a file of a table whose cells were not read: its count line is
// as save() writes it for `cols` columns, a width line for each column comes
// next, the file ends with a line end and its last line is a cell line of the
// last counted row (no lines lie below the counted rows). Nothing otherwise.
// Reads only the file's first and last lines.
std::optional<FileMark> markUnread(const QString& path, int cols);

// The texts of the last counted row of the file of such a mark, from its
// cell lines at the file's end, one per column (empty where it has none).
// Nothing when the file is no longer as the mark left it.
std::optional<QStringList> lastRow(const FileMark& mark);

// Whether a cell line of column `col`, in a counted row from `firstRow` on,
// holds exactly `text`, found in the raw bytes of the file of the mark
// without its lines being decoded. Nothing when that cannot be told so: the
// text has a line break or a character CP1250 cannot hold, or the file is no
// longer as the mark left it.
std::optional<bool> holdsCell(const FileMark& mark, int col, int firstRow, const QString& text);

// Appends the rows of `rows` below the counted rows of the file of the mark,
// numbered from mark.rows on, as appendRows() does (`rows` has the mark's
// columns; its widths are not written).
bool appendRowsOf(const Grid& rows, FileMark& mark);

}  // namespace GridDatoteka
}  // namespace veltrano
