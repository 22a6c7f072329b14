/*
 * Checks SheetGrid, which works over a plain Grid and decides for each cell what may be typed and
 * how its text is shown, printed and explained. Rules over cell ranges are merged in order into
 * one CellFormat. A user's edit goes through editCell, which shapes and checks the text by that
 * format and then calls the validation hook, while Grid::setCell bypasses both. What an editor
 * accepts during typing is tested without a sheet, through shapeTyped and InputMask. Cells are
 * given as column, then row, but CellRange::rows takes its rows first.
 */
#include "platform/grid/sheet.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/base/error.h"
#include "platform/grid/cell_typing.h"
#include "platform/grid/sheet_keys.h"

using namespace veltrano;

namespace {
// A sheet of 4 columns and 6 rows, one fixed row and column; columns 2 and 3
// of rows 1 to 5 are amounts that may be edited.
struct Fixture {
    Grid grid{4, 6};
    // Works on the grid above rather than on one of its own, so the tests write through the grid
    // and see the effect here. The grid must be declared first, because members are built in that
    // order.
    SheetGrid sheet{grid, QStringLiteral("RDG")};
    Fixture() {
        grid.setFloatFormat(QStringLiteral("%.2n"));
        // The order matters: the row 5 rule spans all columns and overlaps the amounts, and only
        // because it comes later does it lock the sum cells.
        sheet.setRules({
            {.range = CellRange::rows(1, 5, 2, 3),
             .canEdit = true,
             .editor = CellEditor::Float,
             .displayFormat = QStringLiteral("%.2n")},
            // Row 5 is a sum: only code writes it.
            {.range = CellRange::rows(5, 5), .canEdit = false, .bold = true},
        });
    }
};
}  // namespace

TEST(SheetGrid, LaterRulesOverrideEarlierOnesForWhatTheyName) {
    Fixture f;
    // Names neither canEdit nor a display format, so for those the cell falls back on the amounts
    // rule of the fixture, which covers it as well.
    f.sheet.addRule({.range = CellRange::cell(3, 2),
                     .editor = CellEditor::Digits,
                     .maxLength = 4,
                     .background = Rgb{236, 233, 216},
                     .align = CellAlign::Right,
                     .hint = QStringLiteral("Samo znamenke")});
    const CellFormat amount = f.sheet.format(2, 2);
    EXPECT_TRUE(amount.canEdit);
    EXPECT_EQ(amount.editor, CellEditor::Float);
    EXPECT_FALSE(amount.background);

    const CellFormat digits = f.sheet.format(3, 2);
    EXPECT_TRUE(digits.canEdit) << "the later rule leaves what it does not name";
    EXPECT_EQ(digits.editor, CellEditor::Digits);
    EXPECT_EQ(digits.maxLength, 4);
    EXPECT_EQ(digits.background, (Rgb{236, 233, 216}));
    EXPECT_EQ(digits.align, CellAlign::Right);
    EXPECT_EQ(digits.hint, QStringLiteral("Samo znamenke"));

    const CellFormat sum = f.sheet.format(2, 5);
    EXPECT_FALSE(sum.canEdit);
    // The sum rule never names an editor, and the amounts rule says Float here. Once canEdit ends
    // up false, the inherited editor is dropped from the result.
    EXPECT_EQ(sum.editor, CellEditor::None) << "a cell that takes no edit has no editor";
    EXPECT_TRUE(sum.bold);
    EXPECT_FALSE(f.sheet.format(2, 0).canEdit) << "fixed rows are never edited";
    EXPECT_FALSE(f.sheet.format(0, 2).canEdit) << "fixed columns are never edited";
}

TEST(SheetGrid, TheFormatHookFollowsTheCellsAsTheyAreNow) {
    Fixture f;
    // Row 5 red while it differs from row 4, as a check drawn by colour.
    f.sheet.setOnFormat([&f](int col, int row, CellFormat& format) {
        if (row == 5 && col >= 2 && f.grid.cell(col, 4) != f.grid.cell(col, 5))
            format.background = Rgb{255, 0, 0};
    });
    EXPECT_FALSE(f.sheet.format(2, 5).background);
    // Row 4 now holds "1" and row 5 nothing, so column 2 turns red while column 3, empty in both
    // rows, does not.
    f.grid.setCell(2, 4, QStringLiteral("1"));
    EXPECT_EQ(f.sheet.format(2, 5).background, (Rgb{255, 0, 0}));
    EXPECT_FALSE(f.sheet.format(3, 5).background);
    EXPECT_TRUE(f.sheet.format(2, 5).bold) << "the rules still apply";
    f.grid.setCell(2, 5, QStringLiteral("1"));
    EXPECT_FALSE(f.sheet.format(2, 5).background);
}

