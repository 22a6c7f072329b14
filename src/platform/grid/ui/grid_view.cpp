/*
 * Shows a Grid in a Qt table view, with helpers for header captions, Enter and the keypad that
 * also serve other table views. GridModel translates between model rows and the grid's real rows,
 * since a fixed row may serve as the header and display order may differ from real order. GridView
 * takes widths, hidden columns and spans from the grid in applyLayout, and fits row heights only
 * near the visible part, as scrolling brings rows in. The current cell is kept the same in both
 * directions. refitPending_ and fitting_ stop the height fitting from repeating or re-entering
 * itself.
 */
#include "platform/grid/ui/grid_view.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "platform/grid/grid_progress.h"

namespace veltrano {
namespace {

QVariant boldFont() {
    QFont f;
    f.setBold(true);
    return f;
}

// The keypad's Enter carries KeypadModifier, so that one modifier is allowed; with Shift, Ctrl or
// Alt the comparison fails and the key is left alone.
bool isEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() | Qt::KeypadModifier) == Qt::KeypadModifier;
}

// The next cell the user may type into after `from`, or an invalid index.
QModelIndex nextEditableCell(const QTableView* view, const QModelIndex& from) {
    const QAbstractItemModel* m = view->model();
    if (!m || !from.isValid()) return {};
    // Starts past the whole span of the current cell: from column 2 spanning 3 columns the search
    // begins at 5. Each later row starts at column 0, also after a hidden row was skipped.
    int col = from.column() + view->columnSpan(from.row(), from.column());
    for (int row = from.row(); row < m->rowCount(); ++row, col = 0) {
        if (view->isRowHidden(row)) continue;
        for (; col < m->columnCount(); ++col) {
            const QModelIndex i = m->index(row, col);
            if (!view->isColumnHidden(col) && (m->flags(i) & Qt::ItemIsEditable) &&
                (m->flags(i) & Qt::ItemIsEnabled))
                return i;
        }
    }
    return {};
}

// With no editable cell left the current cell stays where it is and pastEnd runs, if there is one.
void moveToNextEditableCell(QTableView* view, const std::function<void()>& pastEnd) {
    const QModelIndex next = nextEditableCell(view, view->currentIndex());
    if (!next.isValid()) {
        if (pastEnd) pastEnd();
        return;
    }
    view->setCurrentIndex(next);
    view->scrollTo(next);
}

// Enter on a cell that is not being edited; an open editor's Enter reaches
// the delegate, which ends the edit with a hint to submit.
class EnterMovesOn : public QObject {
public:
    // The view is the parent, so the filter lives exactly as long as the view it points to.
    EnterMovesOn(QTableView* view, std::function<void()> pastEnd)
        : QObject(view), view_(view), pastEnd_(std::move(pastEnd)) {}
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (obj != view_ || event->type() != QEvent::KeyPress ||
            !isEnter(static_cast<QKeyEvent*>(event)) || !view_->currentIndex().isValid())
            return false;
        // An editor's own Enter, which its line edit passes on to the view.
        if (view_->indexWidget(view_->currentIndex())) return false;
        moveToNextEditableCell(view_, pastEnd_);
        return true;
    }

    const std::function<void()>& pastEnd() const { return pastEnd_; }

private:
    QTableView* view_;
    std::function<void()> pastEnd_;
};

// Makes the decimal key of the keypad type a comma even where the keyboard layout gives a point.
// The point of the main keyboard is untouched, as it comes without KeypadModifier.
class KeypadDecimalComma : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & Qt::KeypadModifier) || key->text() != u".") return false;
        // The replacement goes to the same object and so through this filter again; its text is a
        // comma and it has no keypad modifier, so it passes.
        QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, key->modifiers() & ~Qt::KeypadModifier,
                        QStringLiteral(","));
        QCoreApplication::sendEvent(obj, &comma);
        return true;
    }
};

