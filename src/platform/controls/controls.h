#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/controls/control_kind.h"
#include "platform/grid/sheet.h"

namespace veltrano {

class Grid;

// A colour as red, green and blue; the controls keep no GUI types.
struct ControlColor {
    int r = 0, g = 0, b = 0;
    bool operator==(const ControlColor&) const = default;
};

// A named control of a form window, without a window: it holds what the
// forms read and write and runs the form's change handler as the original
// control fires its event. Handlers run synchronously, so a chain of derived
// lines is complete when the setter returns. A handler may throw
// veltrano::Error; it reaches whoever changed the control.
class Control : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    ControlKind kind() const { return kind_; }
    QString name() const { return objectName(); }

    // The control's one change handler (`CE_1Change`); an empty one removes it.
    void setOnChange(Handler handler) { onChange_ = std::move(handler); }
    // The control's one exit handler (`CE_1Exit`): the user moved the focus
    // away from it. Changes by code never run it.
    void setOnExit(Handler handler) { onExit_ = std::move(handler); }
    // The user left the control: runs the exit handler.
    void leave();

    // What the window shows of the control, which the forms set as the
    // original set Visible, Enabled and Hint. Changing them runs no handler.
    bool visible() const { return visible_; }
    void setVisible(bool on);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    // Whether the user may use the control at all (greyed when not); a
    // dialog's callers set it before showing it.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    const QString& hint() const { return hint_; }
    void setHint(const QString& hint);
    // The colour the control is filled with while it is disabled, which the
    // handlers that switch a field off and on rely on (the light blue of a
    // name field that does not apply); none: the style's own.
    const std::optional<ControlColor>& disabledTint() const { return disabledTint_; }
    void setDisabledTint(std::optional<ControlColor> tint);
    // Asks the view to give the control the keyboard focus, as a handler
    // that switches a field on hands it to the user; runs no handler.
    void requestFocus() { Q_EMIT focusRequested(); }
    // The control's pop-up menu: items the form adds once, before the window
    // is shown; the view offers them on a right click.
    struct MenuItem {
        QString caption;
        Handler handler;
    };
    void addMenuItem(const QString& caption, Handler handler) {
        menuItems_.push_back({caption, std::move(handler)});
    }
    const std::vector<MenuItem>& menuItems() const { return menuItems_; }

Q_SIGNALS:
    // The state changed, by code or by the user, also where no handler runs:
    // views follow it. Forms connect their handlers through setOnChange.
    void updated();
    // The form wants the control to have the focus.
    void focusRequested();

protected:
    Control(ControlKind kind, const QString& name, QObject* parent);
    // Tells the views, then runs the handler.
    void changed(bool runHandler = true);

    // Tells the views only.
    void shown();

private:
    ControlKind kind_;
    Handler onChange_;
    Handler onExit_;
    bool visible_ = true;
    bool readOnly_ = false;
    bool enabled_ = true;
    QString hint_;
    std::optional<ControlColor> disabledTint_;
    std::vector<MenuItem> menuItems_;
};

// An edit: its change handler runs whenever its text changes, typed or set by
// code; setting the same text runs nothing.
class EditControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Edit;
    explicit EditControl(const QString& name, QObject* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);

    // Digits only while typing (identifier fields); text set by code is kept.
    bool numbersOnly() const { return numbersOnly_; }
    void setNumbersOnly(bool on);
    // The message shown when a typed key is refused ("Otipkati samo broj!");
    // empty refuses silently. A "%1" in it names the refused character.
    const QString& refusalMessage() const { return refusalMessage_; }
    void setRefusalMessage(const QString& message) { refusalMessage_ = message; }
    // The refusal message of that typed text.
    QString refusalFor(const QString& typed) const;
    // The most characters the user may type; 0 for no limit. Text set by
    // code is kept whole.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length);
    // Shown as dots (passwords).
    bool password() const { return password_; }
    void setPassword(bool on);
    // What the user may type: a typed text the rule refuses never reaches the
    // control, as when the field's file cannot hold a character. Text set by
    // code is kept. An empty rule takes everything.
    void setTypingRule(std::function<bool(const QString&)> rule) { typingRule_ = std::move(rule); }
    // Whether the user may type the text: digits-only fields and the rule.
    bool acceptsTyped(const QString& text) const;

private:
    QString text_;
    bool numbersOnly_ = false;
    QString refusalMessage_;
    int maxLength_ = 0;
    bool password_ = false;
    std::function<bool(const QString&)> typingRule_;
};

