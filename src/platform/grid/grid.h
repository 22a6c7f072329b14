#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace veltrano {

// The string grid behind every table of the program: cells of text addressed
// as (column, row), fixed rows and columns, widths, hidden columns, a filter
// that hides rows without losing them, and sorting that reorders the rows
// below the fixed ones. Displayed rows map to real rows through realRow().
class Grid : public QObject {
    Q_OBJECT
public:
    enum class SortDirection { Ascending, Descending };

    // One filter condition: the column and the text a cell must match. Whole
    // cells are compared; case is ignored unless asked.
    struct FilterCondition {
        int column = 0;
        QString condition;
        bool caseSensitive = false;
    };

    explicit Grid(int colCount = 5, int rowCount = 5, QObject* parent = nullptr);

    int colCount() const { return colCount_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    void setColCount(int count);
    void setRowCount(int count);

    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n) { fixedRows_ = n; }
    void setFixedCols(int n) { fixedCols_ = n; }

    // Cells outside the grid read as empty; writing outside them is ignored.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    QStringList rowCells(int row) const;
    void clear();

    int colWidth(int col) const;
    void setColWidth(int col, int width);
    bool isColumnHidden(int col) const;
    void hideColumn(int col);
    void unhideColumn(int col);

    // Filter: conditions and whether they apply.
    std::vector<FilterCondition>& filter() { return filter_; }
    const std::vector<FilterCondition>& filter() const { return filter_; }
    bool filterActive() const { return filterActive_; }
    void setFilterActive(bool active);
    // Whole-cell match as the filter uses it.
    static bool matches(const QString& cell, const FilterCondition& condition);

    // Rows as shown: the fixed rows, then every row that passes the filter.
    int displayRowCount() const { return static_cast<int>(display_.size()); }
    int realRow(int displayRow) const;
    int displayRowOf(int realRow) const;  // -1 when hidden by the filter

    // Sorts the rows below the fixed ones by one column; the column decides
    // by its cells whether to compare numbers, dates or texts.
    void sortByColumn(int col, SortDirection direction);
    int sortColumn() const { return sortColumn_; }
    SortDirection sortDirection() const { return sortDirection_; }

    // Writes 1, 2, ... into a column of the displayed non-fixed rows.
    void renumberColumn(int col);

Q_SIGNALS:
    // The shape or the displayed rows changed: views rebuild.
    void layoutChanged();
    // One cell changed its text.
    void cellChanged(int col, int row);

private:
    void rebuildDisplay();

    int colCount_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    std::vector<QStringList> rows_;
    std::vector<int> widths_;
    std::vector<bool> hidden_;
    std::vector<FilterCondition> filter_;
    bool filterActive_ = false;
    std::vector<int> display_;
    int sortColumn_ = -1;
    SortDirection sortDirection_ = SortDirection::Ascending;
};

}  // namespace veltrano