TEST(SheetGrid, SpansCoverTheirCellsAndReplaceOneAtTheSameStart) {
    Fixture f;
    f.sheet.setSpan(0, 0, 2);
    // Three columns from column 1 and two rows from row 3, so the cell at column 3, row 4 is its
    // far corner and still answers with the whole block.
    f.sheet.setSpan(1, 3, 3, 2);
    EXPECT_EQ(f.sheet.spanAt(1, 0), (CellSpan{0, 0, 2, 1}));
    EXPECT_EQ(f.sheet.spanAt(3, 4), (CellSpan{1, 3, 3, 2}));
    // A cell outside the merges answers with a span of itself, one column by one row, so callers
    // need no special case.
    EXPECT_EQ(f.sheet.spanAt(2, 0), (CellSpan{2, 0, 1, 1}));
    // The start is the key of a span: this widens the one at column 0, row 0 from two columns to
    // four, and the number of spans stays 2.
    f.sheet.setSpan(0, 0, 4);
    EXPECT_EQ(f.sheet.spans().size(), 2u);
    EXPECT_EQ(f.sheet.spanAt(3, 0), (CellSpan{0, 0, 4, 1}));
    f.sheet.setSpan(0, 0, 1);
    EXPECT_EQ(f.sheet.spans().size(), 1u) << "a span of one cell removes the merge";
}

TEST(SheetGrid, ValidationRunsAfterTheUsersEditOnlyAndMayChangeTheValue) {
    Fixture f;
    std::vector<std::pair<int, int>> validated;
    // The hook takes the value by reference and may rewrite it; what it leaves there is what the
    // cell keeps. Returning false refuses the edit.
    f.sheet.setOnValidate([&](int col, int row, QString& value) {
        validated.emplace_back(col, row);
        if (value == u"999") return false;
        // Writes back what the sum routine would read.
        value = value.trimmed();
        // The typed text already stands in the cell while the hook runs, so floatAt reads the new
        // amount: 5 + 10,50 gives 15,50. The sum is written through the grid, which the lock on
        // row 5 does not stop.
        f.grid.setFloats(col, 5, f.sheet.floatAt(col, 1) + f.sheet.floatAt(col, 2));
        return true;
    });

    f.grid.setCell(2, 1, QStringLiteral("5"));
    EXPECT_TRUE(validated.empty()) << "a cell set by code runs no validation";

    EXPECT_TRUE(f.sheet.editCell(2, 2, QStringLiteral(" 10,50 ")));
    EXPECT_EQ(f.grid.cell(2, 2), QStringLiteral("10,50")) << "the hook's value is kept";
    EXPECT_EQ(f.grid.cell(2, 5), QStringLiteral("15,50"));
    ASSERT_EQ(validated.size(), 1u);
    EXPECT_EQ(validated[0], std::make_pair(2, 2));

    // None of these three reaches the hook, so the count stays at 1: the first changes nothing,
    // the other two aim at cells that take no edit.
    EXPECT_FALSE(f.sheet.editCell(2, 2, QStringLiteral("10,50"))) << "same text: nothing runs";
    EXPECT_FALSE(f.sheet.editCell(2, 5, QStringLiteral("1"))) << "a sum cell takes no edit";
    EXPECT_FALSE(f.sheet.editCell(2, 0, QStringLiteral("1")));
    EXPECT_EQ(validated.size(), 1u);

    // This one does reach the hook, which notes the call before it returns false. That makes the
    // count 2, and the "x" after it must not add a third.
    EXPECT_FALSE(f.sheet.editCell(2, 2, QStringLiteral("999")));
    EXPECT_EQ(f.grid.cell(2, 2), QStringLiteral("10,50")) << "a refused edit keeps the old text";
    EXPECT_THROW(f.sheet.editCell(2, 2, QStringLiteral("x")), Error) << "no number: refused";
    EXPECT_EQ(f.grid.cell(2, 2), QStringLiteral("10,50"));
    EXPECT_EQ(validated.size(), 2u) << "a text that is no number reaches no hook";
}

TEST(SheetGrid, AHookThatThrowsPassesItsErrorOnAndTheSheetMayRestoreTheOldText) {
    Fixture f;
    f.grid.setCell(2, 2, QStringLiteral("7"));
    // "999" is a valid amount, so it passes the number check and the error really comes from the
    // hook.
    f.sheet.setOnValidate([](int, int, QString& value) -> bool {
        if (value == u"999") throw Error(QStringLiteral("\"999\" je previše."));
        return true;
    });
    EXPECT_THROW(f.sheet.editCell(2, 2, QStringLiteral("999")), Error);
    // A throw differs from returning false here: false brings the old text back, while an error
    // leaves the typed text unless the sheet is told to restore.
    EXPECT_EQ(f.grid.cell(2, 2), QStringLiteral("999")) << "by default the typed text stays";

    // The cell still holds "999", and an edit to the same text runs nothing, so a different text
    // has to be set before the second attempt.
    f.grid.setCell(2, 2, QStringLiteral("7"));
    f.sheet.setRestoresOnError(true);
    try {
        f.sheet.editCell(2, 2, QStringLiteral("999"));
        // ADD_FAILURE does not leave the test, so the cell is still checked below if no error
        // comes.
        ADD_FAILURE() << "the hook's error reaches the caller";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("\"999\" je previše."));
    }
    EXPECT_EQ(f.grid.cell(2, 2), QStringLiteral("7")) << "the cell keeps its old text";
}

