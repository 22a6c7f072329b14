/*
 * Holds the values and looks of a form's controls and tells listeners when they change. A setter
 * normally compares first, stores the new state and only then announces it, because a handler may
 * read or change the control again. changed() emits updated() and runs the change handler, while
 * changed(false) and shown() only emit. Combos and page controls run the handler only for the
 * user's own actions; edits, amounts, dates and check boxes run it for changes made by code too.
 * Nested handlers share one depth counter.
 */
#include "platform/controls/controls.h"

#include <algorithm>

#include "platform/base/datum_unos.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/base/zaokruzivanje.h"
#include "platform/controls/amounts.h"
#include "platform/grid/cell_typing.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"

namespace veltrano {
namespace {

// Handlers nest as the chain of derived lines goes on. A chain that never
// settles (two fields that keep changing each other) would exhaust the stack;
// it is stopped here with a message instead.
constexpr int kMaxChainDepth = 500;
// Counts the handlers now running inside one another, over all controls together. It is a plain
// int, so handlers have to run on one thread.
int chainDepth = 0;

// Runs a handler one level deeper in the chain; an empty handler does nothing. With 500 handlers
// already running the next one throws before the counter is raised, so the count stays right.
template <class Fn, class... Args>
void runHandler(const QString& controlName, const Fn& handler, Args... args) {
    if (!handler) return;
    if (chainDepth >= kMaxChainDepth)
        throw Error(QStringLiteral("Izračun se ne završava: polje \"%1\" mijenja se u krug.")
                        .arg(controlName));
    // The destructor of Leave lowers the counter even when the handler throws; otherwise each
    // error would use up a level for good.
    ++chainDepth;
    struct Leave {
        ~Leave() { --chainDepth; }
    } leave;
    const Fn copy = handler;  // the handler may replace itself
    copy(args...);
}

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

Control::Control(ControlKind kind, const QString& name, QObject* parent)
    : QObject(parent), kind_(kind) {
    setObjectName(name);
}

// Listeners of updated() are told before the handler runs, so they see this change ahead of those
// the handler causes.
void Control::changed(bool runIt) {
    Q_EMIT updated();
    if (runIt) runHandler(name(), onChange_);
}

// Runs on leaving the field whether or not its value changed, and emits no updated() of its own.
void Control::leave() {
    runHandler(name(), onExit_);
}

void Control::shown() {
    Q_EMIT updated();
}

// Like the other looks below, this goes through shown(), so hiding a field never sets off the
// calculation tied to its value.
void Control::setVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    shown();
}

void Control::setReadOnly(bool on) {
    if (on == readOnly_) return;
    readOnly_ = on;
    shown();
}

void Control::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    shown();
}

void Control::setDisabledTint(std::optional<ControlColor> tint) {
    if (tint == disabledTint_) return;
    disabledTint_ = tint;
    shown();
}

void Control::setHint(const QString& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    shown();
}

EditControl::EditControl(const QString& name, QObject* parent) : Control(kKind, name, parent) {}

// An equal text stops here, which is what lets two fields that set each other settle once their
// texts repeat.
void EditControl::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    changed();
}

void EditControl::setNumbersOnly(bool on) {
    if (on == numbersOnly_) return;
    numbersOnly_ = on;
    changed(false);
}

// A negative limit becomes 0, which acceptsTyped() takes as no limit. A text already longer is not
// cut.
void EditControl::setMaxLength(int length) {
    length = std::max(0, length);
    if (length == maxLength_) return;
    maxLength_ = length;
    shown();
}

void EditControl::setPassword(bool on) {
    if (on == password_) return;
    password_ = on;
    shown();
}

QString EditControl::refusalFor(const QString& typed) const {
    // replace() works in place, so it is done on a copy and the stored message keeps its "%1" for
    // the next refusal.
    QString message = refusalMessage_;
    return message.replace(QStringLiteral("%1"), typed);
}

