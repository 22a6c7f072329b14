/*
 * Holds a table of text cells and keeps two things beside it: the map between real and displayed
 * rows, and the means to find, filter and sort. A row's texts come from its own list or from
 * slices of blocks shared by a whole load, and readers go through one pair of lookups that hides
 * the difference, while a write first turns the row into strings of its own. Changes to the number
 * or order of rows, or to the filter switch, end in one rebuild of the row map, which also tells
 * the views. Row marks, when present, must hear of a row change before that rebuild, because it
 * asks them which rows are hidden.
 */
#include "platform/grid/grid.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>

#include "platform/base/error.h"
#include "platform/base/huge_pages.h"
#include "platform/base/novac.h"
#include "platform/grid/grid_match.h"
#include "platform/grid/grid_progress.h"
#include "platform/grid/grid_rows.h"

namespace veltrano {
namespace {
constexpr int kDefaultWidth = 64;

// A grid's row marks, when it has any.
RowMarks* marksOf(Grid& g) {
    return g.findChild<RowMarks*>(QString(), Qt::FindDirectChildrenOnly);
}

// Orders two missing values as equal and a missing one before a present one: (none, 5) is true,
// (5, none) and (none, none) are false. The last case keeps this a strict ordering, which the sort
// requires.
template <typename T>
bool lessEmptyFirst(const std::optional<T>& a, const std::optional<T>& b) {
    if (!a || !b) return !a && b;
    return *a < *b;
}
}  // namespace

// The current cell starts at 1,1 and the two setters pull it back in a small grid: with one column
// and one row it ends at 0,0.
Grid::Grid(int colCount, int rowCount, QObject* parent) : QObject(parent) {
    setColCount(colCount);
    setRowCount(rowCount);
}

// A change made during an update is not remembered here; endUpdate() rebuilds and emits whether or
// not anything changed.
void Grid::emitLayoutChanged() {
    if (updating_ == 0) Q_EMIT layoutChanged();
}

// Updates nest, so only the outermost call rebuilds, and a surplus call does nothing. Cell and
// current cell signals held back in between are not sent afterwards; the one layout change stands
// for them.
void Grid::endUpdate() {
    if (updating_ > 0 && --updating_ == 0) rebuildDisplay();
}

// Rows are cut when columns go but not lengthened when columns come: a cell past the end of a
// row's list or slices reads as empty, so widening costs nothing per row.
void Grid::setColCount(int count) {
    count = std::max(count, 0);
    colCount_ = count;
    for (Row& r : rows_) {
        if (r.cells.size() > count) r.cells.resize(count);
        // Lowering the slice count drops the cut columns for good. A row of 5 slices cut to 3
        // columns and widened to 6 reads empty in columns 3 to 5.
        if (r.sliced > quint32(count)) r.sliced = quint32(count);
    }
    widths_.resize(count, kDefaultWidth);
    hidden_.resize(count, false);
    sortStyles_.resize(count, SortStyle::Automatic);
    if (currentCol_ >= count) setCurrentCell(std::max(count - 1, 0), currentRow_);
    emitLayoutChanged();
}

void Grid::setRowCount(int count) {
    count = std::max(count, 0);
    hugePages::grow(rows_, size_t(count));
    rows_.resize(count);
    // The marks are resized first because rebuildDisplay() asks them about each row below the
    // fixed ones by its new number.
    if (auto* m = marksOf(*this)) m->rowsResized(count);
    if (currentRow_ >= count) setCurrentCell(currentCol_, std::max(count - 1, 0));
    rebuildDisplay();
}

void Grid::insertRows(int row, int count) {
    if (row < 0 || row > rowCount() || count <= 0) return;
    rows_.insert(rows_.begin() + row, count, Row());
    if (auto* m = marksOf(*this)) m->rowsInserted(row, count);
    // Keeps the current cell on the same content: with row 3 current, inserting 2 rows at 3 makes
    // it row 5.
    if (currentRow_ >= row) setCurrentCell(currentCol_, currentRow_ + count);
    rebuildDisplay();
}

void Grid::removeRows(int row, int count) {
    if (row < 0 || row >= rowCount() || count <= 0) return;
    // A count reaching past the end is trimmed, so the erase stays in range and the current row is
    // shifted by the number really removed.
    count = std::min(count, rowCount() - row);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    if (auto* m = marksOf(*this)) m->rowsRemoved(row, count);
    // Removing rows 3 and 4 of 10 turns current row 6 into 4. A current row that was itself
    // removed keeps its number, and so lands on the row that moved up, unless that number is now
    // past the end.
    if (currentRow_ >= row + count)
        setCurrentCell(currentCol_, currentRow_ - count);
    else if (currentRow_ >= rowCount())
        setCurrentCell(currentCol_, std::max(rowCount() - 1, 0));
    rebuildDisplay();
}

QString Grid::sliceText(const TextSlice& s) const {
    if (s.place == TextSlice::kNone) return {};
    // A string that shares its block: the text is followed by a 0 there, as
    // every string's is.
    QStringPrivate d = blocks_[s.block()].data_ptr();
    // The copied data pointer holds a reference to the block, so moving its start and size makes a
    // string without copying text, and that string outlives the clearing of blocks_.
    d.ptr += s.offset();
    d.size = qsizetype(s.size);
    return QString(std::move(d));
}

// Must agree with at() on which cells are empty. Neither checks the range, so callers pass a
// column and row inside the grid.
QString Grid::shared(int col, int row) const {
    const Row& r = rows_[row];
    if (r.sliced)
        return quint32(col) < r.sliced ? sliceText(slices_[r.first + quint32(col)]) : QString();
    return col < r.cells.size() ? r.cells[col] : QString();
}

// Every change of a cell's text in place goes through here, since slices cannot be edited. The
// strings still share their block, so converting a row copies no characters, but each one keeps
// the whole block in memory.
QStringList& Grid::ownCells(int row) {
    Row& r = rows_[row];
    if (r.sliced) {
        QStringList cells;
        cells.reserve(colCount_);
        for (quint32 c = 0; c < r.sliced; ++c) cells.append(sliceText(slices_[r.first + c]));
        r.sliced = 0;
        r.cells = std::move(cells);
    }
    if (r.cells.size() < colCount_) {
        // Exactly as long as the row: resize() alone would double the list.
        r.cells.reserve(colCount_);
        r.cells.resize(colCount_);
    }
    return r.cells;
}

QString Grid::cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount()) return {};
    return shared(col, row);
}