// An amount field. Its value is the value of its displayed two-decimal text,
// and its handler runs only when that text changes, which is what ends the
// cascades of derived lines.
class AmountControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Amount;
    explicit AmountControl(const QString& name, QObject* parent = nullptr);

    // "1.234,56"; zero is "0,00".
    const QString& text() const { return text_; }
    long double value() const { return value_; }

    // A value above the field's maximum is brought down to it.
    void setValue(long double value);
    // The largest value the field holds (a rate of at most 100 per cent);
    // none: no limit. A value above a new maximum comes down to it.
    const std::optional<long double>& maximum() const { return maximum_; }
    void setMaximum(std::optional<long double> maximum);
    // A number as the user types it, in either style, by the field's decimals;
    // throws veltrano::Error when the text is not an amount.
    void setText(const QString& text);
    // Text as it stands while the user types: a text that is not an amount
    // yet ("-", "12,5x") changes nothing. Returns whether it was an amount.
    bool setTypedText(const QString& text);

    // The field's own display: the decimals it shows and keeps (a rate of
    // five decimals "0,14212", a count of none "12") and a text after the
    // number ("%"), which its texts may carry and reading drops. Every field
    // reads typed text by its decimals (CitajUtipkano): "0.14212" and
    // "0,14212" are the same rate of five decimals. The value is shown anew.
    void setFormat(int decimals, const QString& suffix = {});
    int decimals() const { return decimals_; }
    const QString& suffix() const { return suffix_; }
    // The value of a text in the field's display, typed or from a document;
    // nullopt when it is not one.
    std::optional<long double> read(const QString& text) const;

private:
    void show(long double value);
    QString text_;
    long double value_ = 0;
    std::optional<long double> maximum_;
    int decimals_ = 2;
    QString suffix_;
};

// A date field: empty or one calendar date, shown as "dd.MM.yyyy". Like an
// edit, its handler runs when the shown text changes.
class DateControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Date;
    explicit DateControl(const QString& name, QObject* parent = nullptr);

    QDate date() const { return date_; }
    QString text() const;
    // An invalid date empties the field.
    void setDate(const QDate& date);
    // "dd.MM.yyyy" or the empty text; throws veltrano::Error for anything else.
    void setText(const QString& text);

    // A date text; the empty text and the blank mask "  .  .    " give the
    // empty date. `ok` is false when the text is not a date.
    static QDate parse(const QString& text, bool* ok);

    // A time picker shows and edits the time of day, to the second. It keeps
    // a date too, which its document line holds as a date picker's does; a
    // new date keeps the time. Its handler runs when the time changes as well.
    bool showsTime() const { return showsTime_; }
    void setShowsTime(bool on);
    QTime time() const { return time_; }
    // Milliseconds are dropped; an invalid time is refused.
    void setTime(const QTime& time);

private:
    QDate date_;
    QTime time_;
    bool showsTime_ = false;
};

// One item of a combo: the text shown and, for combos that pair them, a value.
struct ComboItem {
    QString text;
    QString value;
    bool operator==(const ComboItem&) const = default;
};

// A combo box. Selecting an item or setting the text by code runs nothing;
// only the user's choice or typing runs the handler.
class ComboControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Combo;
    explicit ComboControl(const QString& name, QObject* parent = nullptr);

    const std::vector<ComboItem>& items() const { return items_; }
    // New items leave nothing selected; an editable combo keeps its text.
    void setItems(std::vector<ComboItem> items);
    void setItems(const QStringList& texts);

    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);
    const QString& text() const { return text_; }
    // Editable combos keep any text; a list combo selects the item of that text
    // or nothing.
    void setText(const QString& text);
    // The value of the selected item; empty when none is selected.
    QString value() const;

    int indexOfText(const QString& text) const;
    int indexOfValue(const QString& value) const;

    bool editable() const { return editable_; }
    void setEditable(bool on);

    // The user's choice and the user's typing.
    void userSelect(int index);
    void userSetText(const QString& text);

private:
    bool assign(int index, const QString& text);
    std::vector<ComboItem> items_;
    int itemIndex_ = -1;
    QString text_;
    bool editable_ = false;
};

// A check box; its handler runs when the tick changes, by code too, as the
// original's click event does.
class CheckBoxControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::CheckBox;
    explicit CheckBoxControl(const QString& name, QObject* parent = nullptr);

    bool checked() const { return checked_; }
    void setChecked(bool on);

private:
    bool checked_ = false;
};