TEST(SheetGrid, ComboAndDoubleClickHooksGetTheirCell) {
    Fixture f;
    int combo[3] = {-1, -1, -1};
    int dbl[2] = {-1, -1};
    f.sheet.setOnComboChange([&](int c, int r, int i) {
        combo[0] = c;
        combo[1] = r;
        combo[2] = i;
    });
    f.sheet.setOnDoubleClick([&](int c, int r) {
        dbl[0] = c;
        dbl[1] = r;
    });
    // Column, row and index all differ, so arguments passed on in the wrong order would show.
    f.sheet.comboChanged(3, 4, 2);
    f.sheet.doubleClicked(1, 2);
    EXPECT_EQ(combo[0], 3);
    EXPECT_EQ(combo[1], 4);
    EXPECT_EQ(combo[2], 2);
    EXPECT_EQ(dbl[0], 1);
    EXPECT_EQ(dbl[1], 2);
}

TEST(SheetGrid, DisplayTextFormatsAmountsAndRaisesCaptions) {
    Fixture f;
    f.sheet.addRule({.range = CellRange::cell(1, 1), .superscript = true});
    // Only what reads as a number is formatted: an empty cell and a lone dash are shown as they
    // are. The dot in "1.000" separates thousands, so the text means one thousand and is shown as
    // 1.000,00.
    const struct {
        const char* text;
        const char* shown;
    } amounts[] = {
        {"1234,5", "1.234,50"}, {"", ""}, {"-", "-"}, {"-0,5", "-0,50"}, {"1.000", "1.000,00"},
    };
    for (const auto& c : amounts) {
        f.grid.setCell(2, 3, QString::fromUtf8(c.text));
        EXPECT_EQ(f.sheet.displayText(2, 3), QString::fromUtf8(c.shown)) << c.text;
    }
    // The tags are recognised in capitals and small letters, and the minus is raised along with
    // the digit. Only the shown text changes; the cell keeps its tags.
    f.grid.setCell(1, 1, QStringLiteral("Površina m<SUP>2</SUP> (x<sup>-1</sup>)"));
    EXPECT_EQ(f.sheet.displayText(1, 1), QStringLiteral("Površina m² (x⁻¹)"));
    EXPECT_EQ(f.grid.cell(1, 1), QStringLiteral("Površina m<SUP>2</SUP> (x<sup>-1</sup>)"));
}

TEST(SheetGrid, ACellMayFormatNothingTypedAndShowItsTextInCapitals) {
    Fixture f;
    // With formatEmpty, nothing typed and a lone dash both show as a bare 0, even though the
    // cell's format has two decimals. Its neighbour in row 2 has the same format without this rule
    // and keeps showing the text itself.
    f.sheet.addRule({.range = CellRange::cell(2, 1), .formatEmpty = true});
    f.sheet.addRule({.range = CellRange::cell(1, 2), .showCapitals = true});
    for (const char* t : {"", "-"}) {
        f.grid.setCell(2, 1, QString::fromUtf8(t));
        EXPECT_EQ(f.sheet.displayText(2, 1), QStringLiteral("0")) << t;
        f.grid.setCell(2, 2, QString::fromUtf8(t));
        EXPECT_EQ(f.sheet.displayText(2, 2), QString::fromUtf8(t)) << t;
    }
    f.grid.setCell(1, 2, QStringLiteral("Češka"));
    EXPECT_EQ(f.sheet.displayText(1, 2), QStringLiteral("ČEŠKA"));
    EXPECT_EQ(f.grid.cell(1, 2), QStringLiteral("Češka"));
}

TEST(SheetGrid, ADeleteRuleMayKeepLabelsAndLeaveTheValidationOut) {
    Fixture f;
    int validated = 0;
    // Counts and accepts in one expression: the value after the increment is above 0, so the hook
    // never refuses.
    f.sheet.setOnValidate([&](int, int, QString&) { return ++validated > 0; });
    // The rule covers columns 1 to 3 of rows 1 to 5 and replaces a deleted text with an empty one,
    // except where the cell holds one of the texts in keeps.
    const std::vector<DeleteRule> rules = {{.range = CellRange::rows(1, 5, 1, 3),
                                            .text = QString(),
                                            .validate = false,
                                            .keeps = {QStringLiteral("Ukupno")}}};
    f.grid.setCell(2, 1, QStringLiteral("5,00"));
    f.grid.setCell(1, 4, QStringLiteral("Ukupno"));
    EXPECT_TRUE(deleteKey(f.sheet, rules, 2, 1));
    // The answer is true here as well, although the label stays.
    EXPECT_TRUE(deleteKey(f.sheet, rules, 1, 4));
    EXPECT_EQ(f.grid.cell(2, 1), QString());
    EXPECT_EQ(f.grid.cell(1, 4), QStringLiteral("Ukupno"));
    EXPECT_EQ(validated, 0);
}