// Checks length, digits and the form's own rule in that order. With a limit of 10 and a text of 15
// characters, a typed text of 15 or fewer passes this length check and 16 is refused. An empty
// text passes the digits check, so a numeric field can be cleared.
bool EditControl::acceptsTyped(const QString& text) const {
    // Past the limit the user may shorten a longer text a document brought,
    // but not lengthen it.
    if (maxLength_ > 0 && text.size() > maxLength_ && text.size() > text_.size()) return false;
    if (numbersOnly_ &&
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    return !typingRule_ || typingRule_(text);
}

AmountControl::AmountControl(const QString& name, QObject* parent)
    : Control(kKind, name, parent), text_(amounts::display(0)) {}

// Every change of the amount ends here: the maximum is applied, the text is built, and text and
// value are stored together. The value kept is the rounded one, so it agrees with the text. The
// comparison is by text: with "2,68" shown, setting 2.675 changes nothing and runs no handler.
void AmountControl::show(long double value) {
    if (maximum_ && value > *maximum_) value = *maximum_;
    const bool usual = decimals_ == 2 && suffix_.isEmpty();
    // With three decimals the pattern becomes "%.3n". The number is rounded by zaokruzi() first,
    // so that formatFloat() does not decide a half.
    const QString shown = usual ? amounts::display(value)
                                : formatFloat(static_cast<double>(zaokruzi(value, decimals_)),
                                              QStringLiteral("%.%1n").arg(decimals_)) +
                                      suffix_;
    if (shown == text_) return;
    text_ = shown;
    value_ = usual ? amounts::roundToCents(value) : zaokruzi(value, decimals_);
    changed();
}

void AmountControl::setValue(long double value) {
    show(value);
}

// Lowering the limit below the current amount pulls the amount down through show(), so the change
// handler runs. Removing the limit leaves the amount as it is.
void AmountControl::setMaximum(std::optional<long double> maximum) {
    maximum_ = maximum;
    if (maximum_ && value_ > *maximum_) show(*maximum_);
}

void AmountControl::setFormat(int decimals, const QString& suffix) {
    decimals_ = std::clamp(decimals, 0, 15);
    suffix_ = suffix;
    const long double v = value_;
    // show() stops when the text is unchanged, so clearing it forces the amount to be written
    // anew, and the change handler runs. Fewer decimals also round the value: 1.239 becomes 1.24
    // when three decimals give way to two.
    text_.clear();
    show(v);
}

// Drops the field's own suffix, so a shown text can be read back. The field's decimals matter for
// a single point: "12.500" is 12500 with two decimals and 12.5 with three.
std::optional<long double> AmountControl::read(const QString& text) const {
    QString t = text.trimmed();
    if (!suffix_.isEmpty() && t.endsWith(suffix_)) t.chop(suffix_.size());
    return CitajUtipkano(t, decimals_);
}

void AmountControl::setText(const QString& text) {
    // For the usual two-decimal field parseTyped() throws its own message on a bad text; the
    // nullopt checked below can come only from read().
    const auto v = decimals_ == 2 && suffix_.isEmpty() ? amounts::parseTyped(text) : read(text);
    if (!v) throw Error(PorukaNijeBroj(text));
    // A typed amount beyond the limit could be saved but never read back.
    if (!IznosUGranicama(*v)) throw Error(PorukaPrevelikIznos(text));
    show(*v);
}

// The quiet counterpart of setText(): a bad or too large amount returns false and leaves the field
// alone. True means the text was accepted, even if the amount stayed the same.
bool AmountControl::setTypedText(const QString& text) {
    const auto v = read(text);
    if (!v || !IznosUGranicama(*v)) return false;
    show(*v);
    return true;
}

DateControl::DateControl(const QString& name, QObject* parent) : Control(kKind, name, parent) {}

QString DateControl::text() const {
    return date_.isValid() ? date_.toString(kDateFormat) : QString();
}

void DateControl::setDate(const QDate& date) {
    // Every invalid date becomes the same null date, so clearing an empty field is no change.
    const QDate d = date.isValid() ? date : QDate();
    if (d == date_) return;
    date_ = d;
    changed();
}

// An invalid result has two meanings, told apart by `ok`, which must not be null: true for an
// empty field, false for a text that is no date.
QDate DateControl::parse(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    // The empty field of a masked date edit is written as blanks and dots.
    bool blank = true;
    for (QChar c : t)
        if (c != u'.' && c != u' ') blank = false;
    if (blank) {
        *ok = true;
        return {};
    }
    // A date as it is typed ("1.3.2024", "01.03.2024", "01.03.2024.");
    // documents of old keep a two-digit year too, read as 20yy.
    if (const std::optional<QDate> d = CitajDatum(t)) {
        *ok = true;
        return *d;
    }
    QDate d;
    // Qt places a "yy" year in the 1900s, so "01.03.24" is read as 1924 and moved to 2024. An
    // invalid date stays invalid through addYears().
    if (t.size() == 8) d = QDate::fromString(t, QStringLiteral("dd.MM.yy")).addYears(100);
    *ok = d.isValid();
    return d;
}

void DateControl::setShowsTime(bool on) {
    if (on == showsTime_) return;
    showsTime_ = on;
    shown();
}

// Cuts the time to whole seconds, so a difference in milliseconds is no change. An invalid time is
// ignored, whereas an invalid date clears the date.
void DateControl::setTime(const QTime& time) {
    if (!time.isValid()) return;
    const QTime t(time.hour(), time.minute(), time.second());
    if (t == time_) return;
    time_ = t;
    changed();
}

// An empty text clears the date; a bad one throws before anything is stored.
void DateControl::setText(const QString& text) {
    bool ok = false;
    const QDate d = parse(text, &ok);
    if (!ok) throw Error(QStringLiteral("\"%1\" nije ispravan datum.").arg(text));
    setDate(d);
}

ComboControl::ComboControl(const QString& name, QObject* parent) : Control(kKind, name, parent) {}

// A fixed combo loses its choice with the old list. An editable one keeps its text, whose position
// is looked up again in the new items, or becomes -1.
void ComboControl::setItems(std::vector<ComboItem> items) {
    items_ = std::move(items);
    if (!editable_) text_.clear();
    itemIndex_ = editable_ ? indexOfText(text_) : -1;
    changed(false);
}

void ComboControl::setItems(const QStringList& texts) {
    std::vector<ComboItem> items;
    items.reserve(texts.size());
    for (const QString& t : texts) items.push_back({t, {}});
    setItems(std::move(items));
}

// Compares index and text together, since free texts in an editable combo all have index -1 and
// differ only in the text. The result tells the caller whether to announce a change.
bool ComboControl::assign(int index, const QString& text) {
    if (index == itemIndex_ && text == text_) return false;
    itemIndex_ = index;
    text_ = text;
    return true;
}

// An index out of range means no item: a fixed combo is emptied, an editable one keeps its text.
void ComboControl::setItemIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) index = -1;
    if (assign(index, index < 0 ? (editable_ ? text_ : QString()) : items_[index].text))
        changed(false);
}