// Keeps the header as tall as its tallest caption needs once wrapped within
// its column; each column's height is kept, so that a resized column costs
// one measure.
class CaptionsWrap : public QObject {
public:
    // The model's signals are connected once, for the model the view has at this moment, so the
    // view must have its model before this is built.
    explicit CaptionsWrap(QTableView* view) : QObject(view), view_(view) {
        QHeaderView* h = view->horizontalHeader();
        h->setDefaultAlignment(
            Qt::Alignment::fromInt(int(h->defaultAlignment()) | Qt::TextWordWrap));
        h->setTextElideMode(Qt::ElideNone);
        connect(h, &QHeaderView::sectionResized, this, [this](int c) { fitColumn(c); });
        connect(h, &QHeaderView::sectionCountChanged, this, &CaptionsWrap::fitAll);
        if (QAbstractItemModel* m = view->model()) {
            connect(m, &QAbstractItemModel::modelReset, this, &CaptionsWrap::fitAll);
            connect(m, &QAbstractItemModel::headerDataChanged, this, &CaptionsWrap::fitAll);
            connect(m, &QAbstractItemModel::columnsInserted, this, &CaptionsWrap::fitAll);
            connect(m, &QAbstractItemModel::columnsRemoved, this, &CaptionsWrap::fitAll);
        }
        fitAll();
    }

private:
    // The height one caption needs, margins included; 0 for a hidden column, an empty caption or a
    // column the model does not have, so that such a column never decides the header's height.
    int heightOf(int c) const {
        const QHeaderView* h = view_->horizontalHeader();
        const QAbstractItemModel* m = view_->model();
        if (!m || c >= m->columnCount() || h->isSectionHidden(c)) return 0;
        const QString caption = m->headerData(c, Qt::Horizontal).toString().trimmed();
        if (caption.isEmpty()) return 0;
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        // Measured bold, as the header draws the caption of the current column.
        QFont font = h->font();
        font.setBold(true);
        // A section 80 wide with a margin of 4 leaves 72 for the text. At least 1 pixel is kept
        // for very narrow sections, and the great height lets the text wrap onto as many lines as
        // it needs.
        const QRect room(0, 0, std::max(h->sectionSize(c) - 2 * margin, 1), 1 << 20);
        return QFontMetrics(font)
                   .boundingRect(room, int(Qt::AlignCenter | Qt::TextWordWrap), caption)
                   .height() +
               2 * margin;
    }
    void fitColumn(int c) {
        if (c < 0) return;
        // A resize can be reported for a section beyond those measured so far; the list grows to
        // hold it.
        if (static_cast<size_t>(c) >= heights_.size()) heights_.resize(static_cast<size_t>(c) + 1);
        heights_[static_cast<size_t>(c)] = heightOf(c);
        apply();
    }
    void fitAll() {
        const QAbstractItemModel* m = view_->model();
        // Sized anew from the model, so heights of removed columns do not linger and keep the
        // header tall.
        heights_.assign(m ? static_cast<size_t>(m->columnCount()) : 0, 0);
        for (size_t c = 0; c < heights_.size(); ++c) heights_[c] = heightOf(static_cast<int>(c));
        apply();
    }
    void apply() {
        const int tallest =
            heights_.empty() ? 0 : *std::max_element(heights_.begin(), heights_.end());
        QHeaderView* h = view_->horizontalHeader();
        if (h->minimumHeight() != tallest) h->setMinimumHeight(tallest);
    }

    QTableView* view_;
    std::vector<int> heights_;
};

}  // namespace

void wrapHeaderCaptions(QTableView* view) {
    static const char* const kWraps = "veltranoCaptionsWrap";
    // The property marks a view that already has its helper; a second call would otherwise add
    // another one measuring the same captions.
    if (view->property(kWraps).toBool()) return;
    view->setProperty(kWraps, true);
    new CaptionsWrap(view);
}

