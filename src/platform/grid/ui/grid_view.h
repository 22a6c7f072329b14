#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include "platform/grid/grid.h"

namespace veltrano {

// Shows a Grid: its first fixed row becomes the column headers, hidden columns
// are hidden, widths follow the grid, and rows are the grid's displayed rows.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(Grid* grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The grid row behind a model row.
    int realRow(int modelRow) const;
    int modelRowOf(int realRow) const;
    Grid* grid() const { return grid_; }

private:
    QPointer<Grid> grid_;
};

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(Grid* grid, QWidget* parent = nullptr);

    Grid* grid() const { return model_->grid(); }
    // The grid row under the cursor, or -1 when none is current.
    int currentRealRow() const;
    void setCurrentRealRow(int realRow);
    // Header clicks sort by that column, alternating the direction.
    void setSortOnHeaderClick(bool on) { sortOnClick_ = on; }

Q_SIGNALS:
    void realRowDoubleClicked(int realRow);
    void sortedByColumn(int col);

private:
    void applyLayout();
    void headerClicked(int section);

    GridModel* model_;
    bool sortOnClick_ = false;
};

}  // namespace veltrano
