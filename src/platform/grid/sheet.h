#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/grid/grid.h"

namespace veltrano {

// How a cell is edited: not at all, as free text, as a number with the
// grid's float editor, as digits only, as a date, by a drop-down list that
// also takes typed text, by a list that takes only its items, as free
// text written in capitals, or as a time of day "H:mm".
enum class CellEditor { None, Plain, Float, Digits, Date, DropDown, List, Capitals, Time };
enum class CellAlign { Default, Left, Center, Right };

// A colour as red, green and blue; the engine keeps no GUI types.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Columns col1..col2 of rows row1..row2, both inclusive.
struct CellRange {
    int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    bool contains(int col, int row) const {
        return col >= col1 && col <= col2 && row >= row1 && row <= row2;
    }
    static CellRange cell(int col, int row) { return {col, row, col, row}; }
    static CellRange rows(int row1, int row2, int col1 = 0, int col2 = 1 << 20) {
        return {col1, row1, col2, row2};
    }
};

// One rule over a range of cells. It sets what it names; a later rule
// overrides an earlier one for what both name.
struct CellRule {
    CellRange range;
    std::optional<bool> canEdit = {};
    std::optional<bool> canSelect = {};
    std::optional<CellEditor> editor = {};
    std::optional<int> maxLength = {};
    std::optional<QStringList> items = {};  // the drop-down list
    std::optional<int> dropDownRows = {};   // lines the open list shows
    std::optional<Rgb> background = {};
    std::optional<Rgb> foreground = {};
    std::optional<bool> bold = {};
    std::optional<int> fontSize = {};
    std::optional<CellAlign> align = {};
    std::optional<QString> hint = {};
    // Amounts shown in a value format such as "%.2n"; an empty text, "-"
    // and "." are shown as they are.
    std::optional<QString> displayFormat = {};
    // The display format applies to an empty text and "-" too (a share
    // shown "0" where nothing was typed).
    std::optional<bool> formatEmpty = {};
    // The text is shown in capitals; the cell keeps it as typed.
    std::optional<bool> showCapitals = {};
    // The text is a caption with "<SUP>...</SUP>" parts, shown raised.
    std::optional<bool> superscript = {};
    // What the editor takes, in the notation of InputMask ("00000000000").
    std::optional<QString> inputMask = {};
    // A cell without a hint of its own shows its whole text as its hint, for
    // the cells too narrow for it.
    std::optional<bool> textHint = {};
};

// What the rules say of one cell.
struct CellFormat {
    bool canEdit = false;
    bool canSelect = true;
    CellEditor editor = CellEditor::Plain;
    int maxLength = 0;  // 0: no limit
    QStringList items;
    int dropDownRows = 0;  // 0: the list's own
    std::optional<Rgb> background;
    std::optional<Rgb> foreground;
    bool bold = false;
    int fontSize = 0;  // 0: the grid's own
    CellAlign align = CellAlign::Default;
    QString hint;
    QString displayFormat;
    bool formatEmpty = false;
    bool showCapitals = false;
    bool superscript = false;
    QString inputMask;
    bool textHint = false;
};

// A merged block: its top-left cell and how many columns and rows it covers.
struct CellSpan {
    int col = 0, row = 0, cols = 1, rows = 1;
    bool operator==(const CellSpan&) const = default;
};

// The sheet layer over a Grid, shared by every grid form: merged cells, a
// rule table over cell ranges, and the hooks a form runs on the user's
// actions. A cell the user edits runs the validation; a cell set by code
// through the grid runs nothing.
class SheetGrid : public QObject {
    Q_OBJECT
public:
    // After a user's edit changed a cell: the hook may change the value
    // (written back into the cell) and returns whether the edit stands; a
    // refused edit puts the old text back. A hook that throws veltrano::Error
    // passes it on through editCell; the typed text stays, unless the sheet
    // restores the old text on an error.
    using Validate = std::function<bool(int col, int row, QString& value)>;
    using ComboChange = std::function<void(int col, int row, int index)>;
    using CellAction = std::function<void(int col, int row)>;
    // Formats that follow the cells' texts (a check shown by colour, rules
    // by a row's numbering): applied after the rules whenever a cell's
    // format is asked for, so whenever it is drawn.
    using FormatHook = std::function<void(int col, int row, CellFormat& format)>;
    // Fills a list's items just before its editor opens (a table that may
    // have changed since the rules were set); it gets the items the rules
    // and a prepared list gave.
    using ListFill = std::function<void(int col, int row, QStringList& items)>;

    // `name` names the sheet in messages ("RDG").
    SheetGrid(Grid& grid, const QString& name, QObject* parent = nullptr);