void Grid::setCell(int col, int row, QString text) {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount()) return;
    // A null and an empty text compare equal, so writing an empty text to an untouched row neither
    // builds its list nor emits a signal.
    if (at(col, row) == text) return;
    ownCells(row)[col] = std::move(text);
    if (updating_ == 0) Q_EMIT cellChanged(col, row);
}

QStringList Grid::rowCells(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    const Row& r = rows_[row];
    QStringList cells;
    if (r.sliced) {
        cells.reserve(colCount_);
        for (quint32 c = 0; c < r.sliced; ++c) cells.append(sliceText(slices_[r.first + c]));
    } else {
        cells = r.cells;
    }
    // Pads the copy, so a row inside the grid gives one entry per column even when it is stored
    // shorter.
    if (cells.size() < colCount_) cells.resize(colCount_);
    return cells;
}

void Grid::setLoadedRow(int row, QStringList cells) {
    if (row < 0 || row >= rowCount()) return;
    // Cutting the list to the columns first keeps the merge below within the row's own list.
    if (cells.size() > colCount_) cells.resize(colCount_);
    Row& r = rows_[row];
    if (r.cells.isEmpty() && !r.sliced) {
        r.cells = std::move(cells);
    } else {
        QStringList& own = ownCells(row);
        // Null means the cell was not named; an empty text that is not null does replace, and so
        // clears, the old one.
        for (qsizetype c = 0; c < cells.size(); ++c)
            if (!cells[c].isNull()) own[c] = std::move(cells[c]);
    }
    emitLayoutChanged();
}

