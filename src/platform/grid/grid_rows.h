#pragma once

#include <QObject>
#include <vector>

namespace veltrano {

class Grid;

// What a grid keeps per row beside its cells: rows hidden apart from the
// filter (a print of some lines hides the others while it runs), and tick
// boxes in one column from a first row on (the lines chosen for a print).
// The marks follow their rows through inserts, removals and sorts. They live
// in a child object of the grid, made on first use, so that grids that never
// mark a row carry nothing.
class RowMarks : public QObject {
    Q_OBJECT
public:
    static RowMarks& of(Grid& grid);
    // The marks of a grid that has any; nullptr otherwise.
    static const RowMarks* find(const Grid& grid);

    // Hidden rows leave the grid's displayed rows (and so its sums and its
    // views) until shown again; fixed rows are never hidden.
    bool hidden(int row) const { return has(row, kHidden); }
    void hideRows(const std::vector<int>& rows);
    void showAll();
    int hiddenCount() const;

    // Tick boxes in `column` of every row from `firstRow`, all unticked.
    void showTicks(int column, int firstRow);
    void removeTicks();
    bool ticksShown() const { return tickColumn_ >= 0; }
    bool hasTick(int column, int row) const;
    bool ticked(int row) const { return has(row, kTicked); }
    // Emits tickChanged when the tick changes.
    void setTicked(int row, bool on);
    // Every ticked row, top to bottom.
    std::vector<int> tickedRows() const;

    // The grid keeps the marks in step with its rows.
    void rowsInserted(int row, int count);
    void rowsRemoved(int row, int count);
    void rowsResized(int count);
    // Rows from `first` on now stand in `order` (order[i]: the old index,
    // counted from `first`, of the row now at first + i).
    void rowsReordered(int first, const std::vector<int>& order);

Q_SIGNALS:
    void tickChanged(int row, bool ticked);
    // Tick boxes came or went: views redraw.
    void ticksChanged();

private:
    explicit RowMarks(Grid& grid);
    static constexpr quint8 kHidden = 1, kTicked = 2;
    bool has(int row, quint8 mark) const {
        return row >= 0 && row < int(marks_.size()) && (marks_[size_t(row)] & mark);
    }
    // The grid works out its displayed rows again.
    void redisplay();

    Grid& grid_;
    std::vector<quint8> marks_;
    int tickColumn_ = -1;
    int firstTickRow_ = 0;
};

}  // namespace veltrano