void moveOnWithEnter(QTableView* view, std::function<void()> pastEnd) {
    auto* filter = new EnterMovesOn(view, std::move(pastEnd));
    view->installEventFilter(filter);
    // The connection is to the delegate the view has now, so a delegate of its own must be set
    // before this call. Qt's delegates give SubmitModelCache when Enter ends the edit; Tab gives
    // another hint and does not move on from here.
    QObject::connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor, filter,
                     [view, filter](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                         if (hint == QAbstractItemDelegate::SubmitModelCache)
                             moveToNextEditableCell(view, filter->pastEnd());
                     });
}

int shownColumnWidth(const QTableView* view, int col, int gridWidth) {
    const QString naslov = view->model()
                               ? view->model()->headerData(col, Qt::Horizontal).toString().trimmed()
                               : QString();
    if (naslov.isEmpty()) return gridWidth;
    // A caption 100 wide asks for 112: a grid width of 64 becomes 112, one of 150 stays. A caption
    // of 400 asks for 412 but gets 240, and a grid width of 300 is still kept.
    const int zaNaslov = view->horizontalHeader()->fontMetrics().horizontalAdvance(naslov) + 12;
    // A longer caption wraps rather than widening its column further.
    return std::max(gridWidth, std::min(zaNaslov, 240));
}

void keypadTypesDecimalComma(QWidget* edit) {
    edit->installEventFilter(new KeypadDecimalComma(edit));
}

GridModel::GridModel(Grid* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
    // Rows may have been added, removed or reordered, so the model is reset as a whole; views lose
    // their current index with it, and GridView sets it again in applyLayout.
    connect(grid, &Grid::layoutChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(grid, &Grid::cellChanged, this, [this](int col, int row) {
        const int r = modelRowOf(row);
        // A real row that is not among the model's rows, such as the header row, gives -1 and no
        // signal.
        if (r >= 0) Q_EMIT dataChanged(index(r, col), index(r, col));
    });
}

void GridModel::setHeaderRow(int row) {
    // The header row leaves the model's rows and the other fixed rows come in, so row numbers
    // shift and a reset is needed.
    beginResetModel();
    headerRow_ = row;
    endResetModel();
}

void GridModel::setCellStyle(CellStyle style) {
    beginResetModel();
    style_ = std::move(style);
    endResetModel();
}

// The fixed rows shown as ordinary rows: with 3 fixed rows and header row 1 these are 0 and 2.
// Without a chosen header row none of them is shown.
std::vector<int> GridModel::shownFixedRows() const {
    std::vector<int> rows;
    if (!grid_ || headerRow_ < 0) return rows;
    for (int r = 0; r < std::min(grid_->fixedRows(), grid_->rowCount()); ++r)
        if (r != headerRow_) rows.push_back(r);
    return rows;
}

int GridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !grid_) return 0;
    // Fixed rows are always displayed first; the rows below them follow.
    const int shown = grid_->displayRowCount();
    // With 10 displayed rows, 3 of them fixed, and 2 fixed rows shown, the model has 2 + 10 - 3 =
    // 9 rows. The minimum keeps the count from going negative when fewer rows are displayed than
    // are fixed.
    return static_cast<int>(shownFixedRows().size()) + shown - std::min(grid_->fixedRows(), shown);
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : grid_->colCount();
}

// The grid's row for a model row, -1 for a negative one. With 3 fixed rows of which 2 are shown,
// model row 4 is display row 4 - 2 + 3 = 5, which the grid turns into its real row.
int GridModel::realRow(int modelRow) const {
    if (!grid_ || modelRow < 0) return -1;
    const std::vector<int> fixed = shownFixedRows();
    if (modelRow < int(fixed.size())) return fixed[modelRow];
    // Fixed rows are always displayed first.
    return grid_->realRow(modelRow - int(fixed.size()) +
                          std::min(grid_->fixedRows(), grid_->displayRowCount()));
}

