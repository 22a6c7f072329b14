#include "platform/grid/sheet.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"

using namespace veltrano;

namespace {
// A sheet of 4 columns and 6 rows, one fixed row and column; columns 2 and 3
// of rows 1 to 5 are amounts that may be edited.
struct Fixture {
    Grid grid{4, 6};
    SheetGrid sheet{grid, QStringLiteral("RDG")};
    Fixture() {
        grid.setFloatFormat(QStringLiteral("%.2n"));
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
    f.sheet.setSpan(1, 3, 3, 2);
    EXPECT_EQ(f.sheet.spanAt(1, 0), (CellSpan{0, 0, 2, 1}));
    EXPECT_EQ(f.sheet.spanAt(3, 4), (CellSpan{1, 3, 3, 2}));
    EXPECT_EQ(f.sheet.spanAt(2, 0), (CellSpan{2, 0, 1, 1}));
    f.sheet.setSpan(0, 0, 4);
    EXPECT_EQ(f.sheet.spans().size(), 2u);
    EXPECT_EQ(f.sheet.spanAt(3, 0), (CellSpan{0, 0, 4, 1}));
    f.sheet.setSpan(0, 0, 1);
    EXPECT_EQ(f.sheet.spans().size(), 1u) << "a span of one cell removes the merge";
}

TEST(SheetGrid, ValidationRunsAfterTheUsersEditOnlyAndMayChangeTheValue) {
    Fixture f;
    std::vector<std::pair<int, int>> validated;
    f.sheet.setOnValidate([&](int col, int row, QString& value) {
        validated.emplace_back(col, row);
        if (value == u"x") return false;
        // Writes back what the sum routine would read.
        value = value.trimmed();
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

    EXPECT_FALSE(f.sheet.editCell(2, 2, QStringLiteral("10,50"))) << "same text: nothing runs";
    EXPECT_FALSE(f.sheet.editCell(2, 5, QStringLiteral("1"))) << "a sum cell takes no edit";
    EXPECT_FALSE(f.sheet.editCell(2, 0, QStringLiteral("1")));
    EXPECT_EQ(validated.size(), 1u);

    EXPECT_FALSE(f.sheet.editCell(2, 2, QStringLiteral("x")));
    EXPECT_EQ(f.grid.cell(2, 2), QStringLiteral("10,50")) << "a refused edit keeps the old text";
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
    f.grid.setCell(1, 1, QStringLiteral("Površina m<SUP>2</SUP> (x<sup>-1</sup>)"));
    EXPECT_EQ(f.sheet.displayText(1, 1), QStringLiteral("Površina m² (x⁻¹)"));
    EXPECT_EQ(f.grid.cell(1, 1), QStringLiteral("Površina m<SUP>2</SUP> (x<sup>-1</sup>)"));
}

TEST(SheetGrid, ACaptionBreaksItsLineOnceAtCrLfLfCrOrALoneCr) {
    Fixture f;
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
    EXPECT_EQ(sumColumn(f.sheet, 1, 4, 2), 3.0L);
    f.grid.setCell(2, 3, QStringLiteral("?"));
    EXPECT_THROW(sumColumn(f.sheet, 1, 4, 2), Error);
}