TEST(SheetGrid, ACaptionBreaksItsLineOnceAtCrLfLfCrOrALoneCr) {
    Fixture f;
    // A pair of CR and LF counts as one break in either order. In "a\n\rb\n\rc" a break for each
    // character would put empty lines between the letters.
    const struct {
        const char* text;
        const char* shown;
    } captions[] = {
        {"DOHODAK\r\n(> 0)", "DOHODAK\n(> 0)"},
        {"DOHODAK\n\r(> 0)", "DOHODAK\n(> 0)"},
        {"DOHODAK\r(> 0)", "DOHODAK\n(> 0)"},
        {"a\n\rb\n\rc", "a\nb\nc"},
    };
    for (const auto& c : captions) {
        f.grid.setCell(1, 0, QString::fromUtf8(c.text));
        EXPECT_EQ(f.sheet.displayText(1, 0), QString::fromUtf8(c.shown)) << c.text;
    }
}

TEST(SheetGrid, FloatReadingNamesTheSheetRowAndColumnOfABadCell) {
    Fixture f;
    // Text around a single number is dropped, so "12,00 EUR" reads as 12, but "1,2,3" does not
    // read as one number and is refused. An empty cell counts as 0.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.234.567,89", true, 1234567.89},  // thousands
        {"(1.000,00)", true, -1000},         // parentheses: negative
        {"", true, 0},                       // empty
        {"12,00 EUR", true, 12},             // surrounding text dropped
        {"dvanaest", false, 0},              // garbage
        {"1,2,3", false, 0},
    };
    for (const auto& c : cases) {
        f.grid.setCell(3, 4, QString::fromUtf8(c.text));
        if (c.ok) {
            EXPECT_DOUBLE_EQ(f.sheet.floatAt(3, 4), c.value) << c.text;
            continue;
        }
        try {
            f.sheet.floatAt(3, 4);
            ADD_FAILURE() << c.text;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(u"Cell does not contain a float value"));
            // The message gives the sheet's name, then row before column, with the grid's own
            // indexes: row 4 and column 3 appear as they are, not counted up by one.
            EXPECT_TRUE(e.message().contains(
                QStringLiteral("\"RDG\", redak 4, stupac 3: \"%1\"").arg(c.text)))
                << e.message().toStdString();
        }
    }
}

TEST(SheetGrid, ColumnSumReadsEveryCellBeforeAdding) {
    Fixture f;
    f.grid.setCell(2, 1, QStringLiteral("1,00"));
    f.grid.setCell(2, 2, QStringLiteral("2,50"));
    f.grid.setCell(2, 4, QStringLiteral("(0,50)"));
    // The arguments are first row, last row and column. Row 3 is empty and counts as 0, so the sum
    // is 1 + 2,5 + 0 - 0,5 = 3, which binary numbers hold exactly and EXPECT_EQ may compare.
    EXPECT_EQ(sumColumn(f.sheet, 1, 4, 2), 3.0L);
    // A bad cell between good ones makes the whole sum throw; no partial sum comes back.
    f.grid.setCell(2, 3, QStringLiteral("?"));
    EXPECT_THROW(sumColumn(f.sheet, 1, 4, 2), Error);
}

