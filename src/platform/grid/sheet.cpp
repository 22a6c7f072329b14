/*
 * Lays merged cells, formats, pick lists and edit rules over a Grid, which holds the texts
 * themselves. format() is the centre: display, hints, lists, printing and editing ask it for the
 * cell's settings, and it works them out afresh on each call from the rules and the format hook.
 * editCell() takes typed text through shaping, number or time conversion and the validation hook
 * before it stands in the grid. Changes to spans, rules or the format hook emit layoutChanged.
 */
#include "platform/grid/sheet.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/grid/cell_typing.h"
#include "platform/grid/grid_match.h"

namespace veltrano {

SheetGrid::SheetGrid(Grid& grid, const QString& name, QObject* parent)
    : QObject(parent), grid_(&grid), name_(name) {}

void SheetGrid::setSpan(int col, int row, int cols, int rows) {
    // A span is known by its top left cell, so setting it again replaces the old one, and a size
    // of 1 by 1 just removes it.
    std::erase_if(spans_, [&](const CellSpan& s) { return s.col == col && s.row == row; });
    if (cols > 1 || rows > 1) spans_.push_back({col, row, std::max(cols, 1), std::max(rows, 1)});
    Q_EMIT layoutChanged();
}

void SheetGrid::clearSpans() {
    spans_.clear();
    Q_EMIT layoutChanged();
}

// Any cell inside a span gets the whole span back, not only its top left one. Where spans overlap,
// the one set earlier wins; a cell in none is its own span of 1 by 1.
CellSpan SheetGrid::spanAt(int col, int row) const {
    for (const CellSpan& s : spans_)
        if (col >= s.col && col < s.col + s.cols && row >= s.row && row < s.row + s.rows) return s;
    return {col, row, 1, 1};
}

void SheetGrid::setOnFormat(FormatHook hook) {
    onFormat_ = std::move(hook);
    Q_EMIT layoutChanged();
}

void SheetGrid::setRules(std::vector<CellRule> rules) {
    rules_ = std::move(rules);
    Q_EMIT layoutChanged();
}

void SheetGrid::addRule(CellRule rule) {
    rules_.push_back(std::move(rule));
    Q_EMIT layoutChanged();
}

// Rules apply in order and each changes only the properties it sets, so a later rule wins property
// by property: one that sets bold leaves an earlier background alone.
CellFormat SheetGrid::format(int col, int row) const {
    CellFormat f;
    for (const CellRule& r : rules_) {
        if (!r.range.contains(col, row)) continue;
        if (r.canEdit) f.canEdit = *r.canEdit;
        if (r.canSelect) f.canSelect = *r.canSelect;
        if (r.editor) f.editor = *r.editor;
        if (r.maxLength) f.maxLength = *r.maxLength;
        if (r.items) f.items = *r.items;
        if (r.dropDownRows) f.dropDownRows = *r.dropDownRows;
        if (r.background) f.background = *r.background;
        if (r.foreground) f.foreground = *r.foreground;
        if (r.bold) f.bold = *r.bold;
        if (r.fontSize) f.fontSize = *r.fontSize;
        if (r.align) f.align = *r.align;
        if (r.hint) f.hint = *r.hint;
        if (r.displayFormat) f.displayFormat = *r.displayFormat;
        if (r.formatEmpty) f.formatEmpty = *r.formatEmpty;
        if (r.showCapitals) f.showCapitals = *r.showCapitals;
        if (r.superscript) f.superscript = *r.superscript;
        if (r.inputMask) f.inputMask = *r.inputMask;
        if (r.textHint) f.textHint = *r.textHint;
    }
    // The hook runs after the rules and can override them, but not the two lines below it: cells
    // in fixed rows and columns stay read-only, and a read-only cell has no editor.
    if (onFormat_) onFormat_(col, row, f);
    if (row < grid_->fixedRows() || col < grid_->fixedCols()) f.canEdit = false;
    if (!f.canEdit) f.editor = CellEditor::None;
    return f;
}

// A text that goes through the display format is returned at once, without superscripts, capitals
// or line break changes. Without formatEmpty, an empty text, "-" and "." skip the format; with it,
// only "." does.
QString SheetGrid::displayText(int col, int row) const {
    const QString text = grid_->cell(col, row);
    const CellFormat f = format(col, row);
    if (!f.displayFormat.isEmpty() &&
        (f.formatEmpty ? text != u"." : !text.isEmpty() && text != u"-" && text != u"."))
        return FormatirajIznosTekst(text, f.displayFormat);
    // Superscripts come before capitals, because superscriptCaption() knows "n" but not "N":
    // "x<SUP>n</SUP>" gives "Xⁿ", while the other order would leave a plain "N".
    QString shown = f.superscript ? superscriptCaption(text) : text;
    if (f.showCapitals) shown = shown.toUpper();
    // A caption's CR LF, LF CR or lone CR breaks its line as a LF does.
    if (shown.contains(u'\r'))
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QStringLiteral("\n\r"), QStringLiteral("\n"))
            .replace(u'\r', u'\n');
    return shown;
}

