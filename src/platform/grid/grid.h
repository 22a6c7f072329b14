#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace veltrano {

// The string grid behind every table of the program: cells of text addressed
// as (column, row), fixed rows and columns, widths, hidden columns, cell values
// as numbers and dates, a current cell, find, a filter that hides rows without
// losing them, and sorting that reorders the rows below the fixed ones.
// Displayed rows map to real rows through realRow().
class Grid : public QObject {
    Q_OBJECT
public:
    enum class SortDirection { Ascending, Descending };
    // How a column compares its cells when sorted; Automatic decides by the
    // cells: numbers when all non-empty cells are numbers, else dates, else text.
    enum class SortStyle { Automatic, Number, Date, Text };

    // Find options; the values are those the find dialog builds.
    enum FindOption : unsigned {
        MatchCase = 1,
        MatchFull = 2,     // the whole cell must match
        MatchRegular = 4,  // the text is a pattern of the match syntax
        LeftToRight = 8,   // row by row; otherwise column by column
        InCurrentRow = 32,
        InCurrentCol = 64,
        IncludeFixed = 128,
        Backward = 1024,
    };
    using FindOptions = unsigned;

    struct CellPos {
        int col = -1;
        int row = -1;
        bool found() const { return col >= 0 && row >= 0; }
        bool operator==(const CellPos&) const = default;
    };

    // One filter condition: the column and the pattern (the match syntax of
    // grid_match.h) its cell must match; case is ignored unless asked.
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
    // Inserts empty rows before `row` (at the end when row is the row count),
    // and removes rows; the current row follows its row.
    void insertRows(int row, int count = 1);
    void removeRows(int row, int count = 1);

    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n) { fixedRows_ = n; }
    void setFixedCols(int n) { fixedCols_ = n; }

    // Cells outside the grid read as empty; writing outside them is ignored.
    QString cell(int col, int row) const;
    void setCell(int col, int row, QString text);
    QStringList rowCells(int row) const;
    // Puts a row read from a file in: each text that is not null replaces the
    // cell of its column, the others keep theirs. A row that holds nothing
    // yet takes the list as it is. Emits nothing but a change of layout.
    void setLoadedRow(int row, QStringList cells);
    // A cell's text without a copy, valid until the grid changes.
    QStringView cellView(int col, int row) const;
    void clear();

    // Rows read from a file: their texts lie in shared blocks of text, and a
    // cell is a slice of a block, so that a large table holds no string of
    // its own per cell. A row's cells are `cols` slices from its first one.
    struct TextSlice {
        // Where the text starts: the block's number above the low 22 bits, the
        // offset in the block in them, so a text starts within the first 2^22
        // characters of its block (a longer text has a block of its own).
        static constexpr int kOffsetBits = 22;
        static constexpr quint32 kMaxBlocks = (quint32(1) << (32 - kOffsetBits)) - 1;
        static constexpr quint32 kNone = 0xFFFFFFFF;  // no line named the cell
        quint32 place = kNone;
        quint32 size = 0;
        quint32 block() const { return place >> kOffsetBits; }
        quint32 offset() const { return place & ((quint32(1) << kOffsetBits) - 1); }
    };
    struct LoadedRows {
        std::vector<QString> blocks;  // each text followed by a 0
        std::vector<TextSlice> slices;
        std::vector<quint32> firstSlice;  // per row; kNone: the row was not named
        int cols = 0;
    };
    // Puts such rows in as setLoadedRow() does: a named cell replaces the
    // cell's text, the others keep theirs. Emits nothing but a change of layout.
    void setLoadedRows(LoadedRows rows);

    // Whether a cell may hold several lines; a loaded text is cut at its first
    // carriage return when not.
    bool multiLineCells() const { return multiLine_; }
    void setMultiLineCells(bool on) { multiLine_ = on; }

    // Cell values. Numbers are written in the grid's float format ("%.2f",
    // "%.2n", "%.3n", "%g" ...) and read by the grid's float conversion (an
    // empty cell is 0); a cell that holds no number throws veltrano::Error.
    QString floatFormat() const { return floatFormat_; }
    void setFloatFormat(const QString& format) { floatFormat_ = format; }
    double floats(int col, int row) const;
    void setFloats(int col, int row, double value);
    int ints(int col, int row) const;
    void setInts(int col, int row, int value);
    // Dates in the short date format "dd.MM.yyyy".
    QDate dates(int col, int row) const;
    void setDates(int col, int row, const QDate& date);

    int colWidth(int col) const;
    void setColWidth(int col, int width);
    bool isColumnHidden(int col) const;
    void hideColumn(int col);
    void unhideColumn(int col);

    // The current cell; a new grid starts at the first non-fixed cell.
    int currentCol() const { return currentCol_; }
    int currentRow() const { return currentRow_; }
    void setCurrentCell(int col, int row);

    // Finds the first cell that matches, from the top left (or the bottom
    // right with Backward), over the shown rows and columns; fixed cells only
    // with IncludeFixed. Without MatchRegular the text is looked for within a
    // cell, or as the whole cell with MatchFull. The current cell is left alone.
    CellPos findFirst(const QString& text, FindOptions options = 0);
    // Continues after the last cell found with the same text and options.
    CellPos findNext();

    // Filter: conditions and whether they apply. A row is shown when its cells
    // pass every condition.
    std::vector<FilterCondition>& filter() { return filter_; }
    const std::vector<FilterCondition>& filter() const { return filter_; }
    bool filterActive() const { return filterActive_; }
    void setFilterActive(bool active);
    static bool matches(const QString& cell, const FilterCondition& condition);

    // Rows as shown: the fixed rows, then every row that passes the filter.
    int displayRowCount() const { return static_cast<int>(display_.size()); }
    int realRow(int displayRow) const;
    int displayRowOf(int realRow) const;  // -1 when hidden by the filter

    // Sorts the rows below the fixed ones by one column, in the column's sort
    // style or the one given. Rows with equal keys keep their order; empty
    // cells come first in ascending order.
    void sortByColumn(int col, SortDirection direction);
    void sortByColumn(int col, SortDirection direction, SortStyle style);
    int sortColumn() const { return sortColumn_; }
    SortDirection sortDirection() const { return sortDirection_; }
    SortStyle columnSortStyle(int col) const;
    void setColumnSortStyle(int col, SortStyle style);

    // Writes 1, 2, ... into a column of the displayed non-fixed rows.
    void renumberColumn(int col);

    // Between these, changes emit nothing; the last endUpdate() tells the views
    // once that everything changed.
    void beginUpdate() { ++updating_; }
    void endUpdate();

