#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// Filling in a workbook that another program laid out (the financial
// agency's statements, the statistical report): the template's cells are set
// one by one and the rest (styles, formulas, other sheets) stays as it was.
namespace veltrano::sheets {

class XlsxTemplate {
public:
    // An ".xlsx" template held in memory, such as a member of the tables
    // archive; `name` names it in messages. Throws veltrano::Error with a
    // Croatian message when it is no sound workbook.
    static XlsxTemplate fromData(const QByteArray& data, const QString& name);
    static XlsxTemplate open(const QString& path);

    XlsxTemplate(XlsxTemplate&&) noexcept;
    XlsxTemplate& operator=(XlsxTemplate&&) noexcept;
    ~XlsxTemplate();

    QStringList sheetNames() const;
    // Sheets are named with letter case ignored, as Excel does.
    bool hasSheet(const QString& sheet) const;

    // A text cell, by an address such as "C4" or by row and column counted
    // from 1. The cell keeps its style; a formula in it is replaced. Throws
    // veltrano::Error for a sheet the workbook lacks or a bad address.
    void setText(const QString& sheet, const QString& address, const QString& text);
    void setText(const QString& sheet, int row, int col, const QString& text);
    // A number cell, likewise.
    void setNumber(const QString& sheet, const QString& address, double value);
    void setNumber(const QString& sheet, int row, int col, double value);
    // The sheet that shows when the workbook is opened.
    void setActiveSheet(const QString& sheet);

    // Writes the workbook through a temporary file in the target's folder,
    // renamed over the target only when complete; formulas are marked to be
    // recalculated when the workbook is opened. Throws veltrano::Error; no
    // file is left half written.
    void save(const QString& path) const;

private:
    struct Data;
    explicit XlsxTemplate(std::unique_ptr<Data> d);
    std::unique_ptr<Data> d_;
};

}  // namespace veltrano::sheets