QString SheetGrid::hintText(int col, int row) const {
    const CellFormat f = format(col, row);
    if (!f.hint.isEmpty()) return f.hint;
    return f.textHint ? displayText(col, row) : QString();
}

// The list waits for one use: takeListItems() removes it when it hands it out. Preparing the same
// cell again replaces the waiting list.
void SheetGrid::prepareList(int col, int row, QStringList items) {
    std::erase_if(prepared_, [&](const PreparedList& p) { return p.col == col && p.row == row; });
    prepared_.push_back({col, row, std::move(items)});
}

bool SheetGrid::hasPreparedList(int col, int row) const {
    return std::any_of(prepared_.begin(), prepared_.end(),
                       [&](const PreparedList& p) { return p.col == col && p.row == row; });
}

// A prepared list takes the place of the format's items, and the fill hook runs last on whichever
// was chosen. The erase invalidates the iterator, so the loop has to end there.
QStringList SheetGrid::takeListItems(int col, int row) {
    QStringList items = format(col, row).items;
    for (auto it = prepared_.begin(); it != prepared_.end(); ++it)
        if (it->col == col && it->row == row) {
            items = std::move(it->items);
            prepared_.erase(it);
            break;
        }
    if (onListFill_) onListFill_(col, row, items);
    return items;
}

// Cells without a number of decimals print their stored text, not the one displayText() would
// show.
QString SheetGrid::printText(int col, int row) const {
    const int decimals = cellDecimals(format(col, row));
    const QString text = grid_->cell(col, row);
    return decimals >= 0 ? IznosZaIspis(text, decimals) : text;
}

// Returns true only when a new text stands in the cell; a read-only cell, an unchanged text and a
// refusal by the hook all give false. Text that does not fit the field throws before the grid is
// touched, so the cell keeps its old content.
bool SheetGrid::editCell(int col, int row, const QString& typed) {
    const CellFormat f = format(col, row);
    if (!f.canEdit) return false;
    QString text = typed;
    if (shapesTyping(f)) {
        const TypedState state = shapeTyped(f, text);
        // The mask turns the shaped text into the value to store. An unfinished entry gets this
        // far too, but the check below still refuses it.
        if (!f.inputMask.isEmpty() && state != TypedState::Invalid)
            text = InputMask(f.inputMask).value(text);
        if (state != TypedState::Acceptable)
            throw Error(QStringLiteral("Unos \"%1\" ne odgovara polju (tablica \"%2\", redak "
                                       "%3, stupac %4): upišite sve tražene znakove ili "
                                       "obrišite unos.")
                            .arg(typed, name_)
                            .arg(row)
                            .arg(col));
    }
    if (const int decimals = cellDecimals(f); decimals >= 0) {
        // The converter's error is replaced by one that names the sheet, row and column and quotes
        // the text as the user typed it.
        try {
            text = typedNumberCell(text, decimals);
        } catch (const Error&) {
            throw Error(QStringLiteral("\"%1\" nije broj (tablica \"%2\", redak %3, stupac %4). "
                                       "Upišite broj, npr. 1.234,56 ili 1234.56.")
                            .arg(typed, name_)
                            .arg(row)
                            .arg(col));
        }
    }
    if (f.editor == CellEditor::Time) {
        try {
            text = typedTimeCell(text);
        } catch (const Error&) {
            throw Error(QStringLiteral("\"%1\" nije vrijeme (tablica \"%2\", redak %3, stupac "
                                       "%4). Upišite sate i minute, npr. 8:00 ili 16:30.")
                            .arg(typed, name_)
                            .arg(row)
                            .arg(col));
        }
    }
    const QString old = grid_->cell(col, row);
    // Compared after conversion, so typing that comes out as the text already stored changes
    // nothing and does not call the hook.
    if (old == text) return false;
    // Stored before validation, so that a hook reading the grid finds the new text there. From
    // here on, a refusal has to put old back.
    grid_->setCell(col, row, text);
    if (!onValidate_) return true;
    QString value = text;
    bool stands = false;
    // A hook that throws passes its error on; the sheet says whether the
    // typed text stays.
    try {
        stands = onValidate_(col, row, value);
    } catch (const Error&) {
        if (restoresOnError_) grid_->setCell(col, row, old);
        throw;
    }
    if (!stands) {
        grid_->setCell(col, row, old);
        return false;
    }
    // Written again because the hook may have changed value.
    grid_->setCell(col, row, value);
    return true;
}