// One case per kind of rule over a small grid of the kind the forms' sheets
// and pickers use: a locked cell, the editors, a cut length, the shown text
// and look, a merged block, and a cell set by code.
TEST(SheetGrid, EachKindOfRuleActsOnItsCells) {
    struct TestGrid {
        Grid grid{5, 4};
        SheetGrid sheet{grid, QStringLiteral("Test")};
        int validations = 0;
        TestGrid() {
            // The first rule opens the block and the later ones change single cells in it. Cells
            // named by no later rule, such as column 1 of row 2, are editable with the plain
            // editor and no length limit.
            sheet.setRules({
                {.range = CellRange::rows(1, 3, 1, 4), .canEdit = true},
                {.range = CellRange::cell(1, 1), .canEdit = false},
                {.range = CellRange::cell(2, 1), .editor = CellEditor::Digits, .maxLength = 4},
                {.range = CellRange::cell(3, 1),
                 .editor = CellEditor::List,
                 .items = QStringList{QStringLiteral("DA"), QStringLiteral("NE")}},
                {.range = CellRange::cell(4, 1), .editor = CellEditor::DropDown, .maxLength = 5},
                {.range = CellRange::cell(2, 2),
                 .editor = CellEditor::Float,
                 .foreground = Rgb{0, 0, 255},
                 .bold = true,
                 .align = CellAlign::Right,
                 .hint = QStringLiteral("Iznos u eurima"),
                 .displayFormat = QStringLiteral("%.2n")},
            });
            sheet.setSpan(1, 3, 3);
            // The hook holds the this pointer, so a TestGrid must stay where it was built. Each
            // case therefore makes its own and hands it on by reference, which also starts its
            // count at 0.
            sheet.setOnValidate([this](int, int, QString&) {
                ++validations;
                return true;
            });
        }
    };
    const struct {
        const char* kind;
        std::function<void(TestGrid&)> check;
    } cases[] = {
        {"a locked cell refuses typing",
         [](TestGrid& t) {
             EXPECT_FALSE(t.sheet.editCell(1, 1, QStringLiteral("x")));
             EXPECT_FALSE(t.sheet.editCell(0, 2, QStringLiteral("x"))) << "no rule lets it";
             EXPECT_EQ(t.grid.cell(1, 1), QString());
             EXPECT_EQ(t.grid.cell(0, 2), QString());
             EXPECT_EQ(t.validations, 0);
         }},
        {"each cell has its editor",
         [](TestGrid& t) {
             EXPECT_EQ(t.sheet.format(1, 2).editor, CellEditor::Plain);
             EXPECT_EQ(t.sheet.format(2, 1).editor, CellEditor::Digits);
             EXPECT_EQ(t.sheet.format(3, 1).editor, CellEditor::List);
             EXPECT_EQ(t.sheet.takeListItems(3, 1),
                       QStringList({QStringLiteral("DA"), QStringLiteral("NE")}));
             EXPECT_EQ(t.sheet.format(4, 1).editor, CellEditor::DropDown);
             EXPECT_EQ(t.sheet.format(2, 2).editor, CellEditor::Float);
         }},
        {"the editor keeps to the cell's length",
         [](TestGrid& t) {
             const CellFormat kratko = t.sheet.format(4, 1);
             EXPECT_EQ(kratko.maxLength, 5);
             // shapeTyped takes the text by reference and may rewrite it, so each check sets the
             // text anew.
             QString tekst = QStringLiteral("Zagre");
             EXPECT_EQ(shapeTyped(kratko, tekst), TypedState::Acceptable);
             tekst = QStringLiteral("Zagreb");
             EXPECT_EQ(shapeTyped(kratko, tekst), TypedState::Invalid) << "the sixth is refused";
             // Five digits against a limit of four: the characters suit the Digits editor, so only
             // the length refuses them.
             tekst = QStringLiteral("25110");
             EXPECT_EQ(shapeTyped(t.sheet.format(2, 1), tekst), TypedState::Invalid);
             EXPECT_EQ(t.sheet.format(1, 2).maxLength, 0) << "no rule: no limit";
         }},
        {"the shown text, look and hint",
         [](TestGrid& t) {
             t.grid.setCell(2, 2, QStringLiteral("1234,5"));
             EXPECT_EQ(t.sheet.displayText(2, 2), QStringLiteral("1.234,50"));
             EXPECT_EQ(t.grid.cell(2, 2), QStringLiteral("1234,5"));
             const CellFormat f = t.sheet.format(2, 2);
             EXPECT_EQ(f.align, CellAlign::Right);
             EXPECT_TRUE(f.bold);
             EXPECT_EQ(f.foreground, (Rgb{0, 0, 255}));
             EXPECT_EQ(t.sheet.hintText(2, 2), QStringLiteral("Iznos u eurima"));
             EXPECT_FALSE(t.sheet.format(3, 2).bold);
         }},
        {"a merged block covers its cells",
         [](TestGrid& t) {
             // Each covered cell, not just the first, answers with the same block, while column 4
             // of that row lies beyond it.
             for (int c = 1; c <= 3; ++c)
                 EXPECT_EQ(t.sheet.spanAt(c, 3), (CellSpan{1, 3, 3, 1})) << c;
             EXPECT_EQ(t.sheet.spanAt(4, 3), (CellSpan{4, 3, 1, 1}));
         }},
        {"a cell set by code runs no validation",
         [](TestGrid& t) {
             t.grid.setCell(1, 2, QStringLiteral("abc"));
             EXPECT_EQ(t.validations, 0);
             // The text must differ from the "abc" set above, since an edit that changes nothing
             // would not call the hook.
             EXPECT_TRUE(t.sheet.editCell(1, 2, QStringLiteral("abd")));
             EXPECT_EQ(t.validations, 1);
         }},
    };
    for (const auto& c : cases) {
        // Adds the kind of the case to each failure inside check, which would otherwise show only
        // the line of the lambda.
        SCOPED_TRACE(c.kind);
        TestGrid t;
        c.check(t);
    }
}

