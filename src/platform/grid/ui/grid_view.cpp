#include "platform/grid/ui/grid_view.h"

#include <QHeaderView>
#include <algorithm>

namespace veltrano {

GridModel::GridModel(Grid* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
    connect(grid, &Grid::layoutChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(grid, &Grid::cellChanged, this, [this](int col, int row) {
        const int r = modelRowOf(row);
        if (r >= 0) Q_EMIT dataChanged(index(r, col), index(r, col));
    });
}

int GridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !grid_) return 0;
    int n = 0;
    for (int d = 0; d < grid_->displayRowCount(); ++d)
        if (grid_->realRow(d) >= grid_->fixedRows()) ++n;
    return n;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : grid_->colCount();
}

int GridModel::realRow(int modelRow) const {
    if (!grid_ || modelRow < 0) return -1;
    // Fixed rows are always displayed first.
    return grid_->realRow(modelRow + std::min(grid_->fixedRows(), grid_->displayRowCount()));
}

int GridModel::modelRowOf(int realRow) const {
    if (!grid_ || realRow < grid_->fixedRows()) return -1;
    const int d = grid_->displayRowOf(realRow);
    return d < 0 ? -1 : d - grid_->fixedRows();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!grid_ || !index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return grid_->cell(index.column(), realRow(index.row()));
    if (role == Qt::TextAlignmentRole && index.column() < grid_->fixedCols())
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && grid_ && index.isValid() && index.column() >= grid_->fixedCols())
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int row = realRow(index.row());
    const QString text = value.toString();
    if (grid_->cell(index.column(), row) == text) return true;
    grid_->setCell(index.column(), row, text);
    Q_EMIT cellEdited(index.column(), row);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!grid_ || role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return grid_->fixedRows() > 0 ? QVariant(grid_->cell(section, 0)) : QVariant(section);
    return {};
}

GridView::GridView(Grid* grid, QWidget* parent)
    : QTableView(parent), model_(new GridModel(grid, this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(true);
    connect(grid, &Grid::layoutChanged, this, &GridView::applyLayout);
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        Q_EMIT realRowDoubleClicked(model_->realRow(index.row()));
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GridView::headerClicked);
    connect(model_, &GridModel::cellEdited, this, &GridView::cellEdited);
    connect(grid, &Grid::currentCellChanged, this, &GridView::showGridCurrentCell);
    applyLayout();
}

void GridView::setEditable(bool on) {
    model_->setEditable(on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid() && grid())
        grid()->setCurrentCell(current.column(), model_->realRow(current.row()));
}

void GridView::showGridCurrentCell() {
    Grid* g = grid();
    if (!g) return;
    const int r = model_->modelRowOf(g->currentRow());
    const QModelIndex want = r >= 0 ? model_->index(r, g->currentCol()) : QModelIndex();
    if (want.isValid() && want != currentIndex()) {
        setCurrentIndex(want);
        // A hidden view has no width yet: scrolling there would leave the
        // first columns out of sight once it is shown.
        if (isVisible()) scrollTo(want);
    }
}

void GridView::applyLayout() {
    Grid* g = grid();
    if (!g) return;
    showGridCurrentCell();
    for (int c = 0; c < g->colCount(); ++c) {
        setColumnHidden(c, g->isColumnHidden(c));
        setColumnWidth(c, g->colWidth(c));
    }
    // Rows fit their wrapped texts, counting only the shown columns; long
    // lists keep one height, which keeps them quick.
    const int rows = model_->rowCount();
    if (rows > 2000) return;
    for (int r = 0; r < rows; ++r) {
        int height = verticalHeader()->minimumSectionSize();
        for (int c = 0; c < g->colCount(); ++c)
            if (!g->isColumnHidden(c))
                height = std::max(height, sizeHintForIndex(model_->index(r, c)).height());
        setRowHeight(r, height);
    }
}

int GridView::currentRealRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? model_->realRow(i.row()) : -1;
}

void GridView::setCurrentRealRow(int realRow) {
    const int r = model_->modelRowOf(realRow);
    if (r >= 0) setCurrentIndex(model_->index(r, std::max(grid()->fixedCols(), 0)));
}

void GridView::headerClicked(int section) {
    if (!sortOnClick_ || !grid()) return;
    const bool again = grid()->sortColumn() == section &&
                       grid()->sortDirection() == Grid::SortDirection::Ascending;
    grid()->sortByColumn(section,
                         again ? Grid::SortDirection::Descending : Grid::SortDirection::Ascending);
    Q_EMIT sortedByColumn(section);
}

}  // namespace veltrano