// A text not in the list stays in an editable combo with index -1 and empties a fixed one. Of
// items with equal texts the first is taken.
void ComboControl::setText(const QString& text) {
    const int i = indexOfText(text);
    if (assign(i, editable_ || i >= 0 ? text : QString())) changed(false);
}

QString ComboControl::value() const {
    return itemIndex_ >= 0 ? items_[itemIndex_].value : QString();
}

int ComboControl::indexOfText(const QString& text) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].text == text) return static_cast<int>(i);
    return -1;
}

int ComboControl::indexOfValue(const QString& value) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].value == value) return static_cast<int>(i);
    return -1;
}

void ComboControl::setEditable(bool on) {
    if (on == editable_) return;
    editable_ = on;
    changed(false);
}

// Unlike setItemIndex(), an index out of range is ignored here and does not clear the choice.
void ComboControl::userSelect(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    if (assign(index, items_[index].text)) changed();
}

void ComboControl::userSetText(const QString& text) {
    if (assign(indexOfText(text), text)) changed();
}

CheckBoxControl::CheckBoxControl(const QString& name, QObject* parent)
    : Control(kKind, name, parent) {}

void CheckBoxControl::setChecked(bool on) {
    if (on == checked_) return;
    checked_ = on;
    changed();
}

RadioGroupControl::RadioGroupControl(const QString& name, QObject* parent)
    : Control(kKind, name, parent) {}

void RadioGroupControl::setItems(const QStringList& items) {
    items_ = items;
    // An index past the end of a shorter list moves to the last item: 3 with two items becomes 1.
    // No choice stays -1, and so does an empty list.
    itemIndex_ = std::min(itemIndex_, static_cast<int>(items_.size()) - 1);
    changed(false);
}

// An index too large picks the last item instead of clearing the choice as a combo does; anything
// below -1 becomes -1. The change handler runs for calls from code too.
void RadioGroupControl::setItemIndex(int index) {
    index = std::clamp(index, -1, static_cast<int>(items_.size()) - 1);
    if (index == itemIndex_) return;
    itemIndex_ = index;
    changed();
}

MemoControl::MemoControl(const QString& name, QObject* parent) : Control(kKind, name, parent) {}