// The inverse of realRow: display row 5 with 3 fixed rows, 2 of them shown, is model row 5 - 3 + 2
// = 4. A row not displayed gives -1, which callers must check.
int GridModel::modelRowOf(int realRow) const {
    if (!grid_ || realRow < 0) return -1;
    const std::vector<int> fixed = shownFixedRows();
    if (realRow < grid_->fixedRows()) {
        const auto it = std::find(fixed.begin(), fixed.end(), realRow);
        return it == fixed.end() ? -1 : int(it - fixed.begin());
    }
    const int d = grid_->displayRowOf(realRow);
    return d < 0 ? -1 : d - grid_->fixedRows() + int(fixed.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!grid_ || !index.isValid()) return {};
    const int row = realRow(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) return grid_->cell(index.column(), row);
    const bool fixedRow = row < grid_->fixedRows();
    // Answered before the style is asked, so fixed rows are bold whatever the style says.
    if (role == Qt::FontRole && fixedRow) return boldFont();
    if (!style_) {
        if (role == Qt::TextAlignmentRole && index.column() < grid_->fixedCols())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    // Only a styled grid offers its cell texts as tooltips; this needs no look, so the style
    // function is not run for it.
    if (role == Qt::ToolTipRole) {
        const QString text = grid_->cell(index.column(), row);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    const CellLook look = style_(index.column(), row);
    switch (role) {
        case Qt::BackgroundRole:
            return look.background.isValid() ? QVariant(look.background) : QVariant();
        case Qt::ForegroundRole:
            return look.foreground.isValid() ? QVariant(look.foreground) : QVariant();
        case Qt::FontRole:
            return look.bold ? boldFont() : QVariant();
        case Qt::TextAlignmentRole:
            return look.alignment ? QVariant(int(look.alignment | Qt::AlignVCenter)) : QVariant();
        default:
            return {};
    }
}

// Fixed rows and columns stay uneditable even when editing is on; setData and the search for the
// next editable cell both rely on this flag.
Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && grid_ && index.isValid() && index.column() >= grid_->fixedCols() &&
        realRow(index.row()) >= grid_->fixedRows())
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int row = realRow(index.row());
    const QString text = value.toString();
    // An edit that leaves the text as it was succeeds without a cellEdited signal, so listeners
    // hear of real changes only.
    if (grid_->cell(index.column(), row) == text) return true;
    // The cell is written before the signal, so a listener reading the grid finds the new text.
    // The signal carries the real row, not the model row.
    grid_->setCell(index.column(), row, text);
    Q_EMIT cellEdited(index.column(), row);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!grid_ || (role != Qt::DisplayRole && !(role == Qt::ToolTipRole && style_))) return {};
    // With no header row chosen, row 0 of the fixed rows gives the captions; a grid without fixed
    // rows has none.
    if (orientation == Qt::Horizontal)
        return grid_->fixedRows() > 0 ? QVariant(grid_->cell(section, std::max(headerRow_, 0)))
                                      : QVariant();
    return {};
}

GridView::GridView(Grid* grid, QWidget* parent)
    : QTableView(parent), model_(new GridModel(grid, this)) {
    // Hidden before the rows come: a shown row header measures every row's
    // number as they do.
    verticalHeader()->hide();
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(true);
    // The model connected to this signal in its own constructor, so it has been reset by the time
    // applyLayout runs and reads its rows.
    connect(grid, &Grid::layoutChanged, this, &GridView::applyLayout);
    // A stretched last column wraps its texts less: the rows fit again once
    // the widths settle.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // Setting several widths in a row reports each one; the flag merges them into a single
        // refit, queued until control is back in the event loop.
        if (!refitPending_) {
            refitPending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    refitPending_ = false;
                    fitRows();
                },
                Qt::QueuedConnection);
        }
    });
    // Scrolling brings in rows not yet measured. While a refit is queued this is left out, as
    // those heights would be thrown away.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!refitPending_) fitShownRows();
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        Q_EMIT realRowActivated(model_->realRow(index.row()));
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GridView::headerClicked);
    connect(model_, &GridModel::cellEdited, this, &GridView::cellEdited);
    connect(grid, &Grid::currentCellChanged, this, &GridView::showGridCurrentCell);
    // Comes after setModel, because the wrapping helper connects to the view's model when it is
    // made.
    wrapHeaderCaptions(this);
    applyLayout();
}