void Grid::setLoadedRows(LoadedRows in) {
    const quint32 cols = quint32(std::clamp(in.cols, 0, colCount_));
    // Text that no row holds any more goes before more comes.
    if (std::none_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.sliced > 0; })) {
        blocks_.clear();
        slices_.clear();
    }
    // Incoming slices number their blocks, and rows their slices, from 0. These sizes, taken
    // before anything is appended, are what the numbers must be shifted by.
    const quint32 blockBase = quint32(blocks_.size());
    const quint32 sliceBase = quint32(slices_.size());
    // Rows of earlier loads that no longer fit beside these become their own.
    if (blockBase + in.blocks.size() >= TextSlice::kMaxBlocks ||
        quint64(sliceBase) + in.slices.size() >= TextSlice::kNone) {
        // The rows take their strings before the blocks are cleared, and those strings keep the
        // text alive. The second call then starts with both bases at 0, so a single load must stay
        // below both limits by itself, as the file loader's own checks ensure.
        for (int row = 0; row < rowCount(); ++row)
            if (rows_[size_t(row)].sliced) ownCells(row);
        blocks_.clear();
        slices_.clear();
        return setLoadedRows(std::move(in));
    }
    if (blocks_.empty()) {
        blocks_ = std::move(in.blocks);
        slices_ = std::move(in.slices);
    } else {
        for (QString& b : in.blocks) blocks_.push_back(std::move(b));
        slices_.reserve(slices_.size() + in.slices.size());
        for (TextSlice s : in.slices) {
            // The block number sits above the offset bits, so this shifts only the block: with a
            // base of 3, block 1 offset 100 becomes block 4 offset 100. An unnamed slice is left
            // alone, as adding to it would make it look like a real place.
            if (s.place != TextSlice::kNone) s.place += blockBase << TextSlice::kOffsetBits;
            slices_.push_back(s);
        }
    }
    const int named = std::min(int(in.firstSlice.size()), rowCount());
    for (int row = 0; row < named; ++row) {
        const quint32 first = in.firstSlice[size_t(row)];
        if (first == TextSlice::kNone || cols == 0) continue;
        Row& r = rows_[size_t(row)];
        if (r.cells.isEmpty() && !r.sliced) {
            // An empty row only notes where its slices lie: with a base of 100, a first slice of
            // 20 and 5 columns, its cells are slices 120 to 124.
            r.first = sliceBase + first;
            r.sliced = cols;
            continue;
        }
        // A row that already holds text is merged cell by cell, which ends its sliced form.
        QStringList& own = ownCells(row);
        for (quint32 c = 0; c < cols; ++c) {
            const TextSlice& s = slices_[sliceBase + first + c];
            if (s.place != TextSlice::kNone) own[c] = sliceText(s);
        }
    }
    emitLayoutChanged();
}

void Grid::clear() {
    // The rows must let go of their slices along with the blocks, or they would index into emptied
    // lists. The row and column counts stay.
    for (Row& r : rows_) r = Row();
    blocks_.clear();
    slices_.clear();
    emitLayoutChanged();
}

double Grid::floats(int col, int row) const {
    double v = 0;
    if (!cellFloat(cell(col, row), v))
        throw Error(QStringLiteral("Cell does not contain a float value"));
    return v;
}

void Grid::setFloats(int col, int row, double value) {
    setCell(col, row, formatFloat(value, floatFormat_));
}

int Grid::ints(int col, int row) const {
    const QString t = cell(col, row).trimmed();
    // A blank cell counts as 0; other text must be a whole number, so "12.5" throws.
    if (t.isEmpty()) return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) throw Error(QStringLiteral("Cell does not contain integer value"));
    return v;
}