// A radio group: captions and the selected index (-1 none). Its handler runs
// when the index changes, by code too.
class RadioGroupControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::RadioGroup;
    explicit RadioGroupControl(const QString& name, QObject* parent = nullptr);

    const QStringList& items() const { return items_; }
    void setItems(const QStringList& items);
    int itemIndex() const { return itemIndex_; }
    // Indexes below -1 become -1 and those past the last item the last item.
    void setItemIndex(int index);
    // The items stand in this many columns (one: top to bottom).
    int columns() const { return columns_; }
    void setColumns(int columns);
    // Each item's own hint, shown over that item; an item without one (empty,
    // or past the list) shows the group's hint.
    const QStringList& itemHints() const { return itemHints_; }
    void setItemHints(const QStringList& hints);

private:
    QStringList items_;
    QStringList itemHints_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

// A label whose caption the form sets (a line's computed description).
// Documents and exports pass it over.
class LabelControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Label;
    explicit LabelControl(const QString& name, QObject* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);

private:
    QString text_;
};

// A button of a form page: its caption, and a click runs its handler.
class ButtonControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Button;
    explicit ButtonControl(const QString& name, QObject* parent = nullptr);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    void click();
    // A key that clicks the button while it is shown ("F4"); empty: none.
    const QString& shortcut() const { return shortcut_; }
    void setShortcut(const QString& keys) { shortcut_ = keys; }

private:
    QString caption_;
    QString shortcut_;
};

// A memo of lines. Its handler runs when the text changes.
class MemoControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Memo;
    explicit MemoControl(const QString& name, QObject* parent = nullptr);

    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines);
    // The lines joined by line feeds.
    QString text() const { return lines_.join(u'\n'); }
    // Splits at CR LF, CR or LF; a final line break adds no empty line.
    void setText(const QString& text);
    static QStringList splitText(const QString& text);

    // The most characters the memo's export may carry, each line counted
    // with the CR LF written after it; 0 for no limit. Binds typing only:
    // lines set by code are kept whole.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length);
    // The length of the lines as the export writes them: each line and CR LF.
    static qsizetype exportLength(const QStringList& lines);
    // Whether the user may type the text: within the limit, or no longer
    // than the memo already is (a longer note a document brought may shrink).
    bool acceptsTyped(const QString& text) const;

private:
    QStringList lines_;
    int maxLength_ = 0;
};

// A page control: page captions and the active page. Changing the page by
// code runs nothing; the user's choice runs the handler.
class PageControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::PageControl;
    explicit PageControl(const QString& name, QObject* parent = nullptr);

    const QStringList& pages() const { return pages_; }
    void setPages(const QStringList& captions);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int activePage() const { return activePage_; }
    void setActivePage(int index);
    void userSelectPage(int index);

private:
    bool assign(int index);
    QStringList pages_;
    int activePage_ = -1;
};

// A string grid. Cells set by code run nothing; a cell the user edits runs
// the cell handler with its column and row.
class GridControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Grid;
    using CellHandler = std::function<void(int col, int row)>;

    explicit GridControl(const QString& name, QObject* parent = nullptr);

    Grid& grid() { return *grid_; }
    const Grid& grid() const { return *grid_; }

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // The user typed `text` into a cell; throws veltrano::Error, the cell
    // unchanged, when a number cell gets a text that is no number.
    void editCell(int col, int row, const QString& text);
    void setOnCellEdit(CellHandler handler) { onCellEdit_ = std::move(handler); }
    // The Delete key on a cell that is not being edited: the form's handler
    // with the current cell; without one the key does nothing.
    void setOnKeyDelete(CellHandler handler) { onKeyDelete_ = std::move(handler); }
    bool handlesKeyDelete() const { return bool(onKeyDelete_); }
    void keyDelete(int col, int row);
    // Enter on the last editable cell: the form's handler (a list that grows
    // by Enter appends a row and makes its first cell current); without one
    // the last cell stays current.
    void setOnEnterPastEnd(Handler handler) { onEnterPastEnd_ = std::move(handler); }
    bool handlesEnterPastEnd() const { return bool(onEnterPastEnd_); }
    void enterPastEnd() {
        if (onEnterPastEnd_) onEnterPastEnd_();
    }

    // A number the form keeps with the grid (some documents save it).
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The empty list: the fixed rows and one empty row below them.
    void clearRows();

    // How the view aligns a cell (column, row); none: the view's own.
    using CellAlignment = std::function<Qt::Alignment(int col, int row)>;
    const CellAlignment& cellAlignment() const { return cellAlignment_; }
    void setCellAlignment(CellAlignment alignment) { cellAlignment_ = std::move(alignment); }
    // What the view shows of a cell while it is not edited; unset: its text.
    using CellText = std::function<QString(int col, int row, const QString& text)>;
    void setDisplayText(CellText f) { displayText_ = std::move(f); }
    QString displayText(int col, int row) const;
    // Which cells the user may edit; unset: those right of the fixed columns.
    void setCanEdit(std::function<bool(int col, int row)> f) { canEdit_ = std::move(f); }
    bool canEdit(int col, int row) const;
    // What the user may type into a column's cell; a refused text never
    // reaches the cell. Unset: anything.
    void setTypingRule(std::function<bool(int col, const QString& text)> f) {
        typingRule_ = std::move(f);
    }
    bool acceptsTyped(int col, const QString& text) const;
    // The decimals of a cell that takes a number, -1 for one that does not:
    // what the user types there is read in either style and kept in the
    // Croatian style ("320.50" gives "320,50"), and a text that is no number
    // is refused with a message. Unset: no cell takes a number.
    void setNumberCells(std::function<int(int col, int row)> decimals) {
        numberCells_ = std::move(decimals);
    }
    int numberDecimals(int col, int row) const {
        return numberCells_ ? numberCells_(col, row) : -1;
    }
    // The view's column headers of a grid without a fixed row; empty: none.
    const QStringList& columnTitles() const { return columnTitles_; }
    void setColumnTitles(const QStringList& titles) { columnTitles_ = titles; }

    // The sheet layer over this grid, when the form keeps one: the view
    // then shows the grid through it (its editors, display formats, hints
    // and rows fitted to their texts), and the control's display text,
    // editable cells and edits follow its rules in place of the functions
    // above. The form owns the sheet.
    void setSheet(SheetGrid* sheet);
    SheetGrid* sheet() const { return sheet_; }