Q_SIGNALS:
    // The shape or the displayed rows changed: views rebuild.
    void layoutChanged();
    // One cell changed its text.
    void cellChanged(int col, int row);
    void currentCellChanged(int col, int row);

private:
    // A row holds its texts in `cells`, or, read from a file and not changed
    // since, as `sliced` slices of the loaded text from `first`.
    struct Row {
        QStringList cells;
        quint32 first = 0;
        quint32 sliced = 0;
    };
    // A cell inside the grid: its text, and the same as a string that shares it.
    QStringView at(int col, int row) const;
    QString shared(int col, int row) const;
    QString sliceText(const TextSlice& slice) const;
    // The row's cells as strings of its own, as long as the columns, for a change.
    QStringList& ownCells(int row);
    void rebuildDisplay();
    void emitLayoutChanged();
    CellPos findFrom(qsizetype start);

    struct LastFind {
        QString text;
        FindOptions options = 0;
        int col = -1;  // the current cell when the find began
        int row = -1;
        qsizetype index = -1;  // position of the last hit in the search order
        bool active = false;
    };

    int colCount_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    // A row's list is empty until one of its cells is set, then as long as
    // the columns, so that a grid of many empty rows costs little.
    std::vector<Row> rows_;
    // The text of rows read from a file, until the grid is cleared or loaded
    // again with no such row left.
    std::vector<QString> blocks_;
    std::vector<TextSlice> slices_;
    std::vector<int> widths_;
    std::vector<bool> hidden_;
    std::vector<SortStyle> sortStyles_;
    std::vector<FilterCondition> filter_;
    bool filterActive_ = false;
    std::vector<int> display_;
    std::vector<int> displayOf_;
    int sortColumn_ = -1;
    SortDirection sortDirection_ = SortDirection::Ascending;
    bool multiLine_ = true;
    QString floatFormat_ = QStringLiteral("%g");
    int currentCol_ = 1;
    int currentRow_ = 1;
    LastFind lastFind_;
    int updating_ = 0;
};

// Reading a cell is on every hot path (drawing, finding, saving): inline.
inline QStringView Grid::at(int col, int row) const {
    const Row& r = rows_[row];
    if (r.sliced) {
        if (quint32(col) >= r.sliced) return {};
        const TextSlice& s = slices_[r.first + quint32(col)];
        if (s.place == TextSlice::kNone) return {};
        return QStringView(blocks_[s.block()].constData() + s.offset(), qsizetype(s.size));
    }
    return col < r.cells.size() ? QStringView(r.cells[col]) : QStringView();
}

inline QStringView Grid::cellView(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount()) return {};
    return at(col, row);
}

}  // namespace veltrano