    Grid& grid() { return *grid_; }
    const Grid& grid() const { return *grid_; }
    const QString& name() const { return name_; }

    // Merged cells. A new span replaces one that starts at the same cell.
    void setSpan(int col, int row, int cols, int rows = 1);
    void clearSpans();
    const std::vector<CellSpan>& spans() const { return spans_; }
    // The span that covers the cell, or a span of one cell.
    CellSpan spanAt(int col, int row) const;

    void setRules(std::vector<CellRule> rules);
    void addRule(CellRule rule);
    CellFormat format(int col, int row) const;
    // The text as drawn: the cell's text through the display format, with
    // raised parts of a caption and its CR LF (or LF CR) breaks as line feeds.
    QString displayText(int col, int row) const;
    // The text as reports print it: a number cell's number in the display
    // style with the cell's decimals (IznosZaIspis), any other cell's text.
    QString printText(int col, int row) const;
    // The cell's hint as shown: its own, else its whole shown text where the
    // rules say so; empty for none.
    QString hintText(int col, int row) const;

    // Pick lists filled before they open. The hook runs each time a list of
    // the sheet opens.
    void setOnListFill(ListFill hook) { onListFill_ = std::move(hook); }
    // A list prepared for the cell's editor (the branches of the office just
    // chosen): the next opening takes it in place of the rule's items, and
    // it is gone after that.
    void prepareList(int col, int row, QStringList items);
    bool hasPreparedList(int col, int row) const;
    // The items the cell's list opens with now: the rule's, or a prepared
    // list (which this takes), then the fill hook.
    QStringList takeListItems(int col, int row);

    void setOnValidate(Validate hook) { onValidate_ = std::move(hook); }
    // Whether a validation that throws puts the old text back (a form whose
    // bad cell should change nothing); off by default.
    void setRestoresOnError(bool on) { restoresOnError_ = on; }
    void setOnComboChange(ComboChange hook) { onComboChange_ = std::move(hook); }
    void setOnDoubleClick(CellAction hook) { onDoubleClick_ = std::move(hook); }
    void setOnFormat(FormatHook hook);
    bool hasFormatHook() const { return bool(onFormat_); }

    // The user typed `text` into a cell: ignored where the rules allow no
    // edit or on a fixed cell; runs the validation when the text changed.
    // True when the cell holds a new text afterwards. The cell's editor
    // shapes the text first (capitals, a mask's fixed characters); a number
    // cell keeps what the user typed in either style in the Croatian style
    // ("320.50" gives "320,50"); a time cell keeps a time as "H:mm" ("08:30"
    // and "8.30" give "8:30", "8" gives "8:00"). A text the editor refuses, a
    // mask not filled, or a text that is no number or no time throws
    // veltrano::Error and the cell keeps its text.
    bool editCell(int col, int row, const QString& text);
    // Runs the validation on a cell as after a user's edit, whether or not
    // its text changed (a key that set the cell); true when the cell stands.
    bool validateCell(int col, int row);
    // The user picked item `index` of a cell's drop-down list.
    void comboChanged(int col, int row, int index);
    void doubleClicked(int col, int row);

    // The amount of a cell by the grid's float conversion; a cell that holds
    // no number throws veltrano::Error naming the sheet, row and column.
    double floatAt(int col, int row) const;

    // The font size and height the rows fit to by default: word-wrapped
    // texts plus 4 pixels, at least 21.
    static constexpr int kDefaultRowHeight = 21;
    static constexpr int kRowPadding = 4;

    // Texts changed that may need other row heights: views fit the rows
    // again (a code's meaning written beside it).
    void fitRowHeights() { Q_EMIT rowHeightsToFit(); }

Q_SIGNALS:
    // Spans or rules changed: views lay the grid out again.
    void layoutChanged();
    void rowHeightsToFit();

private:
    Grid* grid_;
    QString name_;
    std::vector<CellSpan> spans_;
    std::vector<CellRule> rules_;
    Validate onValidate_;
    ComboChange onComboChange_;
    CellAction onDoubleClick_;
    FormatHook onFormat_;
    bool restoresOnError_ = false;
    ListFill onListFill_;
    struct PreparedList {
        int col, row;
        QStringList items;
    };
    std::vector<PreparedList> prepared_;
};

// A caption's "<SUP>...</SUP>" parts as raised characters ("m<SUP>2</SUP>"
// gives "m²"); characters without a raised form stay as they are.
QString superscriptCaption(const QString& text);

// The sum of one column over rows first to last inclusive, by the grid's
// float conversion. Every cell is read before anything is added: a cell that
// is not a number throws veltrano::Error naming the sheet, row and column.
long double sumColumn(const SheetGrid& sheet, int first, int last, int col);

}  // namespace veltrano
