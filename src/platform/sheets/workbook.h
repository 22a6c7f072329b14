#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Reading spreadsheet files that other programs wrote: the financial agency's
// workbooks and the users' lists, as ".xls" (Excel 97 to 2003, BIFF) or
// ".xlsx" (Office Open XML). Every cell comes back as text, the way a
// Croatian Excel shows a cell of the general format.
namespace veltrano::sheets {

// One sheet as read. Rows and columns count from 1, as in Excel's own
// Cells(row, column); cells outside what the file holds read as empty.
class ReadSheet {
public:
    const QString& name() const { return name_; }
    QString cell(int row, int col) const;
    // By an address such as "C12" or "$C$12"; a text that is no address
    // reads as empty.
    QString cell(const QString& address) const;
    // The last row and column that hold a cell, 0 for an empty sheet.
    int lastRow() const { return lastRow_; }
    int lastCol() const { return lastCol_; }
    // Every cell the sheet holds, in no particular order: a walk over what
    // the file has, however far apart its cells lie.
    void forEachCell(const std::function<void(int row, int col, const QString& text)>& f) const;

    // Used by the readers.
    explicit ReadSheet(QString name) : name_(std::move(name)) {}
    void set(int row, int col, const QString& text);

private:
    QString name_;
    QHash<quint64, QString> cells_;
    int lastRow_ = 0;
    int lastCol_ = 0;
};

// A whole workbook read into memory.
class Workbook {
public:
    // Reads ".xls" or ".xlsx" by the file's content (the extension is not
    // trusted). The size a sheet states for itself is never trusted: only
    // the cells the file holds are read, and a workbook beyond Excel's limits
    // is refused. Throws veltrano::Error with a Croatian message naming the
    // file when it is missing, damaged, protected by a password or no
    // workbook at all.
    static Workbook read(const QString& path);

    QStringList sheetNames() const;
    // The sheet of that name (letter case ignored, as Excel does), or null.
    const ReadSheet* sheet(const QString& name) const;

private:
    std::vector<ReadSheet> sheets_;
};

// "C12" to row 12, column 3 ("$" signs allowed, letters of any case); false
// for a text that is no address inside Excel's limits.
bool parseAddress(const QString& address, int& row, int& col);

// A number as text the way a Croatian Excel shows it in a general-format cell:
// "1234" for whole numbers, else up to 15 significant digits with a decimal
// comma ("1234,56"), no thousands separators.
QString numberText(double value);

}  // namespace veltrano::sheets