void MemoControl::setLines(const QStringList& lines) {
    if (lines == lines_) return;
    // Lines that differ only where the text does not (none against one empty
    // line) keep the text, and so run nothing.
    const bool sameText = lines.join(u'\n') == text();
    lines_ = lines;
    changed(!sameText);
}

// Splits at any style of line break. One break at the end closes the last line and adds none:
// "a\r\nb\n" gives "a" and "b". The empty text gives no lines, while a lone break gives one empty
// line.
QStringList MemoControl::splitText(const QString& text) {
    if (text.isEmpty()) return {};
    QString t = text;
    // The pairs must go first; replacing the lone "\r" before them would turn each "\r\n" into two
    // breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (t.endsWith(u'\n')) t.chop(1);
    return t.split(u'\n');
}

void MemoControl::setText(const QString& text) {
    setLines(splitText(text));
}

void MemoControl::setMaxLength(int length) {
    length = std::max(0, length);
    if (length == maxLength_) return;
    maxLength_ = length;
    shown();
}

// Each line counts two characters beyond its text, the last line too: "ab" and "c" give 4 + 3 = 7.
qsizetype MemoControl::exportLength(const QStringList& lines) {
    qsizetype n = 0;
    for (const QString& line : lines) n += line.size() + 2;
    return n;
}

// The limit applies to exportLength(), not to the plain text. Over the limit, a typed text still
// passes if it is no longer than the present lines, so a long text can be shortened step by step.
bool MemoControl::acceptsTyped(const QString& text) const {
    if (maxLength_ <= 0) return true;
    const qsizetype typed = exportLength(splitText(text));
    return typed <= maxLength_ || typed <= exportLength(lines_);
}

PageControl::PageControl(const QString& name, QObject* parent) : Control(kKind, name, parent) {}

void PageControl::setPages(const QStringList& captions) {
    pages_ = captions;
    // Without pages the index is -1. When pages first arrive it becomes 0, and when the active
    // page is cut off the last remaining one takes over.
    activePage_ = pages_.isEmpty() ? -1 : std::clamp(activePage_, 0, pageCount() - 1);
    changed(false);
}

bool PageControl::assign(int index) {
    if (index < 0 || index >= pageCount() || index == activePage_) return false;
    activePage_ = index;
    return true;
}

void PageControl::setActivePage(int index) {
    if (assign(index)) changed(false);
}

void PageControl::userSelectPage(int index) {
    if (assign(index)) changed();
}

GridControl::GridControl(const QString& name, QObject* parent)
    : Control(kKind, name, parent), grid_(new Grid(5, 5, this)) {}

QString GridControl::cell(int col, int row) const {
    return grid_->cell(col, row);
}

// Writes straight to the grid: the typing rule, the number format and the cell-edit handler belong
// to editCell() alone.
void GridControl::setCell(int col, int row, const QString& text) {
    grid_->setCell(col, row, text);
}

void GridControl::keyDelete(int col, int row) {
    if (onKeyDelete_) onKeyDelete_(col, row);
}

// While a sheet is set it decides editing, shown texts and editability; cell() and setCell() keep
// using the grid. Null hands those decisions back to the grid.
void GridControl::setSheet(SheetGrid* sheet) {
    sheet_ = sheet;
}

// The path of a user's edit. A sheet, if set, stores the text itself and its result decides
// whether the handler runs. Otherwise the text must pass the typing rule, is put into the form of
// a number cell where the cell has decimals, and is stored.
void GridControl::editCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= grid_->colCount() || row >= grid_->rowCount()) return;
    if (sheet_) {
        if (sheet_->editCell(col, row, text)) runHandler(name(), onCellEdit_, col, row);
        return;
    }
    if (!acceptsTyped(col, text)) return;
    const int decimals = numberDecimals(col, row);
    const QString kept = decimals >= 0 ? typedNumberCell(text, decimals) : text;
    // Compares the text to be kept, not the typed one, so typing that comes to the same cell text
    // runs no handler.
    if (grid_->cell(col, row) == kept) return;
    grid_->setCell(col, row, kept);
    runHandler(name(), onCellEdit_, col, row);
}

QString GridControl::displayText(int col, int row) const {
    if (sheet_) return sheet_->displayText(col, row);
    const QString text = grid_->cell(col, row);
    return displayText_ ? displayText_(col, row, text) : text;
}