// Runs the hook on the text already in the cell, without the checks editCell() makes on typing. A
// refusal leaves the cell as it is.
bool SheetGrid::validateCell(int col, int row) {
    if (!onValidate_) return true;
    QString value = grid_->cell(col, row);
    if (!onValidate_(col, row, value)) return false;
    grid_->setCell(col, row, value);
    return true;
}

void SheetGrid::comboChanged(int col, int row, int index) {
    if (onComboChange_) onComboChange_(col, row, index);
}

void SheetGrid::doubleClicked(int col, int row) {
    if (onDoubleClick_) onDoubleClick_(col, row);
}

double SheetGrid::floatAt(int col, int row) const {
    double v = 0;
    const QString text = grid_->cell(col, row);
    // An empty cell passes as 0. In the message the cell's text goes in last, so a percent sign in
    // it is not taken for a placeholder by a later arg().
    if (!cellFloat(text, v))
        throw Error(QStringLiteral("Cell does not contain a float value\n"
                                   "Tablica \"%1\", redak %2, stupac %3: \"%4\"")
                        .arg(name_)
                        .arg(row)
                        .arg(col)
                        .arg(text));
    return v;
}

// Both ends are included, and first beyond last gives 0. One cell that is no number throws from
// floatAt(), so no partial sum is returned.
long double sumColumn(const SheetGrid& sheet, int first, int last, int col) {
    std::vector<double> values;
    for (int r = first; r <= last; ++r) values.push_back(sheet.floatAt(col, r));
    long double sum = 0;
    for (double v : values) sum += v;
    return sum;
}

QString superscriptCaption(const QString& text) {
    // from and to are parallel: the character at k in one is raised to the one at k in the other,
    // so both must keep the same length and order.
    static const QString from = QStringLiteral("0123456789+-=()n");
    static const QString to = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾ⁿ");
    const QString open = QStringLiteral("<SUP>"), close = QStringLiteral("</SUP>");
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype b = text.indexOf(open, i, Qt::CaseInsensitive);
        if (b < 0) break;
        qsizetype e = text.indexOf(close, b + open.size(), Qt::CaseInsensitive);
        // A tag that is never closed raises everything to the end of the text; the min() below
        // then keeps i within it.
        if (e < 0) e = text.size();
        out += text.mid(i, b - i);
        for (QChar c : text.mid(b + open.size(), e - b - open.size())) {
            const qsizetype k = from.indexOf(c);
            // Characters with no raised form are kept as they are: "m<SUP>2a</SUP>" gives "m²a".
            out += k >= 0 ? to[k] : c;
        }
        i = std::min(e + close.size(), text.size());
    }
    return out + text.mid(i);
}

}  // namespace veltrano
