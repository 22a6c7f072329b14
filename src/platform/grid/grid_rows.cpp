/*
 * Keeps one byte of flags per grid row, a hidden bit and a tick bit, in a child object of the
 * grid. The row hooks move these bytes as the grid's rows move, while the methods that set flags
 * first bring the list to the grid's row count. Changes to hidden rows make the grid work out its
 * displayed rows again; changes to ticks are announced by signals.
 */
#include "platform/grid/grid_rows.h"

#include <algorithm>

#include "platform/grid/grid.h"

namespace veltrano {

// The grid is the QObject parent, so it deletes the marks, and of() and find() look them up among
// its direct children.
RowMarks::RowMarks(Grid& grid) : QObject(&grid), grid_(grid) {
    setObjectName(QStringLiteral("RowMarks"));
    marks_.resize(size_t(grid.rowCount()), 0);
}

RowMarks& RowMarks::of(Grid& grid) {
    if (auto* m = grid.findChild<RowMarks*>(QString(), Qt::FindDirectChildrenOnly)) return *m;
    return *new RowMarks(grid);
}

const RowMarks* RowMarks::find(const Grid& grid) {
    return grid.findChild<RowMarks*>(QString(), Qt::FindDirectChildrenOnly);
}

void RowMarks::redisplay() {
    // The last endUpdate works the displayed rows out again.
    grid_.beginUpdate();
    grid_.endUpdate();
}

// Adds to the rows already hidden; showAll() is what clears them. Fixed rows and rows past the end
// are passed over.
void RowMarks::hideRows(const std::vector<int>& rows) {
    marks_.resize(size_t(grid_.rowCount()), 0);
    for (int r : rows)
        if (r >= grid_.fixedRows() && r < int(marks_.size())) marks_[size_t(r)] |= kHidden;
    redisplay();
}

void RowMarks::showAll() {
    bool any = false;
    for (quint8& m : marks_) {
        any = any || (m & kHidden);
        m &= quint8(~kHidden);
    }
    if (any) redisplay();
}

int RowMarks::hiddenCount() const {
    return int(std::count_if(marks_.begin(), marks_.end(), [](quint8 m) { return m & kHidden; }));
}

// Old ticks are cleared because there is one tick bit per row, not one per column. Hidden bits
// stay.
void RowMarks::showTicks(int column, int firstRow) {
    marks_.resize(size_t(grid_.rowCount()), 0);
    for (quint8& m : marks_) m &= quint8(~kTicked);
    tickColumn_ = column;
    firstTickRow_ = firstRow;
    Q_EMIT ticksChanged();
}

void RowMarks::removeTicks() {
    for (quint8& m : marks_) m &= quint8(~kTicked);
    const bool were = tickColumn_ >= 0;
    tickColumn_ = -1;
    if (were) Q_EMIT ticksChanged();
}

// The test for a shown column matters to setTicked(), which passes tickColumn_ itself: without it,
// -1 would equal -1 while no ticks are shown.
bool RowMarks::hasTick(int column, int row) const {
    return tickColumn_ >= 0 && column == tickColumn_ && row >= firstTickRow_ &&
           row < grid_.rowCount();
}

void RowMarks::setTicked(int row, bool on) {
    if (!hasTick(tickColumn_, row)) return;
    marks_.resize(size_t(grid_.rowCount()), 0);
    quint8& m = marks_[size_t(row)];
    // An unchanged tick returns before the signal, so a listener that sets the same value again
    // does not start a loop.
    if (bool(m & kTicked) == on) return;
    m = on ? quint8(m | kTicked) : quint8(m & ~kTicked);
    Q_EMIT tickChanged(row, on);
}

std::vector<int> RowMarks::tickedRows() const {
    std::vector<int> out;
    for (size_t r = 0; r < marks_.size(); ++r)
        if (marks_[r] & kTicked) out.push_back(int(r));
    return out;
}

void RowMarks::rowsInserted(int row, int count) {
    if (row < 0 || row > int(marks_.size())) marks_.resize(size_t(std::max(row, 0)), 0);
    marks_.insert(marks_.begin() + row, size_t(count), 0);
}

void RowMarks::rowsRemoved(int row, int count) {
    if (row >= int(marks_.size())) return;
    // Clamped to the marks there are: with 5 marks, removing 4 rows from row 3 erases the marks of
    // rows 3 and 4.
    const int last = std::min(row + count, int(marks_.size()));
    marks_.erase(marks_.begin() + row, marks_.begin() + last);
}

void RowMarks::rowsResized(int count) {
    marks_.resize(size_t(std::max(count, 0)), 0);
}

void RowMarks::rowsReordered(int first, const std::vector<int>& order) {
    marks_.resize(size_t(grid_.rowCount()), 0);
    // Collected aside first, since writing in place would overwrite marks still to be read. With
    // first 1 and order {2, 0, 1}, row 1 gets the mark of old row 3, row 2 that of old row 1 and
    // row 3 that of old row 2.
    std::vector<quint8> moved;
    moved.reserve(order.size());
    for (int i : order) moved.push_back(marks_[size_t(first + i)]);
    std::copy(moved.begin(), moved.end(), marks_.begin() + first);
}

}  // namespace veltrano