TEST(CellTyping, EachEditorShapesOrRefusesWhatIsTyped) {
    // The formats are built by hand, so this tests the typing rules with no sheet, rule or hook
    // involved.
    CellFormat plain;
    plain.canEdit = true;
    CellFormat capitals = plain;
    capitals.editor = CellEditor::Capitals;
    CellFormat number = plain;
    number.editor = CellEditor::Float;
    CellFormat digits = plain;
    digits.editor = CellEditor::Digits;
    digits.maxLength = 4;
    CellFormat oib = plain;
    // Each 0 asks for a digit. With fewer than eleven the state is Intermediate, with more or with
    // a letter Invalid, but an empty text is acceptable.
    oib.inputMask = QStringLiteral("00000000000");
    CellFormat code = plain;
    code.inputMask = QStringLiteral("!0000");
    CellFormat phone = plain;
    // Each 9 is a digit that may be left out, so "385" is complete at once and gets the fixed "+"
    // put in front. The mask has room for thirteen digits; the case with fourteen is refused.
    phone.inputMask = QStringLiteral("+9999999999999");
    CellFormat letters = plain;
    // Letters are raised to capitals and the fixed dash is filled in when it is not typed: "ab12"
    // becomes "AB-12", while "ab-1" with its own dash becomes "AB-1" and waits for one more digit.
    // "a1" fails because the second place needs a letter.
    letters.inputMask = QStringLiteral(">LL\\-00;1;_");
    struct Case {
        const CellFormat* format;
        const char* typed;
        TypedState state;
        const char* shaped;
    };
    using S = TypedState;
    const Case cases[] = {
        {&plain, "1.234,5 kn", S::Acceptable, "1.234,5 kn"},
        {&capitals, "hrvatska čžš", S::Acceptable, "HRVATSKA ČŽŠ"},
        {&number, "1.234,56", S::Acceptable, "1.234,56"},
        {&number, "12a", S::Invalid, ""},
        {&number, "1 234.56", S::Acceptable, "1 234.56"},
        {&number, "(12,5)", S::Acceptable, "(12,5)"},
        {&digits, "2511", S::Acceptable, "2511"},
        {&digits, "25110", S::Invalid, ""},
        {&digits, "25-1", S::Invalid, ""},
        {&oib, "", S::Acceptable, ""},
        {&oib, "694351", S::Intermediate, "694351"},
        {&oib, "69435151530", S::Acceptable, "69435151530"},
        {&oib, "694351515301", S::Invalid, ""},
        {&oib, "6943515153x", S::Invalid, ""},
        {&code, "0123", S::Acceptable, "0123"},
        {&code, "012", S::Intermediate, "012"},
        {&phone, "385", S::Acceptable, "+385"},
        {&phone, "+385911234567", S::Acceptable, "+385911234567"},
        {&phone, "+", S::Acceptable, "+"},
        {&phone, "+38591123456789", S::Invalid, ""},
        {&letters, "ab12", S::Acceptable, "AB-12"},
        {&letters, "ab-1", S::Intermediate, "AB-1"},
        {&letters, "a1", S::Invalid, ""},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.typed);
        const TypedState state = shapeTyped(*c.format, text);
        EXPECT_EQ(state, c.state) << c.typed;
        // A refused text has no shape to compare, so the empty string in those cases is not
        // checked.
        if (state != TypedState::Invalid) {
            EXPECT_EQ(text, QString::fromUtf8(c.shaped)) << c.typed;
        }
    }
    // During typing the bare "+" is acceptable, as in the table above. Only value(), which gives
    // the text to keep, turns it into nothing.
    EXPECT_EQ(InputMask(QStringLiteral("+9999999999999")).value(QStringLiteral("+")), QString())
        << "a text of fixed characters only is no value";
    EXPECT_EQ(InputMask(QStringLiteral("+9999999999999")).value(QStringLiteral("+385")),
              QStringLiteral("+385"));
}

TEST(SheetGrid, ANumberCellReadsWhatIsTypedInEitherStyleByItsDecimals) {
    Fixture f;
    // Gives column 3 five decimals beside the two of column 2, so the same typed text can be read
    // differently in the two cells.
    f.sheet.addRule({.range = CellRange::cell(3, 1), .displayFormat = QStringLiteral("%.5n")});
    int validations = 0;
    f.sheet.setOnValidate([&](int, int, QString&) {
        ++validations;
        return true;
    });
    struct Case {
        int col;
        const char* typed;
        const char* kept;  // empty: refused, the cell keeps "7"
        const char* shown;
    };
    // A lone dot is read by the decimals the cell shows. "12.500" has three digits after it: too
    // many for column 2, where it means twelve thousand five hundred, but fine for column 3, where
    // it becomes 12,500. "0.14212" fits neither reading in column 2 and is refused. With both
    // signs, as in "1,234.56", the last one marks the decimals.
    const Case cases[] = {
        {2, "320.50", "320,50", "320,50"},
        {2, "80000.5", "80000,5", "80.000,50"},
        {2, "320,50", "320,50", "320,50"},
        {2, "12.500", "12.500", "12.500,00"},
        {2, "1,234.56", "1.234,56", "1.234,56"},
        {2, "-", "-", "-"},
        {2, "0.14212", "", "7,00"},
        {2, "1.2.3", "", "7,00"},
        {3, "0.14212", "0,14212", "0,14212"},
        {3, "12.500", "12,500", "12,50000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starting from "7" makes each case a real change and gives the refused ones an old text
        // to keep, which is then shown as 7,00.
        f.grid.setCell(c.col, 1, QStringLiteral("7"));
        validations = 0;
        const QString kept = QString::fromUtf8(c.kept);
        if (kept.isEmpty()) {
            try {
                f.sheet.editCell(c.col, 1, QString::fromUtf8(c.typed));
                ADD_FAILURE() << "not refused";
            } catch (const Error& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("nije broj")))
                    << e.message().toStdString();
            }
            EXPECT_EQ(f.grid.cell(c.col, 1), QStringLiteral("7"));
            EXPECT_EQ(validations, 0);
        } else {
            EXPECT_TRUE(f.sheet.editCell(c.col, 1, QString::fromUtf8(c.typed)));
            EXPECT_EQ(f.grid.cell(c.col, 1), kept);
            EXPECT_EQ(validations, 1);
        }
        EXPECT_EQ(f.sheet.displayText(c.col, 1), QString::fromUtf8(c.shown));
    }
}

