#pragma once

#include <QByteArray>
#include <QString>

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

// Reads the file into the grid: the counts and widths of the file, the cells
// it names; cells it does not name keep their text. Throws veltrano::Error and
// leaves the grid as it was: "Cannot open file " and the path, "File contains
// no data or corrupt file " and the path for no columns or rows, or a Croatian
// message naming the file and the line of a damaged line.
void load(Grid& grid, const QString& path);

// The same from the bytes of such a file held in memory (a member read from an
// archive); `path` names the file in the messages.
void loadBytes(Grid& grid, const QByteArray& bytes, const QString& path);

}  // namespace GridDatoteka
}  // namespace veltrano
