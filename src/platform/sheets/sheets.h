#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Spreadsheet files that the program writes for the user: Office Open XML
// workbooks (.xlsx), which Excel and LibreOffice open.
namespace veltrano::sheets {

// A workbook of one sheet. Every cell is written as text, so that codes with
// leading zeros (OIB, postcodes) stay as they are.
struct Sheet {
    QString name;                   // the sheet's tab; at most 31 characters are kept
    std::vector<QStringList> rows;  // row by row, the first row first
    std::vector<double> colWidths;  // in characters; empty for the default widths
    bool boldFirstRow = false;      // the header row in bold
};

// Writes the workbook through a temporary file in the same folder that is
// renamed over the target only when the whole workbook was written. Throws
// veltrano::Error with a Croatian message naming the file; an older file then
// stays as it was.
void writeXlsx(const QString& path, const Sheet& sheet);

}  // namespace veltrano::sheets