TEST(SheetGrid, ATimeCellKeepsHoursAndMinutesAsHmmAndRefusesWhatIsNoTime) {
    Fixture f;
    f.sheet.addRule({.range = CellRange::cell(2, 1), .editor = CellEditor::Time});
    CellFormat time = f.sheet.format(2, 1);
    struct Case {
        const char* typed;
        const char* kept;  // empty: refused, the cell keeps "7:00"
    };
    // A null kept marks a refused text, while "" is a true result: clearing the cell is allowed.
    // Colon, dot and comma all separate hours from minutes, a bare hour gets :00, and a leading
    // zero in the hour goes. Minutes need two digits, so "8:5" is refused, and the hour ends at
    // 23.
    const Case cases[] = {
        {"8:30", "8:30"}, {"08:30", "8:30"},    {"8.30", "8:30"},   {"16,05", "16:05"},
        {"8", "8:00"},    {"0:00", "0:00"},     {"23:59", "23:59"}, {" 7:15 ", "7:15"},
        {"", ""},         {"24:00", nullptr},   {"8:60", nullptr},  {"8:5", nullptr},
        {"830", nullptr}, {"8:30:00", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        f.grid.setCell(2, 1, QStringLiteral("7:00"));
        const QString typed = QString::fromUtf8(c.typed);
        // Tests the pointer and not the text, so that the case which empties the cell takes the
        // branch of accepted edits.
        if (!c.kept) {
            try {
                f.sheet.editCell(2, 1, typed);
                ADD_FAILURE() << "not refused";
            } catch (const Error& e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("\"%1\" nije vrijeme (tablica "
                                                                  "\"RDG\", redak 1, stupac 2)")
                                                       .arg(typed)))
                    << e.message().toStdString();
            }
            EXPECT_EQ(f.grid.cell(2, 1), QStringLiteral("7:00"));
        } else {
            f.sheet.editCell(2, 1, typed);
            EXPECT_EQ(f.grid.cell(2, 1), QString::fromUtf8(c.kept));
        }
    }
    // While typing, the editor keeps to the characters of a time.
    for (const char* typed : {"8:3", "16.30", ""}) {
        QString text = QString::fromUtf8(typed);
        EXPECT_EQ(shapeTyped(time, text), TypedState::Acceptable) << typed;
    }
    // The blank after "8:30" is refused as a keystroke, while editCell trims blanks around a whole
    // text, as with " 7:15 " above.
    for (const char* typed : {"8h", "8:30 ", "16:300"}) {
        QString text = QString::fromUtf8(typed);
        EXPECT_EQ(shapeTyped(time, text), TypedState::Invalid) << typed;
    }
}

TEST(SheetGrid, ReportsPrintNumberCellsAlikeWhetherTypedOrComputed) {
    Fixture f;
    f.sheet.addRule({.range = CellRange::cell(3, 1), .displayFormat = QStringLiteral("%.0n")});
    // Changes only the editor; the two-decimal format of the amounts rule still applies to this
    // cell. It is the plain editor that makes it print 150000 untouched.
    f.sheet.addRule({.range = CellRange::cell(3, 2), .editor = CellEditor::Plain});
    struct Case {
        int col, row;
        const char* cell;
        const char* printed;
    };
    // The first two cases are one amount, as typed and as written by code, and must print the
    // same. Empty cells and dashes print as they are, and the format without decimals keeps its
    // dots between thousands.
    const Case cases[] = {
        {2, 1, "150000", "150.000,00"},
        {2, 1, "150.000,00", "150.000,00"},
        {2, 1, "320,5", "320,50"},
        {2, 1, "", ""},
        {2, 1, "-", "-"},
        {3, 1, "1234567", "1.234.567"},
        {3, 2, "150000", "150000"},  // a text cell prints its text
    };
    for (const Case& c : cases) {
        f.grid.setCell(c.col, c.row, QString::fromUtf8(c.cell));
        EXPECT_EQ(f.sheet.printText(c.col, c.row), QString::fromUtf8(c.printed)) << c.cell;
    }
}