// The sheet decides first, then the form's own rule; with neither, all cells outside the fixed
// rows and columns are editable.
bool GridControl::canEdit(int col, int row) const {
    if (sheet_) return sheet_->format(col, row).canEdit;
    if (canEdit_) return canEdit_(col, row);
    return col >= grid_->fixedCols() && row >= grid_->fixedRows();
}

bool GridControl::acceptsTyped(int col, const QString& text) const {
    return !typingRule_ || typingRule_(col, text);
}

// Leaves one empty row below the fixed ones: with one fixed row, two rows remain. That last row
// survives the cut with its old texts, so its cells are emptied one by one.
void GridControl::clearRows() {
    grid_->setRowCount(grid_->fixedRows() + 1);
    for (int c = 0; c < grid_->colCount(); ++c) grid_->setCell(c, grid_->fixedRows(), {});
}

void RadioGroupControl::setItemHints(const QStringList& hints) {
    if (hints == itemHints_) return;
    itemHints_ = hints;
    shown();
}

void RadioGroupControl::setColumns(int columns) {
    columns = std::max(1, columns);
    if (columns == columns_) return;
    columns_ = columns;
    shown();
}

LabelControl::LabelControl(const QString& name, QObject* parent) : Control(kKind, name, parent) {}

void LabelControl::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    shown();
}

ButtonControl::ButtonControl(const QString& name, QObject* parent) : Control(kKind, name, parent) {}

void ButtonControl::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    shown();
}

// A click of a button the form has disabled does nothing, as in the window.
void ButtonControl::click() {
    if (readOnly()) return;
    // A button has no value to compare, so each click runs the change handler, which serves as its
    // click handler.
    changed();
}

SpinEditControl::SpinEditControl(const QString& name, QObject* parent)
    : Control(kKind, name, parent) {}

void SpinEditControl::setValue(int value) {
    value = std::clamp(value, minimum_, maximum_);
    if (value == value_) return;
    value_ = value;
    changed();
}

// A maximum below the minimum is raised to it, because std::clamp needs ordered bounds. A value
// moved into the new range is only shown; the change handler does not run.
void SpinEditControl::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, minimum_, maximum_);
    shown();
}

CheckListControl::CheckListControl(const QString& name, QObject* parent)
    : Control(kKind, name, parent) {}

// The checked and enabled flags run parallel to the items and must keep their length. A new list
// starts with everything unchecked and enabled.
void CheckListControl::setItems(const QStringList& items) {
    items_ = items;
    checked_.assign(items.size(), false);
    enabled_.assign(items.size(), true);
    changed(false);
}

bool CheckListControl::checked(int index) const {
    return index >= 0 && index < count() && checked_[index];
}

void CheckListControl::setChecked(int index, bool on) {
    if (index < 0 || index >= count() || checked_[index] == on) return;
    checked_[index] = on;
    changed();
}

bool CheckListControl::itemEnabled(int index) const {
    return index >= 0 && index < count() && enabled_[index];
}

void CheckListControl::setItemEnabled(int index, bool on) {
    if (index < 0 || index >= count() || enabled_[index] == on) return;
    enabled_[index] = on;
    shown();
}

void CheckListControl::setColumns(int columns) {
    columns = std::max(1, columns);
    if (columns == columns_) return;
    columns_ = columns;
    shown();
}

PanelControl::PanelControl(const QString& name, QObject* parent) : Control(kKind, name, parent) {}

void PanelControl::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    shown();
}

TreeControl::TreeControl(const QString& name, QObject* parent) : Control(kKind, name, parent) {}

// The checks run parallel to the nodes, so both are replaced together. The selection is dropped
// without running the change handler.
void TreeControl::setNodes(std::vector<TreeNode> nodes) {
    nodes_ = std::move(nodes);
    checked_.assign(nodes_.size(), false);
    selected_ = -1;
    shown();
}

// The tree is a flat list in which children follow their parent at a higher level, so the parent
// is the nearest earlier node with a lower level. For levels 0, 1, 2, 1 the parent of the last
// node is index 0. A top node and a bad index give -1.
int TreeControl::parentOf(int index) const {
    if (index < 0 || index >= count()) return -1;
    const int level = nodes_[static_cast<size_t>(index)].level;
    for (int i = index - 1; i >= 0; --i)
        if (nodes_[static_cast<size_t>(i)].level < level) return i;
    return -1;
}