void Grid::setInts(int col, int row, int value) {
    setCell(col, row, QString::number(value));
}

QDate Grid::dates(int col, int row) const {
    const QString t = cell(col, row);
    const auto d = cellDate(t);
    if (!d) throw Error(QStringLiteral("\"%1\" nije ispravan datum.").arg(t));
    return *d;
}

void Grid::setDates(int col, int row, const QDate& date) {
    // An invalid date empties the cell; 5 March 2024 is written as "05.03.2024".
    setCell(col, row, date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

int Grid::colWidth(int col) const {
    return col >= 0 && col < colCount_ ? widths_[col] : 0;
}

void Grid::setColWidth(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    widths_[col] = std::max(width, 0);
    emitLayoutChanged();
}

bool Grid::isColumnHidden(int col) const {
    return col >= 0 && col < colCount_ && hidden_[col];
}

// Only a flag is set, so the texts and the width are there again when the column is shown. Finding
// skips a hidden column.
void Grid::hideColumn(int col) {
    if (col < 0 || col >= colCount_) return;
    hidden_[col] = true;
    emitLayoutChanged();
}

void Grid::unhideColumn(int col) {
    if (col < 0 || col >= colCount_) return;
    hidden_[col] = false;
    emitLayoutChanged();
}

// Takes any position without a range check; the methods that resize the grid do their own
// clamping. During an update the position changes at once but no signal follows.
void Grid::setCurrentCell(int col, int row) {
    if (col == currentCol_ && row == currentRow_) return;
    currentCol_ = col;
    currentRow_ = row;
    if (updating_ == 0) Q_EMIT currentCellChanged(col, row);
}

Grid::CellPos Grid::findFirst(const QString& text, FindOptions options) {
    // The current cell is noted now, so the options for the current row or column keep meaning
    // this cell even if the user moves before findNext().
    lastFind_ = LastFind{text, options, currentCol_, currentRow_, -1, true};
    return findFrom(0);
}

Grid::CellPos Grid::findNext() {
    if (!lastFind_.active) return {};
    // After a miss the index is the total, so further calls find nothing until findFirst() starts
    // again.
    return findFrom(lastFind_.index + 1);
}

// Numbers the candidate cells from 0 in search order and tries them from `start`. The candidates
// are gathered anew on each call, so a filter or column change between two calls shifts what a
// remembered index points at.
Grid::CellPos Grid::findFrom(qsizetype start) {
    const FindOptions o = lastFind_.options;
    const bool withFixed = o & IncludeFixed;
    std::vector<int> cols, rows;
    for (int c = 0; c < colCount_; ++c) {
        if (hidden_[c] || (c < fixedCols_ && !withFixed)) continue;
        if ((o & InCurrentCol) && c != lastFind_.col) continue;
        cols.push_back(c);
    }
    for (int r : display_) {
        if (r < fixedRows_ && !withFixed) continue;
        if ((o & InCurrentRow) && r != lastFind_.row) continue;
        rows.push_back(r);
    }
    const bool byRows = o & LeftToRight;
    const std::vector<int>& inner = byRows ? cols : rows;
    const qsizetype total = qsizetype(cols.size()) * qsizetype(rows.size());

    const Qt::CaseSensitivity cs = (o & MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::optional<MatchPattern> pattern;
    // The pattern is built once for the whole search. It is tested before the other options, so
    // MatchRegular takes precedence over MatchFull.
    if (o & MatchRegular) pattern.emplace(lastFind_.text, cs == Qt::CaseSensitive);
    auto hit = [&](int col, int row) {
        if (pattern) return pattern->matches(shared(col, row));
        const QStringView c = at(col, row);
        if (o & MatchFull) return c.compare(lastFind_.text, cs) == 0;
        return c.contains(lastFind_.text, cs);
    };

    for (qsizetype i = start; i < total; ++i) {
        const qsizetype k = (o & Backward) ? total - 1 - i : i;
        // With columns 1,2,3 and rows 4,5 searched row by row, i = 4 gives outer 1 and inner 1:
        // column 2, row 5. Backward, i = 0 becomes k = 5: column 3, row 5. With no candidates the
        // total is 0 and the division is never reached.
        const qsizetype outerIndex = k / qsizetype(inner.size());
        const qsizetype innerIndex = k % qsizetype(inner.size());
        const int col = byRows ? cols[innerIndex] : cols[outerIndex];
        const int row = byRows ? rows[outerIndex] : rows[innerIndex];
        if (hit(col, row)) {
            lastFind_.index = i;
            return {col, row};
        }
    }
    lastFind_.index = total;
    return {};
}

bool Grid::matches(const QString& cell, const FilterCondition& condition) {
    return MatchPattern(condition.condition, condition.caseSensitive).matches(cell);
}

// Rebuilds even when the flag stays the same, so calling it again applies conditions edited
// through filter(), which nothing watches.
void Grid::setFilterActive(bool active) {
    filterActive_ = active;
    rebuildDisplay();
}

// Fills two maps that are each other's inverse: with row 2 of 5 hidden, display_ is 0,1,3,4 and
// displayOf_ is 0,1,-1,2,3. It runs during an update too, without a signal. Setting a cell does
// not call it, so an edited row stays shown until the next rebuild.
void Grid::rebuildDisplay() {
    const RowMarks* marks = RowMarks::find(*this);
    std::vector<std::pair<int, MatchPattern>> conditions;
    if (filterActive_)
        for (const FilterCondition& f : filter_)
            conditions.emplace_back(f.column, MatchPattern(f.condition, f.caseSensitive));
    display_.clear();
    hugePages::reserve(display_, rows_.size());
    hugePages::reserve(displayOf_, rows_.size());
    displayOf_.assign(rows_.size(), -1);
    for (int r = 0; r < rowCount(); ++r) {
        bool shown = true;
        if (r >= fixedRows_ && marks && marks->hidden(r)) shown = false;
        if (shown && r >= fixedRows_) {
            // A row must pass all conditions. A condition on a column outside the grid is tested
            // against an empty text.
            for (const auto& [column, pattern] : conditions)
                if (!pattern.matches(cell(column, r))) {
                    shown = false;
                    break;
                }
        }
        if (shown) {
            displayOf_[r] = static_cast<int>(display_.size());
            display_.push_back(r);
        }
    }
    emitLayoutChanged();
}

int Grid::realRow(int displayRow) const {
    return displayRow >= 0 && displayRow < displayRowCount() ? display_[displayRow] : -1;
}

int Grid::displayRowOf(int realRow) const {
    return realRow >= 0 && realRow < rowCount() ? displayOf_[realRow] : -1;
}

Grid::SortStyle Grid::columnSortStyle(int col) const {
    return col >= 0 && col < colCount_ ? sortStyles_[col] : SortStyle::Automatic;
}

void Grid::setColumnSortStyle(int col, SortStyle style) {
    if (col >= 0 && col < colCount_) sortStyles_[col] = style;
}

void Grid::sortByColumn(int col, SortDirection direction) {
    sortByColumn(col, direction, columnSortStyle(col));
}

// Works out each row's key once, sorts row indexes by the keys, then moves the rows. Indexes count
// from the first row below the fixed ones. The current cell keeps its position and does not follow
// its row.
void Grid::sortByColumn(int col, SortDirection direction, SortStyle style) {
    if (col < 0 || col >= colCount_ || rowCount() <= fixedRows_) return;
    sortColumn_ = col;
    sortDirection_ = direction;
    const int first = std::max(fixedRows_, 0);
    const int n = rowCount() - first;
    auto text = [&](int i) -> QString { return shared(col, first + i); };

    if (style == SortStyle::Automatic) {
        // Without `any`, a column of blanks would leave both flags true and be taken for numbers.
        bool allNumbers = true, allDates = true, any = false;
        for (int i = 0; i < n && (allNumbers || allDates); ++i) {
            if (text(i).trimmed().isEmpty()) continue;
            any = true;
            if (allNumbers && !cellNumber(text(i))) allNumbers = false;
            if (allDates && !cellDate(text(i))) allDates = false;
        }
        style = !any         ? SortStyle::Text
                : allNumbers ? SortStyle::Number
                : allDates   ? SortStyle::Date
                             : SortStyle::Text;
    }

    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::function<bool(int, int)> less;
    std::vector<std::optional<double>> numbers;
    std::vector<std::optional<QDate>> dates;
    std::vector<QCollatorSortKey> keys;
    if (style == SortStyle::Number) {
        numbers.resize(n);
        for (int i = 0; i < n; ++i) {
            double v = 0;
            // Text that does not read as a number, possible when the style was set to Number, gets
            // no value and sorts with the empty cells.
            if (!text(i).trimmed().isEmpty() && cellFloat(text(i), v)) numbers[i] = v;
        }
        less = [&](int a, int b) { return lessEmptyFirst(numbers[a], numbers[b]); };
    } else if (style == SortStyle::Date) {
        dates.resize(n);
        for (int i = 0; i < n; ++i) dates[i] = cellDate(text(i));
        less = [&](int a, int b) { return lessEmptyFirst(dates[a], dates[b]); };
    } else {
        // Croatian collation places č between c and d, which a comparison of character codes would
        // not.
        QCollator collator{QLocale(QLocale::Croatian, QLocale::Croatia)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        keys.reserve(n);
        for (int i = 0; i < n; ++i) keys.push_back(collator.sortKey(text(i)));
        less = [&](int a, int b) { return keys[a].compare(keys[b]) < 0; };
    }
    // Descending swaps the arguments instead of reversing the result, so equal rows keep their
    // order: b, a, b in rows 0 to 2 gives 0, 2, 1. Empty cells then come last.
    if (direction == SortDirection::Ascending)
        std::stable_sort(order.begin(), order.end(), less);
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });

    std::vector<Row> sorted;
    sorted.reserve(n);
    // Rows pass through a second list because moving them in place would overwrite some not yet
    // moved. A sliced row takes its slice position along, so no text is touched.
    for (int i : order) sorted.push_back(std::move(rows_[first + i]));
    std::move(sorted.begin(), sorted.end(), rows_.begin() + first);
    // order[i] is the old index of the row now at i, both counted from `first`: with first = 1 and
    // order 2,0,1, row 1 now holds what was row 3.
    if (auto* m = marksOf(*this)) m->rowsReordered(first, order);
    rebuildDisplay();
}

void Grid::renumberColumn(int col) {
    if (col < 0 || col >= colCount_) return;
    int n = 0;
    char16_t digits[12];
    for (int d = 0; d < displayRowCount(); ++d) {
        const int r = display_[d];
        if (r < fixedRows_) continue;
        // Most rows keep their number: compared without making a string.
        char16_t* e = digits + std::size(digits);
        char16_t* b = e;
        // Digits are written from the end backwards: 40 puts down 0, then 4 before it. Ten digits
        // are the most an int needs, so the buffer suffices.
        for (unsigned v = unsigned(++n); v; v /= 10) *--b = char16_t(u'0' + v % 10);
        const QStringView number(b, e - b);
        if (at(col, r) != number) setCell(col, r, number.toString());
    }
}

void sortByClick(Grid& grid, int col, const GridProgress& progress) {
    // Repeated clicks on one column alternate: ascending, descending, ascending. Another column
    // starts ascending.
    const bool again =
        grid.sortColumn() == col && grid.sortDirection() == Grid::SortDirection::Ascending;
    // The sort runs as one step, so progress is told only its start and end.
    if (progress) progress(0, 1);
    grid.sortByColumn(col,
                      again ? Grid::SortDirection::Descending : Grid::SortDirection::Ascending);
    if (progress) progress(1, 1);
}

}  // namespace veltrano