TEST(SheetGrid, AUsersEditIsShapedByTheCellsEditorAndAnUnfilledMaskIsRefused) {
    Fixture f;
    f.sheet.addRule(
        {.range = CellRange::cell(1, 1), .canEdit = true, .editor = CellEditor::Capitals});
    f.sheet.addRule({.range = CellRange::cell(2, 1), .editor = CellEditor::Float});
    f.sheet.addRule({.range = CellRange::cell(1, 2),
                     .canEdit = true,
                     .inputMask = QStringLiteral("00000000000")});
    f.sheet.addRule({.range = CellRange::cell(1, 3),
                     .canEdit = true,
                     .inputMask = QStringLiteral("+9999999999999")});
    int validations = 0;
    f.sheet.setOnValidate([&](int, int, QString&) {
        ++validations;
        return true;
    });

    EXPECT_TRUE(f.sheet.editCell(1, 1, QStringLiteral("ličko-senjska")));
    EXPECT_EQ(f.grid.cell(1, 1), QStringLiteral("LIČKO-SENJSKA"));
    EXPECT_TRUE(f.sheet.editCell(2, 1, QStringLiteral("1,234.56")));
    EXPECT_EQ(f.grid.cell(2, 1), QStringLiteral("1.234,56"));

    f.grid.setCell(1, 2, QStringLiteral("69435151530"));
    // The two accepted edits above have raised the count, so it starts again for the refused one.
    validations = 0;
    try {
        // Five of eleven digits is an Intermediate state: the editor allows it during typing, but
        // the finished edit throws and names the typed text.
        f.sheet.editCell(1, 2, QStringLiteral("12345"));
        ADD_FAILURE() << "an unfilled mask was taken";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("12345"))) << e.message().toStdString();
    }
    EXPECT_EQ(f.grid.cell(1, 2), QStringLiteral("69435151530")) << "the cell keeps its text";
    EXPECT_EQ(validations, 0);
    EXPECT_TRUE(f.sheet.editCell(1, 2, QString())) << "an emptied cell is no unfilled mask";

    EXPECT_TRUE(f.sheet.editCell(1, 3, QStringLiteral("385911234567")));
    EXPECT_EQ(f.grid.cell(1, 3), QStringLiteral("+385911234567"));
    // The edit is accepted and returns true, but what is kept is the mask's value, which is empty
    // for fixed characters alone.
    EXPECT_TRUE(f.sheet.editCell(1, 3, QStringLiteral("+")));
    EXPECT_EQ(f.grid.cell(1, 3), QString()) << "the fixed \"+\" alone is no telephone";
}

TEST(SheetGrid, HintsAreTheCellsOwnOrItsWholeShownText) {
    Fixture f;
    // Reaches over columns 0 to 3 of rows 1 to 5 and makes each cell's shown text its hint. The
    // cell at column 0, row 2 also gets a hint of its own, which wins over its text "1".
    f.sheet.addRule({.range = CellRange::rows(1, 5, 0, 3), .textHint = true});
    f.sheet.addRule({.range = CellRange::cell(0, 2), .hint = QStringLiteral("1 - OIB")});
    f.grid.setCell(0, 1, QStringLiteral("Rashodi utvrđeni u postupku nadzora"));
    f.grid.setCell(0, 2, QStringLiteral("1"));
    f.grid.setCell(2, 1, QStringLiteral("1234,5"));
    EXPECT_EQ(f.sheet.hintText(0, 1), QStringLiteral("Rashodi utvrđeni u postupku nadzora"));
    EXPECT_EQ(f.sheet.hintText(0, 2), QStringLiteral("1 - OIB"));
    EXPECT_EQ(f.sheet.hintText(2, 1), QStringLiteral("1.234,50")) << "the text as shown";
    EXPECT_EQ(f.sheet.hintText(0, 3), QString()) << "an empty cell has no hint";
    EXPECT_EQ(f.sheet.hintText(1, 0), QString()) << "outside the rule";
}

TEST(SheetGrid, APreparedListOpensOnceAndTheFillHookFillsEveryOpening) {
    Fixture f;
    const QStringList ured{QStringLiteral("Odaberite ..."), QStringLiteral("Zagreb")};
    f.sheet.addRule({.range = CellRange::cell(1, 1),
                     .canEdit = true,
                     .editor = CellEditor::DropDown,
                     .items = ured});
    EXPECT_FALSE(f.sheet.hasPreparedList(1, 1));
    EXPECT_EQ(f.sheet.takeListItems(1, 1), ured) << "the rule's items";
    const QStringList ispostave{QStringLiteral("Odaberite..."), QStringLiteral("Zagreb - Centar")};
    // A prepared list goes before the rule's items but serves one opening only: the first
    // takeListItems hands it out and removes it, and the next one gives the rule's items again.
    f.sheet.prepareList(1, 1, ispostave);
    f.sheet.prepareList(1, 2, {QStringLiteral("drugdje")});
    EXPECT_TRUE(f.sheet.hasPreparedList(1, 1));
    EXPECT_EQ(f.sheet.takeListItems(1, 1), ispostave);
    EXPECT_FALSE(f.sheet.hasPreparedList(1, 1)) << "the editor took the prepared list over";
    EXPECT_EQ(f.sheet.takeListItems(1, 1), ured);
    EXPECT_TRUE(f.sheet.hasPreparedList(1, 2)) << "another cell's list stays";

    // A table that changed since the rules were set fills the list as it opens.
    QStringList drzave{QStringLiteral("Austrija")};
    // The hook gets the items by reference and may replace them; for other cells it leaves them
    // alone. It runs at each opening and reads drzave by reference, so the country added below
    // shows up the next time without setting a rule.
    f.sheet.setOnListFill([&](int col, int row, QStringList& items) {
        if (col == 1 && row == 1) items = drzave;
    });
    EXPECT_EQ(f.sheet.takeListItems(1, 1), drzave);
    drzave << QStringLiteral("Hrvatska");
    EXPECT_EQ(f.sheet.takeListItems(1, 1), drzave);
}