void GridView::setEditable(bool on) {
    model_->setEditable(on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
    // Editing works on single cells, so the selection then marks a cell instead of the whole row.
    setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
}

void GridView::setHeaderRow(int row) {
    model_->setHeaderRow(row);
    applyLayout();
}

void GridView::setCellStyle(CellStyle style) {
    model_->setCellStyle(std::move(style));
    applyLayout();
}

void GridView::setRowSpan(std::function<int(int realRow)> span) {
    rowSpan_ = std::move(span);
    applyLayout();
}

// Down on the last row of an editable grid emits pastLastRow, so that a listener can add a row.
// The key is used up here even if none was added.
void GridView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (model_->editable() && event->key() == Qt::Key_Down &&
        event->modifiers() == Qt::NoModifier && current.isValid() &&
        current.row() == model_->rowCount() - 1) {
        const int col = current.column();
        Q_EMIT pastLastRow();
        // Moves only if the listener made the model longer: from last row 9 of 10, a new count of
        // 11 leads to row 10 in the same column.
        if (model_->rowCount() > current.row() + 1)
            setCurrentIndex(model_->index(model_->rowCount() - 1, col));
        event->accept();
        return;
    }
    // The table's own handling follows, which leaves Enter to a dialog's
    // default button as well.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       (event->modifiers() | Qt::KeypadModifier) == Qt::KeypadModifier;
    if (enter && state() != QAbstractItemView::EditingState && current.isValid())
        Q_EMIT realRowActivated(model_->realRow(current.row()));
    QTableView::keyPressEvent(event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The base class closes the editor first; only then may the current cell move on.
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache && model_->editable())
        moveToNextEditableCell(this, {});
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Passes the view's current cell on to the grid, in real rows; showGridCurrentCell does the
    // reverse.
    if (current.isValid() && grid())
        grid()->setCurrentCell(current.column(), model_->realRow(current.row()));
}

void GridView::showGridCurrentCell() {
    Grid* g = grid();
    if (!g) return;
    const int r = model_->modelRowOf(g->currentRow());
    const QModelIndex want = r >= 0 ? model_->index(r, g->currentCol()) : QModelIndex();
    // A change that began in this view finds the wanted index already current and stops here, so
    // the two directions do not chase each other.
    if (want.isValid() && want != currentIndex()) {
        setCurrentIndex(want);
        // A hidden view has no width yet: scrolling there would leave the
        // first columns out of sight once it is shown.
        if (isVisible()) scrollTo(want);
    }
}

void GridView::setRowHeightSpare(int pixels) {
    rowHeightSpare_ = pixels;
    fitRows();
}

void GridView::fitRows() {
    // Marks every row as unmeasured; only those near the visible part are measured now, the others
    // when scrolling reaches them.
    fitted_.assign(grid() ? static_cast<size_t>(model_->rowCount()) : 0, 0);
    fitShownRows();
}

// Measures one row, sets its height and marks it fitted. The caller must have checked the grid and
// sized fitted_ to the model's rows, as fitRowsFrom does.
int GridView::fitRow(int r) {
    Grid* g = grid();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    if (wordWrap()) option.features |= QStyleOptionViewItem::WrapText;
    // The grid line takes a pixel of every cell.
    const int line = showGrid() ? 1 : 0;
    int height = verticalHeader()->minimumSectionSize();
    // Steps from span to span: a cell over columns 0 to 2 is measured once, and the next one is
    // column 3.
    for (int c = 0; c < g->colCount(); c += std::max(columnSpan(r, c), 1)) {
        if (g->isColumnHidden(c)) continue;
        const QModelIndex index = model_->index(r, c);
        // An empty cell needs no more than the least height.
        if (index.data(Qt::DisplayRole).toString().isEmpty()) continue;
        // The text wraps within the width of its cell, spanned columns included.
        int width = 0;
        for (int k = c; k < c + std::max(columnSpan(r, c), 1); ++k) width += columnWidth(k);
        // Only the width matters for wrapping; the height here is just ample room.
        option.rect = QRect(0, 0, width - line, 1000);
        height =
            std::max(height, itemDelegateForIndex(index)->sizeHint(option, index).height() + line);
    }
    height += rowHeightSpare_;
    setRowHeight(r, height);
    fitted_[static_cast<size_t>(r)] = 1;
    return height;
}

