#pragma once

#include <QObject>
#include <vector>

#include "platform/grid/grid.h"

namespace veltrano {

// The cells a user has chosen in a grid: a rectangle, which a click starts
// and dragging (or Shift) stretches, and single cells picked one by one with
// Ctrl, in the order of picking. Fixed rows are never chosen; a click left
// of the first choosable column chooses that column of its row instead and
// ends picking one by one. The choice lives in a child object of the grid,
// made on first use, and is dropped when the grid's rows change.
class CellChoice : public QObject {
    Q_OBJECT
public:
    using CellPos = Grid::CellPos;

    static CellChoice& of(Grid& grid);
    // The choice of a grid that has one; nullptr otherwise.
    static CellChoice* find(const Grid& grid);

    // Columns first to last (inclusive) can be chosen; all by default.
    void setColumns(int first, int last);
    int firstColumn() const { return first_; }

    // A click on a cell: it alone is chosen. With Ctrl it is picked beside
    // the cells picked before (or dropped when it was picked already).
    void click(int col, int row, bool ctrl = false);
    // Dragging, or a click with Shift: the rectangle from the cell where it
    // started to this one; picking one by one ends.
    void stretchTo(int col, int row);
    void clear();

    // The rectangle's first and last cell as chosen; not found when empty.
    CellPos anchor() const { return anchor_; }
    CellPos end() const { return end_; }
    // The rectangle's cells column by column from the left, each column from
    // the top, over the rows shown.
    std::vector<CellPos> rectangle() const;
    // The cells picked one by one, in the order of picking (a plain click
    // counts as the first pick).
    const std::vector<CellPos>& picked() const { return picked_; }
    // Whether two or more cells were picked one by one.
    bool picking() const { return picked_.size() >= 2; }
    // What an action on the chosen cells takes: the picked cells when two or
    // more were picked, else the rectangle.
    std::vector<CellPos> cells() const;

Q_SIGNALS:
    void changed();

private:
    explicit CellChoice(Grid& grid);
    bool inside(int col, int row) const;

    Grid& grid_;
    int first_ = 0;
    int last_ = 1 << 20;
    CellPos anchor_, end_;
    std::vector<CellPos> picked_;
};

}  // namespace veltrano
