#include "platform/grid/grid.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <optional>

namespace veltrano {
namespace {
constexpr int kDefaultWidth = 64;

std::optional<double> asNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    t.remove(u'.');
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<QDate> asDate(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (d.isValid()) return d;
    const QDate d2 = QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
    return d2.isValid() ? std::optional<QDate>(d2) : std::nullopt;
}
}  // namespace

Grid::Grid(int colCount, int rowCount, QObject* parent) : QObject(parent) {
    setColCount(colCount);
    setRowCount(rowCount);
}

void Grid::setColCount(int count) {
    count = std::max(count, 0);
    colCount_ = count;
    for (QStringList& r : rows_) r.resize(count);
    widths_.resize(count, kDefaultWidth);
    hidden_.resize(count, false);
    Q_EMIT layoutChanged();
}

void Grid::setRowCount(int count) {
    count = std::max(count, 0);
    const auto old = rows_.size();
    rows_.resize(count);
    for (auto i = old; i < rows_.size(); ++i) rows_[i].resize(colCount_);
    rebuildDisplay();
}

QString Grid::cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount()) return {};
    return rows_[row][col];
}

void Grid::setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount()) return;
    if (rows_[row][col] == text) return;
    rows_[row][col] = text;
    Q_EMIT cellChanged(col, row);
}

QStringList Grid::rowCells(int row) const {
    return row >= 0 && row < rowCount() ? rows_[row] : QStringList();
}

void Grid::clear() {
    for (QStringList& r : rows_)
        for (QString& c : r) c.clear();
    Q_EMIT layoutChanged();
}

int Grid::colWidth(int col) const {
    return col >= 0 && col < colCount_ ? widths_[col] : 0;
}

void Grid::setColWidth(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    widths_[col] = width;
    Q_EMIT layoutChanged();
}

bool Grid::isColumnHidden(int col) const { return col >= 0 && col < colCount_ && hidden_[col]; }

void Grid::hideColumn(int col) {
    if (col < 0 || col >= colCount_) return;
    hidden_[col] = true;
    Q_EMIT layoutChanged();
}

void Grid::unhideColumn(int col) {
    if (col < 0 || col >= colCount_) return;
    hidden_[col] = false;
    Q_EMIT layoutChanged();
}

bool Grid::matches(const QString& cell, const FilterCondition& condition) {
    return cell.compare(condition.condition,
                        condition.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

void Grid::setFilterActive(bool active) {
    filterActive_ = active;
    rebuildDisplay();
}

void Grid::rebuildDisplay() {
    display_.clear();
    display_.reserve(rows_.size());
    for (int r = 0; r < rowCount(); ++r) {
        bool shown = true;
        if (filterActive_ && r >= fixedRows_) {
            for (const FilterCondition& f : filter_)
                if (!matches(cell(f.column, r), f)) {
                    shown = false;
                    break;
                }
        }
        if (shown) display_.push_back(r);
    }
    Q_EMIT layoutChanged();
}

int Grid::realRow(int displayRow) const {
    return displayRow >= 0 && displayRow < displayRowCount() ? display_[displayRow] : -1;
}

int Grid::displayRowOf(int realRow) const {
    const auto it = std::find(display_.begin(), display_.end(), realRow);
    return it == display_.end() ? -1 : static_cast<int>(it - display_.begin());
}

void Grid::sortByColumn(int col, SortDirection direction) {
    if (col < 0 || col >= colCount_ || rowCount() <= fixedRows_) return;
    sortColumn_ = col;
    sortDirection_ = direction;
    const auto first = rows_.begin() + fixedRows_;

    bool allNumbers = true, allDates = true;
    for (auto it = first; it != rows_.end(); ++it) {
        const QString& t = (*it)[col];
        if (t.trimmed().isEmpty()) continue;
        if (allNumbers && !asNumber(t)) allNumbers = false;
        if (allDates && !asDate(t)) allDates = false;
    }
    QCollator collator{QLocale(QLocale::Croatian, QLocale::Croatia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto less = [&](const QStringList& a, const QStringList& b) {
        const QString& x = a[col];
        const QString& y = b[col];
        if (allDates) return asDate(x).value_or(QDate()) < asDate(y).value_or(QDate());
        if (allNumbers) return asNumber(x).value_or(0) < asNumber(y).value_or(0);
        return collator.compare(x, y) < 0;
    };
    if (direction == SortDirection::Ascending)
        std::stable_sort(first, rows_.end(), less);
    else
        std::stable_sort(first, rows_.end(),
                         [&](const QStringList& a, const QStringList& b) { return less(b, a); });
    rebuildDisplay();
}

void Grid::renumberColumn(int col) {
    int n = 0;
    for (int d = 0; d < displayRowCount(); ++d) {
        const int r = display_[d];
        if (r < fixedRows_) continue;
        setCell(col, r, QString::number(++n));
    }
}

}  // namespace veltrano