private:
    Grid* grid_;
    QPointer<SheetGrid> sheet_;
    CellHandler onCellEdit_;
    CellHandler onKeyDelete_;
    Handler onEnterPastEnd_;
    CellAlignment cellAlignment_;
    int tag_ = 0;
    CellText displayText_;
    std::function<bool(int, int)> canEdit_;
    std::function<bool(int, const QString&)> typingRule_;
    std::function<int(int, int)> numberCells_;
    QStringList columnTitles_;
};

// A spin edit of whole numbers between a minimum and a maximum. Its handler
// runs when the value changes, by code too, as the original's change event.
class SpinEditControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::SpinEdit;
    explicit SpinEditControl(const QString& name, QObject* parent = nullptr);

    int value() const { return value_; }
    // A value outside the range is brought to its nearer end.
    void setValue(int value);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // The value follows into a new range without running the handler.
    void setRange(int minimum, int maximum);

private:
    int value_ = 0;
    int minimum_ = 0;
    int maximum_ = 100;
};

// A check list: items with a tick each, in columns; single items may be
// disabled. Its handler runs when a tick changes, by code too.
class CheckListControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::CheckList;
    explicit CheckListControl(const QString& name, QObject* parent = nullptr);

    const QStringList& items() const { return items_; }
    // New items start unticked and enabled.
    void setItems(const QStringList& items);
    int count() const { return static_cast<int>(items_.size()); }
    // Indexes outside the list read as unticked and disabled and change nothing.
    bool checked(int index) const;
    void setChecked(int index, bool on);
    bool itemEnabled(int index) const;
    void setItemEnabled(int index, bool on);
    int columns() const { return columns_; }
    void setColumns(int columns);

private:
    QStringList items_;
    std::vector<bool> checked_;
    std::vector<bool> enabled_;
    int columns_ = 1;
};

// A panel that groups other controls under its caption: its visibility and
// enabled state are the form's to set, its contents are laid out by the view.
class PanelControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Panel;
    explicit PanelControl(const QString& name, QObject* parent = nullptr);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

private:
    QString caption_;
};

// One node of a tree: its caption, the value the form keeps with it (a page
// letter), the hint shown while the mouse is over it, and its level (0 for a
// root; a node of level n + 1 is a child of the nearest node of level n above).
// Its kind: a plain node, a heading drawn bold, or a node with a tick of its
// own (a radio item excludes the radio items among its siblings; a check item
// stands alone), shown whether or not the tree has check boxes.
enum class TreeNodeKind { Plain, Heading, Radio, Check };
struct TreeNode {
    QString text;
    QString data = {};
    QString hint = {};
    int level = 0;
    TreeNodeKind kind = TreeNodeKind::Plain;
    bool operator==(const TreeNode&) const = default;
};

