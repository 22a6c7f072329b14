#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <vector>

#include "platform/grid/grid.h"

namespace veltrano {

// How one cell is drawn: colours (invalid for the view's own), bold, alignment
// (none for the default).
struct CellLook {
    QColor background;
    QColor foreground;
    bool bold = false;
    Qt::Alignment alignment;
};
using CellStyle = std::function<CellLook(int col, int realRow)>;

// Shows a Grid: its first fixed row becomes the column headers, hidden columns
// are hidden, widths follow the grid, and rows are the grid's displayed rows.
// The view's current cell and the grid's current cell follow each other.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(Grid* grid, QObject* parent = nullptr);

    // Grids with several fixed rows: the row that names the columns becomes
    // the headers, and the other fixed rows are shown as the first rows, in
    // bold. -1 (the default) shows no fixed row but the first, as headers.
    void setHeaderRow(int row);
    int headerRow() const { return headerRow_; }
    // Draws each cell as the style says; such a grid also shows a cell's
    // text as its tool tip, for the cells too narrow for it.
    void setCellStyle(CellStyle style);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The grid row behind a model row.
    int realRow(int modelRow) const;
    int modelRowOf(int realRow) const;
    Grid* grid() const { return grid_; }
    // Cells below the fixed rows and right of the fixed columns take typing.
    void setEditable(bool on) { editable_ = on; }
    bool editable() const { return editable_; }

Q_SIGNALS:
    // The user typed a new text into a cell (a cell set by code says nothing).
    void cellEdited(int col, int realRow);

private:
    std::vector<int> shownFixedRows() const;

    QPointer<Grid> grid_;
    bool editable_ = false;
    int headerRow_ = -1;
    CellStyle style_;
};

// Enter in a table whose cells take typing moves on, as Enter moves between
// fields: an open editor's text is kept and the next editable cell becomes
// current (to the right, then the first editable cell of a row below), so
// that the next number goes into the next cell; Enter on a cell that is not
// being edited moves on alike. Call once the view has its model and delegate.
// Enter on the last editable cell runs `pastEnd` when given (a list that
// grows makes its new row current); otherwise the last cell stays.
void moveOnWithEnter(QTableView* view, std::function<void()> pastEnd = {});

// The width a table shows a column at: the grid's, but at least as wide as
// the column's caption up to a limit, past which the caption wraps.
int shownColumnWidth(const QTableView* view, int col, int gridWidth);

// A caption wider than its column wraps at its blanks onto further lines,
// and the header grows as tall as its longest caption needs, following
// every change of a column's width or of the captions. Call once the view
// has its model.
void wrapHeaderCaptions(QTableView* view);

// The keypad's decimal key types "," into the edit, the decimal separator
// that every number field and cell reads, whatever the keyboard layout.
void keypadTypesDecimalComma(QWidget* edit);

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
    // Lets the user type into the non-fixed cells.
    void setEditable(bool on);
    void setHeaderRow(int row);
    void setCellStyle(CellStyle style);
    // How many columns from the first a grid row spans (0 or 1: none).
    void setRowSpan(std::function<int(int realRow)> span);
    // Rows fit their wrapped texts (the default); tables of one-line cells
    // keep one height, which keeps a long list quick to filter. A row is
    // fitted once it comes near the view: the rows in view and half a view's
    // height below them, and those around a row scrolled to.
    void setFitRowHeights(bool on) { fitRowHeights_ = on; }
    // Fitted rows get this many pixels more than their texts need.
    void setRowHeightSpare(int pixels);
    int rowHeightSpare() const { return rowHeightSpare_; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    // A double click on a row, or Enter (Return) on the current row while no
    // cell is being edited: the owner opens what the row stands for.
    void realRowActivated(int realRow);
    void sortedByColumn(int col);
    void cellEdited(int col, int realRow);
    // The user pressed Down on the last row of an editable grid: the owner
    // may add a row there.
    void pastLastRow();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A cell committed with Enter moves on to the next cell the user may
    // type into, as in the form grids.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void applyLayout();
    // Every row is to be fitted again; those near the view are fitted now.
    void fitRows();
    // Fits the rows not yet fitted from `from` on (or back from it) until they
    // fill `extent` pixels.
    void fitRowsFrom(int from, int extent, int step);
    void fitShownRows();
    int fitRow(int row);
    void headerClicked(int section);
    // Shows the grid's current cell as the view's current cell.
    void showGridCurrentCell();

    GridModel* model_;
    bool sortOnClick_ = false;
    std::function<int(int)> rowSpan_;
    bool fitRowHeights_ = true;
    int rowHeightSpare_ = 0;
    bool refitPending_ = false;
    // Per model row: fitted to the current widths and texts.
    std::vector<char> fitted_;
    bool fitting_ = false;
};

}  // namespace veltrano