// An index out of range is ignored, so this cannot clear the selection.
void TreeControl::setSelected(int index) {
    if (index < 0 || index >= count() || index == selected_) return;
    selected_ = index;
    changed();
}

// The pointer leads into the node list and must not be kept across setNodes() or
// replaceChildren().
const TreeNode* TreeControl::selectedNode() const {
    return selected_ >= 0 && selected_ < count() ? &nodes_[static_cast<size_t>(selected_)]
                                                 : nullptr;
}

void TreeControl::setCheckBoxes(bool on) {
    if (on == checkBoxes_) return;
    checkBoxes_ = on;
    shown();
}

bool TreeControl::checked(int index) const {
    return index >= 0 && index < count() && checked_[static_cast<size_t>(index)];
}

// Checking a radio node unchecks the other radio nodes under the same parent. Switching one off
// leaves the others alone, so a group may have none checked. No handler runs here; userToggle()
// adds it.
void TreeControl::setChecked(int index, bool on) {
    if (index < 0 || index >= count() || checked_[static_cast<size_t>(index)] == on) return;
    checked_[static_cast<size_t>(index)] = on;
    const TreeNode& n = nodes_[static_cast<size_t>(index)];
    if (on && n.kind == TreeNodeKind::Radio) {
        const int roditelj = parentOf(index);
        // The siblings start right after the parent, or at 0 for top nodes, whose parent is -1. A
        // node of a lower level ends the group, and deeper nodes in between are passed over.
        for (int i = roditelj + 1; i < count(); ++i) {
            const TreeNode& m = nodes_[static_cast<size_t>(i)];
            if (m.level < n.level) break;
            if (i != index && m.level == n.level && m.kind == TreeNodeKind::Radio)
                checked_[static_cast<size_t>(i)] = false;
        }
    }
    shown();
}

bool TreeControl::checkable(int index) const {
    if (index < 0 || index >= count()) return false;
    const TreeNodeKind k = nodes_[static_cast<size_t>(index)].kind;
    return checkBoxes_ || k == TreeNodeKind::Radio || k == TreeNodeKind::Check;
}

// The toggle handler runs even when the node already had that state.
void TreeControl::userToggle(int index, bool on) {
    if (!checkable(index)) return;
    setChecked(index, on);
    runHandler(name(), onToggle_, index);
}

// Swaps the whole subtree below a node for new nodes. Their levels come in relative to it: 0 is a
// direct child, so under a node of level 2 it becomes 3.
void TreeControl::replaceChildren(int index, std::vector<TreeNode> children) {
    if (index < 0 || index >= count()) return;
    const int level = nodes_[static_cast<size_t>(index)].level;
    // Ends up just past the last descendant, the first later node that is not deeper than this
    // one.
    int kraj = index + 1;
    while (kraj < count() && nodes_[static_cast<size_t>(kraj)].level > level) ++kraj;
    for (TreeNode& c : children) c.level += level + 1;
    const auto od = static_cast<std::ptrdiff_t>(index + 1);
    const auto doK = static_cast<std::ptrdiff_t>(kraj);
    nodes_.erase(nodes_.begin() + od, nodes_.begin() + doK);
    checked_.erase(checked_.begin() + od, checked_.begin() + doK);
    const auto n = children.size();
    nodes_.insert(nodes_.begin() + od, std::make_move_iterator(children.begin()),
                  std::make_move_iterator(children.end()));
    // The same span is replaced in the checks, which keeps them in step with the nodes; new nodes
    // start unchecked.
    checked_.insert(checked_.begin() + od, n, false);
    // A selection among the removed nodes is dropped; one behind them moves by the difference in
    // count. With index 1, kraj 4 and three new children, selection 5 becomes 5 + 3 - 2 = 6. The
    // change handler does not run.
    if (selected_ > index && selected_ < kraj)
        selected_ = -1;
    else if (selected_ >= kraj)
        selected_ += static_cast<int>(n) - (kraj - index - 1);
    shown();
}

int TreeControl::findData(const QString& data) const {
    for (int i = 0; i < count(); ++i)
        if (nodes_[static_cast<size_t>(i)].data == data) return i;
    return -1;
}

// A click on a new node runs the change handler first and the click handler after it; a click on
// the selected node runs only the latter.
void TreeControl::userClick(int index) {
    if (index < 0 || index >= count()) return;
    setSelected(index);
    runHandler(name(), onClick_, index);
}

}  // namespace veltrano
