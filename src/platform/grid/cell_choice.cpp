#include "platform/grid/cell_choice.h"

#include <algorithm>

namespace veltrano {

CellChoice::CellChoice(Grid& grid) : QObject(&grid), grid_(grid) {
    setObjectName(QStringLiteral("CellChoice"));
    connect(&grid, &Grid::layoutChanged, this, &CellChoice::clear);
}

CellChoice& CellChoice::of(Grid& grid) {
    if (CellChoice* c = find(grid)) return *c;
    return *new CellChoice(grid);
}

CellChoice* CellChoice::find(const Grid& grid) {
    return grid.findChild<CellChoice*>(QStringLiteral("CellChoice"), Qt::FindDirectChildrenOnly);
}

void CellChoice::setColumns(int first, int last) {
    first_ = first;
    last_ = last;
    clear();
}

bool CellChoice::inside(int col, int row) const {
    return col >= 0 && col < grid_.colCount() && col <= last_ && row >= grid_.fixedRows() &&
           row < grid_.rowCount() && grid_.displayRowOf(row) >= 0;
}

void CellChoice::click(int col, int row, bool ctrl) {
    if (!inside(std::max(col, first_), row)) return;
    if (col < first_) {
        col = first_;
        ctrl = false;
    }
    const CellPos p{col, row};
    if (!ctrl) {
        picked_ = {p};
    } else if (const auto i = std::find(picked_.begin(), picked_.end(), p); i != picked_.end()) {
        picked_.erase(i);
    } else {
        picked_.push_back(p);
    }
    anchor_ = end_ = picked_.empty() ? p : picked_.back();
    Q_EMIT changed();
}

void CellChoice::stretchTo(int col, int row) {
    col = std::clamp(col, first_, std::min(last_, grid_.colCount() - 1));
    if (!anchor_.found() || !inside(col, row)) return;
    end_ = {col, row};
    picked_.clear();
    Q_EMIT changed();
}

void CellChoice::clear() {
    if (!anchor_.found() && picked_.empty()) return;
    anchor_ = end_ = {};
    picked_.clear();
    Q_EMIT changed();
}

std::vector<CellChoice::CellPos> CellChoice::rectangle() const {
    std::vector<CellPos> out;
    if (!anchor_.found()) return out;
    const int d1 = grid_.displayRowOf(anchor_.row), d2 = grid_.displayRowOf(end_.row);
    if (d1 < 0 || d2 < 0) return out;
    const auto [c1, c2] = std::minmax(anchor_.col, end_.col);
    const auto [r1, r2] = std::minmax(d1, d2);
    for (int c = c1; c <= c2; ++c)
        for (int d = r1; d <= r2; ++d) out.push_back({c, grid_.realRow(d)});
    return out;
}

std::vector<CellChoice::CellPos> CellChoice::cells() const {
    return picking() ? picked_ : rectangle();
}

}  // namespace veltrano