// A tree of nodes in display order, parents before their children, with one
// selected node (-1 none). Its handler runs whenever the selection changes,
// by code too, as the original tree's change event does; selecting the
// selected node again runs nothing. A tree with check boxes shows one beside
// every node; ticking one runs no handler (the form reads the ticks when it
// needs them).
class TreeControl : public Control {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Tree;
    explicit TreeControl(const QString& name, QObject* parent = nullptr);

    const std::vector<TreeNode>& nodes() const { return nodes_; }
    // New nodes leave nothing selected and run nothing.
    void setNodes(std::vector<TreeNode> nodes);
    int count() const { return static_cast<int>(nodes_.size()); }
    // The node's parent, or -1 for a root or an index outside the tree.
    int parentOf(int index) const;
    int selected() const { return selected_; }
    // An index outside the tree changes nothing.
    void setSelected(int index);
    // The selected node; nullptr when none is.
    const TreeNode* selectedNode() const;
    // A click on a node, also on the selected one: the click handler runs
    // after the selection (the node "Obrasci" opens a list on its click).
    void setOnClick(std::function<void(int)> handler) { onClick_ = std::move(handler); }
    void userClick(int index);

    // Check boxes beside the nodes; new nodes start unticked. Indexes
    // outside the tree read as unticked and change nothing.
    bool checkBoxes() const { return checkBoxes_; }
    void setCheckBoxes(bool on);
    bool checked(int index) const;
    // Ticking a radio item unticks the other radio items of its parent.
    void setChecked(int index, bool on);
    // Whether the node shows a tick: every node of a tree with check boxes,
    // and radio and check items in any tree.
    bool checkable(int index) const;
    // The user ticked or unticked a node: the tick changes, then the toggle
    // handler runs with the node (the form's reaction to a tick).
    void setOnToggle(std::function<void(int)> handler) { onToggle_ = std::move(handler); }
    void userToggle(int index, bool on);
    // The nodes below `index` (its whole subtree) removed; new ones inserted
    // after it as its children with their levels taken relative to it.
    void replaceChildren(int index, std::vector<TreeNode> children);
    // The first node with this data, -1 when none has it.
    int findData(const QString& data) const;

private:
    std::vector<TreeNode> nodes_;
    std::vector<bool> checked_;
    bool checkBoxes_ = false;
    int selected_ = -1;
    std::function<void(int)> onClick_;
    std::function<void(int)> onToggle_;
};

namespace detail {
template <class T, class Base>
using LikeBase = std::conditional_t<std::is_const_v<Base>, const T, T>;
}

// Calls `fn` with the control as the class of its kind, for the walks that
// branch on the kind of each control.
template <class Base, class Fn>
decltype(auto) visitControl(Base& c, Fn&& fn) {
    using detail::LikeBase;
    switch (c.kind()) {
        case ControlKind::Edit:
            return fn(static_cast<LikeBase<EditControl, Base>&>(c));
        case ControlKind::Amount:
            return fn(static_cast<LikeBase<AmountControl, Base>&>(c));
        case ControlKind::Date:
            return fn(static_cast<LikeBase<DateControl, Base>&>(c));
        case ControlKind::Combo:
            return fn(static_cast<LikeBase<ComboControl, Base>&>(c));
        case ControlKind::CheckBox:
            return fn(static_cast<LikeBase<CheckBoxControl, Base>&>(c));
        case ControlKind::RadioGroup:
            return fn(static_cast<LikeBase<RadioGroupControl, Base>&>(c));
        case ControlKind::Memo:
            return fn(static_cast<LikeBase<MemoControl, Base>&>(c));
        case ControlKind::PageControl:
            return fn(static_cast<LikeBase<PageControl, Base>&>(c));
        case ControlKind::Label:
            return fn(static_cast<LikeBase<LabelControl, Base>&>(c));
        case ControlKind::Button:
            return fn(static_cast<LikeBase<ButtonControl, Base>&>(c));
        case ControlKind::SpinEdit:
            return fn(static_cast<LikeBase<SpinEditControl, Base>&>(c));
        case ControlKind::CheckList:
            return fn(static_cast<LikeBase<CheckListControl, Base>&>(c));
        case ControlKind::Panel:
            return fn(static_cast<LikeBase<PanelControl, Base>&>(c));
        case ControlKind::Tree:
            return fn(static_cast<LikeBase<TreeControl, Base>&>(c));
        case ControlKind::Grid:
            break;
    }
    return fn(static_cast<LikeBase<GridControl, Base>&>(c));
}

}  // namespace veltrano