void GridView::fitRowsFrom(int from, int extent, int step) {
    // Rows fit their wrapped texts, counting only the shown columns; long
    // lists keep one height, which keeps them quick.
    const int rows = model_->rowCount();
    // fitting_ guards against re-entry: setting a row height can move the scroll bar, whose signal
    // asks for fitting again.
    if (!grid() || !fitRowHeights_ || rows > 2000 || fitting_) return;
    if (fitted_.size() != static_cast<size_t>(rows)) fitted_.assign(static_cast<size_t>(rows), 0);
    fitting_ = true;
    int filled = 0;
    // Goes on until the rows fill the extent: with 600 pixels and rows of 30, that is 20 rows.
    // Rows already fitted count with their present height, and a step of -1 walks upwards.
    for (int r = from; r >= 0 && r < rows && filled < extent; r += step)
        filled += fitted_[static_cast<size_t>(r)] ? rowHeight(r) : fitRow(r);
    fitting_ = false;
}

void GridView::fitShownRows() {
    // A hidden view has its own size before its viewport has one.
    const int extent = std::max(viewport()->height(), height());
    // Fits half a height beyond the visible part: 400 pixels of view give 600. rowAt gives -1
    // where no row lies, which then counts as row 0.
    fitRowsFrom(std::max(rowAt(0), 0), extent + extent / 2, 1);
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.isValid() && !refitPending_) {
        // The rows around the target get their heights before it is placed.
        const int extent = std::max(viewport()->height(), height());
        // Downwards from the target and then upwards from the row before it, since the target may
        // end up at either edge of the view.
        fitRowsFrom(index.row(), extent + extent / 2, 1);
        fitRowsFrom(index.row() - 1, extent, -1);
    }
    QTableView::scrollTo(index, hint);
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Widths still settling: the whole refit follows.
    if (!refitPending_) fitShownRows();
}

// Brings the view in line with the grid: columns first, then spans, then row heights, because the
// heights depend on the widths and spans.
void GridView::applyLayout() {
    Grid* g = grid();
    if (!g) return;
    // A grid without captions shows no header of numbers.
    bool naslovi = false;
    for (int c = 0; c < g->colCount(); ++c) {
        setColumnHidden(c, g->isColumnHidden(c));
        naslovi = naslovi || !model()->headerData(c, Qt::Horizontal).toString().isEmpty();
        setColumnWidth(c, shownColumnWidth(this, c, g->colWidth(c)));
    }
    horizontalHeader()->setVisible(naslovi);
    const int rows = model_->rowCount();
    // Spans belong to model rows, so old ones would stay on rows that now show something else.
    clearSpans();
    if (rowSpan_)
        for (int r = 0; r < rows; ++r) {
            // A span wider than the grid is cut to its columns, 5 of 3 becoming 3; a result of 1
            // or less merges nothing.
            const int span = std::min(rowSpan_(model_->realRow(r)), g->colCount());
            if (span > 1) setSpan(r, 0, 1, span);
        }
    fitRows();
    // Scrolled to only once the widths are known.
    showGridCurrentCell();
}

int GridView::currentRealRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? model_->realRow(i.row()) : -1;
}

void GridView::setCurrentRealRow(int realRow) {
    const int r = model_->modelRowOf(realRow);
    // Lands on the first column that is not fixed; a row that is not shown leaves the current cell
    // alone.
    if (r >= 0) setCurrentIndex(model_->index(r, std::max(grid()->fixedCols(), 0)));
}

void GridView::headerClicked(int section) {
    if (!sortOnClick_ || !grid()) return;
    // The grid is handled before the signal goes out, so listeners run after sortByClick has
    // returned.
    sortByClick(*grid(), section);
    Q_EMIT sortedByColumn(section);
}

}  // namespace veltrano
