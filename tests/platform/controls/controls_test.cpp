/*
 * Checks how amounts, dates and other field texts are read, rounded and shown, and how controls
 * report their changes. Most tests build a control, install a counting handler, drive it through
 * setters for code or through entry points for the user, then compare its text or value and the
 * number of runs. That count is the real subject: a handler may set other controls, so a chain of
 * them ends when a setter finds nothing changed. The registry and cascade tests join several
 * controls to show lookup by name, visibility rules, a change watcher and chains that settle or
 * are stopped. Tests share no state, but inside a test the order of calls matters, since expected
 * counts accumulate.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/base/error.h"
#include "platform/controls/amounts.h"
#include "platform/controls/calendar.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "test_obrazac.h"

using namespace veltrano;

// Both text forms must round alike. The half is judged on the decimal digits, so 2.675 gives 2,68
// even as a double whose binary value is slightly smaller. A value that rounds to zero loses its
// minus sign: -0.004 shows as 0,00, while -0.005 rounds away from zero to -0,01.
TEST(Amounts, DisplayRoundsTheDecimalTextHalfAwayFromZero) {
    const struct {
        long double value;
        const char* display;
        const char* point;
    } cases[] = {
        {0, "0,00", "0.00"},
        {1234.5L, "1.234,50", "1234.50"},
        {-0.5L, "-0,50", "-0.50"},
        {1000000, "1.000.000,00", "1000000.00"},
        {2.675L, "2,68", "2.68"},
        {1.005L, "1,01", "1.01"},
        {2.675, "2,68", "2.68"},  // a double's binary value lies below the half
        {-0.005L, "-0,01", "-0.01"},
        {-0.004L, "0,00", "0.00"},
        {999.995L, "1.000,00", "1000.00"},
        {-1234567.891L, "-1.234.567,89", "-1234567.89"},
        {0.1L + 0.2L, "0,30", "0.30"},
        {123.4549L, "123,45", "123.45"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(amounts::display(c.value), QString::fromLatin1(c.display)) << c.display;
        EXPECT_EQ(amounts::pointText(c.value), QString::fromLatin1(c.point)) << c.point;
    }
    // The rounded number must equal the literal exactly, with no tolerance, so callers can compare
    // rounded amounts with ==.
    EXPECT_EQ(amounts::roundToCents(2.675L), 2.68L);
    // Infinity has no decimal text, so it is an error and not some printed word.
    EXPECT_THROW(amounts::display(std::numeric_limits<long double>::infinity()), Error);
}

// This is the reading for document texts: a point groups thousands, a comma starts the decimals,
// and blanks and a trailing kn are dropped. An empty text is zero, yet kn with no number before it
// is refused.
TEST(Amounts, ParseIgnoresKunaBlanksAndThousands) {
    const struct {
        const char* text;
        long double value;
    } cases[] = {
        {"1.234,56 kn", 1234.56L},
        {"1234,56", 1234.56L},
        {"1 234,56", 1234.56L},
        {"-12,5", -12.5L},
        {"12 kn", 12},
        {"12kn", 12},
        {"", 0},
        {"0", 0},
        {"0,00", 0},
        {"0,0", 0},
        {"+7", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amounts::parse(QString::fromUtf8(c.text)), c.value) << c.text;
    // The words inf and nan are in the list because common number parsers accept them; here they
    // must fail like any other word.
    for (const char* bad : {"abc", "-", "1,2,3", "inf", "nan", "12a", "kn"})
        EXPECT_THROW(amounts::parse(QString::fromLatin1(bad)), Error) << bad;
    // parsePoint reads the plain form that pointText writes, with a point for the decimals. A text
    // with grouping and a decimal comma is refused, not reinterpreted.
    EXPECT_EQ(amounts::parsePoint(QStringLiteral("1234.56")), 1234.56L);
    EXPECT_EQ(amounts::parsePoint(QStringLiteral("-5.00")), -5);
    EXPECT_THROW(amounts::parsePoint(QStringLiteral("1.234,56")), Error);
}

// Typed text may use either separator, so the reading depends on its shape. With both present the
// last one starts the decimals: 1,234.56 and 1.234,56 are the same number. A separator that
// repeats groups thousands, as in 1,234,567. A single point before exactly three digits also
// groups, so 12.500 is 12500 while 12.5 is twelve and a half.
TEST(Amounts, TypedTextsReadInEitherStyle) {
    const struct {
        const char* text;
        long double value;
    } cases[] = {
        {"320.50", 320.5L},
        {"320,50", 320.5L},
        {"1 234,56", 1234.56L},
        {"1234.56", 1234.56L},
        {"12.5", 12.5L},
        {"12,5", 12.5L},
        {"1,234,567", 1234567},
        {"1,5", 1.5L},
        {"12.500", 12500},
        {"1.234", 1234},
        {"1,234.56", 1234.56L},
        {"1.234,56 kn", 1234.56L},
        {"-0.5", -0.5L},
        {"12 kn", 12},
        {"12.", 12},
        {"", 0},
        {"0", 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(amounts::parseTyped(text), c.value) << c.text;
        AmountControl a(QStringLiteral("CE_1"));
        // No row expects 7, so a text that was silently ignored would show up, even in the rows
        // that expect zero.
        a.setValue(7);
        EXPECT_TRUE(a.setTypedText(text)) << c.text;
        EXPECT_EQ(a.value(), c.value) << c.text;
        // Back to 7, so that setText has to read the text itself and cannot pass on what
        // setTypedText left behind.
        a.setValue(7);
        a.setText(text);
        EXPECT_EQ(a.value(), c.value) << c.text;
    }
    for (const char* bad : {"abc", "-", "12a", "kn", "1.2.3,4,5"}) {
        EXPECT_THROW(amounts::parseTyped(QString::fromLatin1(bad)), Error) << bad;
        AmountControl a(QStringLiteral("CE_1"));
        a.setValue(7);
        // The two ways in report a bad text differently: typing returns false, because half-typed
        // text is normal, while setText throws. Both must leave the old value of 7 in place.
        EXPECT_FALSE(a.setTypedText(QString::fromLatin1(bad))) << bad;
        EXPECT_THROW(a.setText(QString::fromLatin1(bad)), Error) << bad;
        EXPECT_EQ(a.value(), 7) << bad;
    }
    // Documents keep their own reading, in which every "." separates thousands.
    EXPECT_EQ(amounts::parse(QStringLiteral("12.5")), 125);
}

namespace {
// Counts the runs of a control's change handler.
template <class C>
int& counted(C& c) {
    // The counter lives on the heap and the installed handler keeps it alive after this function
    // returns. The reference handed back is therefore good only while the control holds that
    // handler; don't use it after setting another handler or destroying the control.
    auto runs = std::make_shared<int>(0);
    c.setOnChange([runs] { ++*runs; });
    return *runs;
}
}  // namespace

TEST(Controls, EditRunsItsHandlerOnlyWhenTheTextDiffers) {
    EditControl e(QStringLiteral("CE_1"));
    int& runs = counted(e);
    e.setText(QStringLiteral("Zagreb"));
    e.setText(QStringLiteral("Zagreb"));
    // Clearing the field is a change like any other and makes the second run; the repeated Zagreb
    // made none.
    e.setText({});
    EXPECT_EQ(runs, 2);
}

// An amount compares what it would show, not the raw number, and it stores the rounded value. This
// is what lets handlers that set each other come to rest.
TEST(Controls, AmountRunsOnlyWhenItsTwoDecimalTextChanges) {
    AmountControl a(QStringLiteral("CE_3"));
    int& runs = counted(a);
    a.setValue(0.001L);  // still "0,00"
    EXPECT_EQ(runs, 0);
    // A point before three digits groups thousands, so this is one thousand and not 1.
    a.setText(QStringLiteral("1.000"));
    EXPECT_EQ(a.text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(runs, 1);
    // 1000.004 still shows as 1.000,00, so nothing runs, and the value read back is 1000 without
    // the extra 0.004.
    a.setValue(1000.004L);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(a.value(), 1000);
    // Typing: a text that is not an amount yet changes nothing.
    EXPECT_FALSE(a.setTypedText(QStringLiteral("-")));
    // A trailing comma already reads as 12, which is the second run. Then 12,5 is the third, and
    // 12,50 shows the same text and adds none.
    EXPECT_TRUE(a.setTypedText(QStringLiteral("12,")));
    EXPECT_TRUE(a.setTypedText(QStringLiteral("12,5")));
    EXPECT_TRUE(a.setTypedText(QStringLiteral("12,50")));
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(a.text(), QStringLiteral("12,50"));
    // The throw comes before anything is stored, so the last good text survives.
    EXPECT_THROW(a.setText(QStringLiteral("12a")), Error);
    EXPECT_EQ(a.text(), QStringLiteral("12,50"));
    a.setValue(2.675L);
    EXPECT_EQ(a.value(), 2.68L);
}

// Unlike the edit and amount fields, a combo stays silent when code selects an item, by index or
// by text. Its handler answers to userSelect, and there too only when the index moves: the second
// userSelect(1) adds no run.
TEST(Controls, ComboByCodeRunsNothingTheUsersChoiceDoes) {
    ComboControl c(QStringLiteral("cb_godina"));
    int& runs = counted(c);
    // Each item pairs the text shown with the value behind it; value() and indexOfValue work on
    // the second part.
    c.setItems({{QStringLiteral("Godine..."), {}}, {QStringLiteral("2024"), QStringLiteral("24")}});
    c.setItemIndex(1);
    c.setText(QStringLiteral("Godine..."));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(c.itemIndex(), 0);
    c.userSelect(1);
    c.userSelect(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(c.value(), QStringLiteral("24"));
    EXPECT_EQ(c.indexOfValue(QStringLiteral("24")), 1);
    // A text that matches no item clears the selection instead of keeping the old one, so both the
    // index and the shown text are reset.
    c.setText(QStringLiteral("nema"));
    EXPECT_EQ(c.itemIndex(), -1);
    EXPECT_EQ(c.text(), QString());
}

// These two do run their handler when code sets them, in contrast to the combo, but still only for
// a real change.
TEST(Controls, CheckAndRadioRunOnEveryChangeAsTheirClickDoes) {
    CheckBoxControl check(QStringLiteral("cb_1"));
    RadioGroupControl radio(QStringLiteral("rg_1"));
    int& checkRuns = counted(check);
    int& radioRuns = counted(radio);
    check.setChecked(true);
    check.setChecked(true);
    radio.setItems({QStringLiteral("a"), QStringLiteral("b")});
    radio.setItemIndex(1);
    // The index is clamped to the last item, 1, which is already selected, so this adds no run.
    radio.setItemIndex(7);  // past the last: stays on the last
    EXPECT_EQ(radio.itemIndex(), 1);
    // Anything below zero clamps to -1, meaning no selection. Leaving item 1 is a change, hence
    // the second radio run.
    radio.setItemIndex(-5);
    EXPECT_EQ(radio.itemIndex(), -1);
    EXPECT_EQ(checkRuns, 1);
    EXPECT_EQ(radioRuns, 2);
}

TEST(Controls, MemoLinesAndPagesAndGridCells) {
    MemoControl m(QStringLiteral("m_1"));
    int& memoRuns = counted(m);
    // The memo compares lines, not raw characters. A CR LF text with a final break and the plain
    // a, LF, b both give the lines a and b, so the second setText runs nothing.
    m.setText(QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(m.lines(), QStringList({"a", "b"}));
    m.setText(QStringLiteral("a\nb"));
    EXPECT_EQ(memoRuns, 1);
    // A lone line break is one empty line, not an empty list.
    m.setText(QStringLiteral("\n"));
    EXPECT_EQ(m.lines(), QStringList({""}));

    PageControl p(QStringLiteral("pc_obrasci"));
    int& pageRuns = counted(p);
    p.setPages({QStringLiteral("1"), QStringLiteral("2")});
    p.setActivePage(1);
    p.userSelectPage(0);
    // There is no page 5, so the request is dropped and page 0 stays active.
    p.userSelectPage(5);
    EXPECT_EQ(p.activePage(), 0);
    EXPECT_EQ(pageRuns, 1);

    GridControl g(QStringLiteral("sg_1"));
    std::vector<std::pair<int, int>> edits;
    // Cells are addressed column first, then row. The callback is for editCell: setCell by code
    // does not reach it, and editing a cell to the text it already holds is not reported either.
    g.setOnCellEdit([&](int c, int r) { edits.emplace_back(c, r); });
    g.setCell(1, 1, QStringLiteral("kod"));
    g.editCell(2, 3, QStringLiteral("korisnik"));
    g.editCell(2, 3, QStringLiteral("korisnik"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{2, 3}}));
    // Clearing empties the cells but leaves a grid of two rows, not zero, so cell(1, 1) remains a
    // valid place to read.
    g.clearRows();
    EXPECT_EQ(g.grid().rowCount(), 2);
    EXPECT_EQ(g.cell(1, 1), QString());
}

// A grid's own rules for the view: which cells take typing, what a column
// accepts, and what a cell shows while not edited.
TEST(Controls, AGridRefusesWhatItsTypingRuleRefusesAndShowsItsDisplayText) {
    GridControl g(QStringLiteral("sg_1"));
    // Without a rule of its own a grid keeps column 0 and row 0 closed to typing.
    EXPECT_FALSE(g.canEdit(0, 1));
    EXPECT_FALSE(g.canEdit(1, 0));
    EXPECT_TRUE(g.canEdit(1, 1));
    // A rule replaces that default entirely instead of adding to it, which is why (0, 0) opens up.
    // A rule that should keep the headings closed has to say so itself.
    g.setCanEdit([](int c, int) { return c != 2; });
    EXPECT_TRUE(g.canEdit(0, 0));
    EXPECT_FALSE(g.canEdit(2, 1));

    int edits = 0;
    g.setOnCellEdit([&](int, int) { ++edits; });
    // The rule sees the whole new text of the cell. In column 1 it allows three characters, so
    // 1234 is dropped without an error, the cell stays empty and no edit is reported.
    g.setTypingRule([](int c, const QString& t) { return c != 1 || t.size() <= 3; });
    g.editCell(1, 1, QStringLiteral("1234"));
    EXPECT_EQ(g.cell(1, 1), QString());
    EXPECT_EQ(edits, 0);
    g.editCell(1, 1, QStringLiteral("123"));
    EXPECT_EQ(edits, 1);

    EXPECT_EQ(g.displayText(1, 1), QStringLiteral("123"));
    // The display function affects what is shown and never the stored text: the empty cell shows 0
    // but cell() still returns an empty text.
    g.setDisplayText(
        [](int, int, const QString& t) { return t.isEmpty() ? QStringLiteral("0") : t; });
    EXPECT_EQ(g.displayText(2, 2), QStringLiteral("0"));
    EXPECT_EQ(g.cell(2, 2), QString());
}

TEST(Controls, AGridsNumberCellsReadTypedNumbersInEitherStyle) {
    GridControl g(QStringLiteral("sg_1"));
    // The function gives the number of decimals a cell may hold, or -1 for a cell of plain text:
    // two in column 2, five in column 3.
    g.setNumberCells([](int c, int) { return c == 2 ? 2 : c == 3 ? 5 : -1; });
    int edits = 0;
    g.setOnCellEdit([&](int, int) { ++edits; });
    // A number cell stores the typed number with a decimal comma, whichever separator was used.
    g.editCell(2, 1, QStringLiteral("320.50"));
    EXPECT_EQ(g.cell(2, 1), QStringLiteral("320,50"));
    g.editCell(3, 1, QStringLiteral("0.14212"));
    EXPECT_EQ(g.cell(3, 1), QStringLiteral("0,14212"));
    g.editCell(1, 1, QStringLiteral("320.50"));
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("320.50")) << "a text cell keeps its text";
    EXPECT_EQ(edits, 3);
    // Five decimals do not fit a cell of two. The grid refuses them with an error instead of
    // rounding to 0,14, and both the cell and the edit count stay as they were.
    EXPECT_THROW(g.editCell(2, 1, QStringLiteral("0.14212")), Error);
    EXPECT_EQ(g.cell(2, 1), QStringLiteral("320,50"));
    EXPECT_EQ(edits, 3);
}

// A lookup with find answers null both for an unknown name and for a control of another type, so
// callers can probe; get throws in the same situations.
TEST(Registry, FindsNamesWithoutCaseAndRefusesDuplicates) {
    ControlRegistry reg;
    reg.add<AmountControl>(QStringLiteral("pdv_14_1"));
    EXPECT_NE(reg.find(QStringLiteral("PDV_14_1")), nullptr);
    EXPECT_NE(reg.find<AmountControl>(QStringLiteral("Pdv_14_1")), nullptr);
    EXPECT_EQ(reg.find<EditControl>(QStringLiteral("pdv_14_1")), nullptr);
    EXPECT_EQ(reg.find(QStringLiteral("pdv_14_2")), nullptr);
    // Names must be unique across all control types and regardless of case, so an edit field
    // cannot take the name of the amount.
    EXPECT_THROW(reg.add<EditControl>(QStringLiteral("PDV_14_1")), Error);
    EXPECT_THROW(reg.get<EditControl>(QStringLiteral("pdv_14_1")), Error);
    // Fields added from a list go through the same check for duplicates.
    EXPECT_THROW(
        reg.addFields({{QStringLiteral("x"), QStringLiteral("pdv_14_1"), ControlKind::Date}}),
        Error);
}

TEST(Cascade, OneChangeRecomputesTheDerivedLinesAndEnds) {
    test::TestObrazac f;
    // With the base at 1000 the tax is 250 and the total 1250, a rate of 25 %. Both derived fields
    // are already right when setText returns, since handlers run inside the setter.
    f.osnovica.setText(QStringLiteral("1.000,00"));
    EXPECT_EQ(f.porez.text(), QStringLiteral("250,00"));
    EXPECT_EQ(f.ukupno.text(), QStringLiteral("1.250,00"));
    // The count is remembered, not spelled out, because the next check is about no further run,
    // however many the first change took.
    const int totals = f.totals;
    f.osnovica.setValue(1000.004L);  // the same two-decimal text
    EXPECT_EQ(f.totals, totals);

    // The base from the tax: the tax's handler sets the base, whose handler
    // computes the total; the total is right when the setter returns.
    f.nacin.setItemIndex(1);
    // The direction is now reversed: 100,01 / 0,25 = 400,04 for the base, and 400,04 + 100,01 =
    // 500,05 for the total.
    f.porez.setText(QStringLiteral("100,01"));
    EXPECT_EQ(f.osnovica.text(), QStringLiteral("400,04"));
    EXPECT_EQ(f.ukupno.text(), QStringLiteral("500,05"));
}

TEST(Cascade, TwoFieldsThatFollowEachOtherSettle) {
    ControlRegistry reg;
    auto& a = reg.add<AmountControl>(QStringLiteral("a"));
    auto& b = reg.add<AmountControl>(QStringLiteral("b"));
    int runs = 0;
    // Each handler reads a value already rounded to cents. That is why the way back computes 3,33
    // * 3 = 9,99 and not 10, and why the next division gives 3,33 again. The three runs are those
    // for 10,00, 3,33 and 9,99.
    a.setOnChange([&] { ++runs, b.setValue(a.value() / 3); });
    b.setOnChange([&] { ++runs, a.setValue(b.value() * 3); });
    a.setText(QStringLiteral("10,00"));
    // 10 -> 3,33 -> 9,99 -> 3,33 (unchanged): the two-decimal texts end it.
    EXPECT_EQ(a.text(), QStringLiteral("9,99"));
    EXPECT_EQ(b.text(), QStringLiteral("3,33"));
    EXPECT_EQ(runs, 3);
}

TEST(Cascade, AChainThatNeverSettlesStopsWithAMessage) {
    ControlRegistry reg;
    auto& a = reg.add<EditControl>(QStringLiteral("a"));
    auto& b = reg.add<EditControl>(QStringLiteral("b"));
    // Each side lengthens the text, 1 then 1x then 1xy, so no setter ever meets an unchanged text
    // and the usual ending cannot happen. Something has to cut the chain off, and it does so by
    // throwing.
    a.setOnChange([&] { b.setText(a.text() + u'x'); });
    b.setOnChange([&] { a.setText(b.text() + u'y'); });
    try {
        a.setText(QStringLiteral("1"));
        FAIL() << "the cycle did not stop";
    } catch (const Error& e) {
        // The wording is checked so that an unrelated Error cannot pass for the stopped cycle.
        EXPECT_TRUE(e.message().contains(QStringLiteral("u krug"))) << e.message().toStdString();
    }
    // The guard is released: ordinary chains run again.
    a.setOnChange([&] { b.setText(QStringLiteral("gotovo")); });
    // An empty handler removes the old one. The error left through many nested setters, so this
    // plain chain works only if each of them gave back its place in the guard.
    b.setOnChange({});
    a.setText(QStringLiteral("2"));
    EXPECT_EQ(b.text(), QStringLiteral("gotovo"));
}

// Days and months may have one digit, and a two-digit year 12 is read as 2012. An empty text, or a
// mask holding just its points and blanks, is a valid way to say no date; an impossible day such
// as 31.02. gives the same null date but reports failure. The flag is what tells these two apart.
TEST(Controls, DateTextsOfTheDocumentsAndFields) {
    const struct {
        const char* text;
        QDate date;
        bool ok;
    } cases[] = {
        {"15.06.2024", {2024, 6, 15}, true},
        {"5.6.2024", {2024, 6, 5}, true},
        {"01.02.12", {2012, 2, 1}, true},
        {"", {}, true},
        {"  .  .    ", {}, true},
        {"31.02.2024", {}, false},
        {"1999-01-01", {}, false},
        {"danas", {}, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so parse has to write the flag in every
        // case, success included.
        bool ok = !c.ok;
        EXPECT_EQ(DateControl::parse(QString::fromLatin1(c.text), &ok), c.date) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    DateControl d(QStringLiteral("de_datum"));
    int& runs = counted(d);
    // First run; the text is normalised to two-digit day and month. Setting the same date next and
    // the refused 31.02. add nothing, and clearing the field is the second run.
    d.setText(QStringLiteral("5.6.2024"));
    EXPECT_EQ(d.text(), QStringLiteral("05.06.2024"));
    d.setDate(QDate(2024, 6, 5));
    EXPECT_THROW(d.setText(QStringLiteral("31.02.2024")), Error);
    d.setText({});
    EXPECT_EQ(runs, 2);
}

TEST(Controls, AnEditsLimitBindsTheUserNotTheCode) {
    EditControl e(QStringLiteral("e"));
    e.setMaxLength(5);
    e.setText(QStringLiteral("1234567"));  // a document's longer text is kept whole
    EXPECT_EQ(e.text(), QStringLiteral("1234567"));
    const struct {
        const char* typed;
        bool accepted;
    } kSlucajevi[] = {
        {"123456", true},     // shortening the longer text
        {"12345678", false},  // lengthening it
    };
    // The limit is 5 and the text has 7 characters. Six are still too many but fewer than now, so
    // the user may delete one at a time; eight would lengthen it and are refused.
    for (const auto& c : kSlucajevi)
        EXPECT_EQ(e.acceptsTyped(QString::fromLatin1(c.typed)), c.accepted) << c.typed;
    // Once the text is within the limit the plain rule holds: five characters pass, and six,
    // accepted a moment ago as a shortening, no longer do.
    e.setText(QStringLiteral("123"));
    EXPECT_TRUE(e.acceptsTyped(QStringLiteral("12345")));
    EXPECT_FALSE(e.acceptsTyped(QStringLiteral("123456")));
}

TEST(Registry, AVisibilityRuleFollowsEveryChangeAndASecondReplacesTheFirst) {
    ControlRegistry r;
    r.addFields({{QStringLiteral("Vrsta"), QStringLiteral("vrsta"), ControlKind::RadioGroup},
                 {QStringLiteral("Račun"),
                  QStringLiteral("racun"),
                  ControlKind::Edit,
                  {},
                  false,
                  0,
                  false,
                  [](const ControlRegistry& k) {
                      // The rule looks up its control by name each time it is evaluated, and get
                      // throws for an unknown name, so vrsta must be registered under exactly this
                      // name apart from case.
                      return k.get<RadioGroupControl>(QStringLiteral("vrsta")).itemIndex() == 0;
                  }}});
    auto& vrsta = r.get<RadioGroupControl>(QStringLiteral("vrsta"));
    auto& racun = r.get<EditControl>(QStringLiteral("racun"));
    vrsta.setItems({QStringLiteral("POVRAT"), QStringLiteral("PREDUJAM")});
    // Filling in the items selects none of them, so the index is not 0 and the field stays hidden.
    EXPECT_FALSE(racun.visible());
    vrsta.setItemIndex(0);
    EXPECT_TRUE(racun.visible());
    // The new rule takes effect at once, without waiting for a change.
    r.setVisibleWhen(racun, [](const ControlRegistry&) { return false; });
    EXPECT_FALSE(racun.visible());
    // Moving away and back to 0 is what would have shown the field under the first rule, so
    // staying hidden proves that rule is gone.
    vrsta.setItemIndex(1);
    vrsta.setItemIndex(0);
    EXPECT_FALSE(racun.visible());
    EXPECT_THROW(r.get(QStringLiteral("nema")), Error);
}

// The watcher sees every change of the controls there and of those added
// later, a grid's cells and rows among them; an empty watcher sees nothing.
TEST(Registry, TheChangeWatcherSeesEveryControlAndAGridsCellsAndRows) {
    ControlRegistry r;
    auto& e = r.add<EditControl>(QStringLiteral("e_1"));
    int promjena = 0;
    r.setOnAnyChange([&] { ++promjena; });
    e.setText(QStringLiteral("a"));
    EXPECT_EQ(promjena, 1);
    e.setText(QStringLiteral("a"));
    EXPECT_EQ(promjena, 1) << "the same text is no change";
    // Adding a control does not count as a change; the next count of 2 comes from the cell alone.
    // That cell is set by code, which the grid's own edit callback would not report.
    auto& g = r.add<GridControl>(QStringLiteral("sg_1"));
    g.setCell(1, 1, QStringLiteral("x"));
    EXPECT_EQ(promjena, 2);
    g.grid().insertRows(1);
    // Inserting a row may notify more than once, so the test asks just for an increase and
    // measures the following steps from prije.
    EXPECT_GT(promjena, 2);
    const int prije = promjena;
    r.add<CheckBoxControl>(QStringLiteral("cb_1")).setChecked(true);
    EXPECT_EQ(promjena, prije + 1);
    r.setOnAnyChange({});
    e.setText(QStringLiteral("b"));
    EXPECT_EQ(promjena, prije + 1);
}

// A memo's limit counts each line with the CR LF its export writes after it
// and binds typing only: a longer note set by code is kept and may shrink.
TEST(Controls, AMemosLimitCountsItsLineBreaksAndBindsTheUser) {
    MemoControl m(QStringLiteral("m_1"));
    // No limit applies until one is set.
    EXPECT_TRUE(m.acceptsTyped(QString(600, u'a')));
    m.setMaxLength(10);
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {
        {"abcdefgh", true},                          // 8 + 2
        {"abcdefghi", false},                        // 9 + 2
        {"abc\ndef", true},                          // 3 + 2 + 3 + 2
        {"abcd\ndef", false}, {"ab\r\ncd\n", true},  // a final line break adds no line
    };
    // A text passes while its characters plus 2 for each line stay within 10. So abcd and def need
    // 4 + 2 + 3 + 2 = 11 and fail, while ab and cd need 8 and pass whether the breaks are CR LF or
    // LF.
    for (const auto& c : cases)
        EXPECT_EQ(m.acceptsTyped(QString::fromLatin1(c.typed)), c.accepted) << c.typed;
    // Ten characters count as 12, over the limit, but code may set them. Nine count as 11, still
    // too many yet shorter than now, so they are accepted; eleven would grow the note and are not.
    m.setLines({QStringLiteral("0123456789")});
    EXPECT_EQ(m.lines(), QStringList({QStringLiteral("0123456789")}));
    EXPECT_TRUE(m.acceptsTyped(QStringLiteral("012345678")));
    EXPECT_FALSE(m.acceptsTyped(QStringLiteral("0123456789a")));
}

// A time picker keeps its time through a new date, as a document line
// brings one, and runs its handler when the time changes.
TEST(Controls, ATimePickerKeepsItsTimeThroughANewDate) {
    DateControl d(QStringLiteral("dt_vrijeme"));
    int& runs = counted(d);
    d.setShowsTime(true);
    // The half second is cut off before the comparison. Setting 10:15:00 again is then no change,
    // and an invalid time is ignored, so a single run remains.
    d.setTime(QTime(10, 15, 0, 500));
    EXPECT_EQ(d.time(), QTime(10, 15, 0));
    d.setTime(QTime(10, 15, 0));
    d.setTime(QTime());
    EXPECT_EQ(runs, 1);
    d.setText(QStringLiteral("31.01.2023"));
    EXPECT_EQ(d.time(), QTime(10, 15, 0));
    // The text carries the date alone even when the picker shows a time, which is why setting it
    // must not reset the time.
    EXPECT_EQ(d.text(), QStringLiteral("31.01.2023"));
    EXPECT_EQ(runs, 2);
}

TEST(Controls, SpinEditKeepsToItsRangeAndCheckListToItsItems) {
    SpinEditControl spin(QStringLiteral("se_1"));
    int& spinRuns = counted(spin);
    spin.setRange(2011, 2014);
    EXPECT_EQ(spin.value(), 2011);  // follows into the range, runs nothing
    spin.setValue(2013);
    // The repeat runs nothing. 2100 is brought down to 2014 and -3 up to 2011, and each of these
    // moves the value, giving three runs with the first 2013.
    spin.setValue(2013);
    spin.setValue(2100);
    EXPECT_EQ(spin.value(), 2014);
    spin.setValue(-3);
    EXPECT_EQ(spin.value(), 2011);
    EXPECT_EQ(spinRuns, 3);

    CheckListControl list(QStringLiteral("cl_1"));
    int& listRuns = counted(list);
    list.setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list.setChecked(1, true);
    list.setChecked(1, true);
    // Positions outside the list are harmless both ways: setting does nothing and reading gives
    // false. Disabling an item is not a change for the handler, so the one run belongs to the
    // first tick.
    list.setChecked(5, true);  // outside the list: nothing
    list.setItemEnabled(2, false);
    EXPECT_TRUE(list.checked(1));
    EXPECT_FALSE(list.checked(0));
    EXPECT_FALSE(list.checked(5));
    EXPECT_FALSE(list.itemEnabled(2));
    EXPECT_TRUE(list.itemEnabled(0));
    EXPECT_EQ(listRuns, 1);
    // New items start unticked and enabled.
    list.setItems({QStringLiteral("x")});
    EXPECT_FALSE(list.checked(0));
    EXPECT_TRUE(list.itemEnabled(0));
}

TEST(Controls, EnabledAndVisibleStatesRunNoHandler) {
    EditControl e(QStringLiteral("fe_1"));
    PanelControl p(QStringLiteral("pn_1"));
    int& runs = counted(e);
    int updates = 0;
    // The updated signal is how a view learns of state such as enabled, apart from the change
    // handler. It is connected to the edit field alone, so the panel's changes are not counted,
    // and the second setEnabled(false) emits nothing.
    QObject::connect(&e, &Control::updated, [&updates] { ++updates; });
    e.setEnabled(false);
    e.setEnabled(false);
    p.setVisible(false);
    p.setCaption(QStringLiteral("Panel"));
    EXPECT_FALSE(e.enabled());
    EXPECT_FALSE(p.visible());
    EXPECT_EQ(p.caption(), QStringLiteral("Panel"));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(updates, 1);
}

TEST(Controls, AnAmountsUpperLimitBindsEveryWayOfSettingIt) {
    AmountControl rate(QStringLiteral("ob_19"));
    rate.setValue(150);
    EXPECT_EQ(rate.text(), QStringLiteral("150,00")) << "no limit until one is set";
    int& runs = counted(rate);
    // Lowering the limit below the current 150 changes the value and therefore runs the handler
    // like any other change.
    rate.setMaximum(100);
    EXPECT_EQ(rate.text(), QStringLiteral("100,00")) << "a value above a new limit comes down";
    EXPECT_EQ(runs, 1);
    struct Case {
        const char* how;
        std::function<void()> set;
        const char* shown;
    };
    // The limit is an upper one only: -250 passes untouched. 99.995 rounds up to 100,00 and stays
    // allowed. The cases act on one control in turn, each starting from the value the previous one
    // left.
    const Case cases[] = {
        {"value", [&] { rate.setValue(100.004L); }, "100,00"},
        {"value", [&] { rate.setValue(99.995L); }, "100,00"},
        {"value", [&] { rate.setValue(-250); }, "-250,00"},
        {"text", [&] { rate.setText(QStringLiteral("1.000,00")); }, "100,00"},
        {"typed", [&] { rate.setTypedText(QStringLiteral("101")); }, "100,00"},
        {"typed", [&] { rate.setTypedText(QStringLiteral("18,5")); }, "18,50"},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(rate.text(), QString::fromUtf8(c.shown)) << c.how;
        EXPECT_LE(rate.value(), 100) << c.how;
    }
    // An empty optional lifts the limit, and 150 is accepted again.
    rate.setMaximum(std::nullopt);
    rate.setValue(150);
    EXPECT_EQ(rate.text(), QStringLiteral("150,00"));
}

TEST(Controls, ADisabledTintIsStateTheViewsFollowAndRunsNoHandler) {
    EditControl name(QStringLiteral("ob_6"));
    int& runs = counted(name);
    int updates = 0;
    QObject::connect(&name, &Control::updated, [&updates] { ++updates; });
    EXPECT_FALSE(name.disabledTint().has_value());
    name.setDisabledTint(ControlColor{207, 231, 250});
    name.setDisabledTint(ControlColor{207, 231, 250});
    EXPECT_EQ(updates, 1) << "the same tint again tells nobody";
    // Stops the test here if there is no tint, since the next line dereferences the optional.
    ASSERT_TRUE(name.disabledTint().has_value());
    EXPECT_EQ(*name.disabledTint(), (ControlColor{207, 231, 250}));
    name.setDisabledTint(std::nullopt);
    EXPECT_FALSE(name.disabledTint().has_value());
    EXPECT_EQ(runs, 0);
}

TEST(Controls, AnAmountOfItsOwnDisplayKeepsItsDecimalsAndReadsItsTextBack) {
    struct Case {
        int decimals;
        const char* suffix;
        long double value;
        const char* shown;
        long double kept;
    };
    // The suffix is just text: 0.01726 with a percent sign shows as 0,01726000000%, not multiplied
    // by 100. Digits beyond the chosen decimals are rounded away in the stored value too, so
    // 0.142124 is kept as 0.14212.
    const Case cases[] = {
        {0, "", 12.4L, "12", 12},        {0, "", 1234, "1.234", 1234},
        {4, "", 0.05L, "0,0500", 0.05L}, {5, "", 0.142124L, "0,14212", 0.14212L},
        {5, "", 0, "0,00000", 0},        {11, "%", 0.01726L, "0,01726000000%", 0.01726L},
    };
    for (const Case& c : cases) {
        AmountControl a(QStringLiteral("sume9a"));
        a.setFormat(c.decimals, QString::fromUtf8(c.suffix));
        int& runs = counted(a);
        a.setValue(c.value);
        EXPECT_EQ(a.text(), QString::fromUtf8(c.shown)) << c.shown;
        EXPECT_NEAR(static_cast<double>(a.value()), static_cast<double>(c.kept), 1e-12) << c.shown;
        // Its own text, as a document holds it, reads back without a change.
        const int before = runs;
        // Showing and reading have to be exact opposites for each format, or loading a saved
        // document would start handlers. With no decimals, for instance, 1.234 must come back as
        // 1234.
        a.setText(a.text());
        EXPECT_EQ(runs, before) << c.shown;
        // read returns an empty optional for a text it cannot take, so this must hold before the
        // value is dereferenced below.
        ASSERT_TRUE(a.read(QString::fromUtf8(c.shown))) << c.shown;
        EXPECT_NEAR(static_cast<double>(*a.read(QString::fromUtf8(c.shown))),
                    static_cast<double>(c.kept), 1e-12)
            << c.shown;
    }
    // A comma before five decimals is the decimal separator, not thousands.
    AmountControl rate(QStringLiteral("tz_12"));
    rate.setFormat(5);
    EXPECT_TRUE(rate.setTypedText(QStringLiteral("0,14212")));
    EXPECT_EQ(rate.text(), QStringLiteral("0,14212"));
    EXPECT_FALSE(rate.setTypedText(QStringLiteral("0,1x")));
    EXPECT_THROW(rate.setText(QStringLiteral("abc")), Error);
    EXPECT_EQ(rate.text(), QStringLiteral("0,14212"));
}

// Whatever its decimals, a field reads a point typed as the decimal separator
// as it reads a comma, whether typed or set from a document's text.
TEST(Controls, EveryDecimalWidthReadsATypedPointAsAComma) {
    struct Par {
        const char *tocka, *zarez;
    };
    const Par parovi[] = {{"1.5", "1,5"},
                          {"1234.5", "1.234,50"},
                          {"0.25", "0,25"},
                          {"-12.75", "-12,75"},
                          {"1234.56", "1234,56"}};
    // Runs each pair at widths 0 to 11. The comma text in b is the reference; a gets the point
    // from code and c gets it as typing, and both must show the same.
    for (int decimala = 0; decimala <= 11; ++decimala) {
        for (const Par& p : parovi) {
            AmountControl a(QStringLiteral("a")), b(QStringLiteral("b")), c(QStringLiteral("c"));
            for (AmountControl* x : {&a, &b, &c}) x->setFormat(decimala);
            a.setText(QString::fromUtf8(p.tocka));
            b.setText(QString::fromUtf8(p.zarez));
            EXPECT_TRUE(c.setTypedText(QString::fromUtf8(p.tocka)));
            EXPECT_EQ(a.text(), b.text()) << decimala << " " << p.tocka;
            EXPECT_EQ(c.text(), b.text()) << decimala << " " << p.tocka;
            // Nothing of the typed number is lost but what the decimals round.
            const long double ocekivano = QString::fromUtf8(p.tocka).toDouble();
            // The tolerance is half a unit of the last decimal plus a small margin. At width 0 the
            // text 1.5 is off by 0.5, and at width 1 the text 1234.56 becomes 1234,6 and is off by
            // 0.04. No pair has more than two decimals, so from width 2 on nothing may be lost.
            EXPECT_NEAR(static_cast<double>(a.value()), static_cast<double>(ocekivano),
                        decimala == 0   ? 0.501
                        : decimala == 1 ? 0.051
                                        : 1e-9)
                << decimala << " " << p.tocka;
        }
    }
}

TEST(Controls, ATreeRunsItsHandlerOnEverySelectionChangeAndKnowsItsParents) {
    TreeControl t(QStringLiteral("fc_1"));
    int changes = 0;
    std::vector<int> clicks;
    t.setOnChange([&] { ++changes; });
    t.setOnClick([&](int i) { clicks.push_back(i); });
    t.setNodes({{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("Stranica A"), 0},
                {QStringLiteral("A.1"), QStringLiteral("a"), {}, 1},
                {QStringLiteral("A.1.1"), QStringLiteral("a"), {}, 2},
                {QStringLiteral("A.2"), QStringLiteral("a"), {}, 1},
                {QStringLiteral("B"), QStringLiteral("b"), {}, 0}});
    EXPECT_EQ(t.selected(), -1);
    EXPECT_EQ(t.selectedNode(), nullptr);
    // The tree is a flat list with levels, and a parent is the nearest earlier node one level up.
    // For A.2 at index 3 the search passes A.1.1 and A.1 and ends at A, index 0. Top nodes and an
    // index outside the list give -1.
    const std::pair<int, int> parents[] = {{0, -1}, {1, 0}, {2, 1}, {3, 0}, {4, -1}, {9, -1}};
    for (const auto& [node, parent] : parents) EXPECT_EQ(t.parentOf(node), parent) << node;

    t.setSelected(3);
    EXPECT_EQ(changes, 1);
    t.setSelected(3);
    // An index outside the nodes is ignored, not clamped and not taken as clearing, so A.2 remains
    // selected.
    t.setSelected(5);
    t.setSelected(-2);
    EXPECT_EQ(changes, 1);
    ASSERT_NE(t.selectedNode(), nullptr);
    EXPECT_EQ(t.selectedNode()->text, QStringLiteral("A.2"));
    // A click on the selected node runs the click handler but no change.
    t.userClick(3);
    // Clicking another node selects it, so this runs both handlers, while setSelected earlier ran
    // no click handler.
    t.userClick(4);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(clicks, (std::vector<int>{3, 4}));
    // Replacing the nodes drops the selection silently: it becomes -1 but the change count stays
    // at 2. Code that must react to it cannot rely on the handler here.
    t.setNodes({});
    EXPECT_EQ(t.selected(), -1);
    EXPECT_EQ(changes, 2);
}

TEST(Controls, ATreeKeepsTicksPerNodeThatNewNodesClearAndThatRunNoHandler) {
    TreeControl t(QStringLiteral("tv_djeca"));
    int changes = 0;
    t.setOnChange([&] { ++changes; });
    t.setNodes({{QStringLiteral("prvo"), QStringLiteral("1")},
                {QStringLiteral("drugo"), QStringLiteral("2")}});
    t.setCheckBoxes(true);
    t.setChecked(1, true);
    // Ticks outside the nodes are dropped, in line with reading them, which gives false.
    t.setChecked(7, true);
    t.setChecked(-1, true);
    EXPECT_FALSE(t.checked(0));
    EXPECT_TRUE(t.checked(1));
    EXPECT_FALSE(t.checked(7));
    EXPECT_EQ(changes, 0);
    // Even identical nodes start unticked, so a caller that rebuilds the tree must save the ticks
    // and set them again.
    t.setNodes({{QStringLiteral("prvo"), QStringLiteral("1")},
                {QStringLiteral("drugo"), QStringLiteral("2")}});
    EXPECT_FALSE(t.checked(1));
}

TEST(Controls, RadioItemsExcludeTheirSiblingsAndTheUsersTickRunsTheToggleHandler) {
    using K = TreeNodeKind;
    const auto n = [](const char* text, int level, K kind) {
        return TreeNode{QString::fromLatin1(text), {}, {}, level, kind};
    };
    TreeControl t(QStringLiteral("tv1"));
    // Indexes used below: 0 Naziv with 1 Alfa and 2 Beta, then 3 Radnici with 4 Svi and 5 Odaberi,
    // and under Odaberi 6 Ana and 7 Ivo.
    t.setNodes({n("Naziv", 0, K::Heading), n("Alfa", 1, K::Radio), n("Beta", 1, K::Radio),
                n("Radnici", 0, K::Heading), n("Svi", 1, K::Radio), n("Odaberi", 1, K::Radio),
                n("Ana", 2, K::Check), n("Ivo", 2, K::Check)});
    std::vector<int> toggles;
    t.setOnToggle([&](int i) { toggles.push_back(i); });
    EXPECT_FALSE(t.checkable(0));
    EXPECT_TRUE(t.checkable(1));
    EXPECT_TRUE(t.checkable(6));
    t.userToggle(1, true);
    t.userToggle(2, true);
    EXPECT_FALSE(t.checked(1)) << "a radio item unticks its siblings";
    EXPECT_TRUE(t.checked(2));
    t.userToggle(6, true);
    t.userToggle(7, true);
    // Ticking Odaberi concerns only radio items with the same parent. Its own children 6 and 7
    // keep their ticks, as does Beta under the other heading.
    t.userToggle(5, true);
    EXPECT_TRUE(t.checked(6) && t.checked(7)) << "check items and other groups stay";
    EXPECT_TRUE(t.checked(2));
    t.userToggle(4, true);
    EXPECT_FALSE(t.checked(5));
    t.userToggle(0, true);
    EXPECT_FALSE(t.checked(0)) << "a heading has no tick";
    // The handler gets the node the user ticked. Siblings that lose their tick on the way are not
    // reported, nor is the refused tick on the heading, so a handler must look at the siblings
    // itself.
    EXPECT_EQ(toggles, (std::vector<int>{1, 2, 6, 7, 5, 4}));

    // New children replace the old ones under their parent, unticked.
    t.setSelected(7);
    // Ana and Ivo go and Eva comes in at index 6, leaving 8 - 2 + 1 = 7 nodes. The level given is
    // relative to the new children: 0 becomes 2 under a parent of level 1. The selected node was
    // among those removed, so the selection is cleared.
    t.replaceChildren(5, {n("Eva", 0, K::Check)});
    ASSERT_EQ(t.count(), 7);
    EXPECT_EQ(t.nodes()[6].text, QStringLiteral("Eva"));
    EXPECT_EQ(t.nodes()[6].level, 2);
    EXPECT_FALSE(t.checked(6));
    EXPECT_EQ(t.selected(), -1);
    // An empty list just removes Alfa and Beta. Later nodes move up by two, so Svi goes from index
    // 4 to 2 with its tick and Odaberi from 5 to 3 without one; stored indexes are stale after
    // such a call.
    t.replaceChildren(0, {});
    EXPECT_EQ(t.count(), 5);
    EXPECT_EQ(t.findData(QString()), 0);
    EXPECT_TRUE(t.checked(2)) << "ticks below move with their nodes: \"Svi\"";
    EXPECT_FALSE(t.checked(3));
}

TEST(Controls, AMonthCalendarKeepsARunOfDaysAndReportsClicksAndPaging) {
    MonthCalendarControl k(QStringLiteral("kal_od"));
    int klikovi = 0, mjeseci = 0;
    k.setOnClick([&] { ++klikovi; });
    k.setOnMonthView([&] { ++mjeseci; });
    // Setting a day from code makes a run of one day and counts as no click.
    k.setDay(QDate(2024, 3, 5));
    EXPECT_EQ(k.date(), QDate(2024, 3, 5));
    EXPECT_EQ(k.endDate(), QDate(2024, 3, 5));
    EXPECT_EQ(klikovi, 0);
    // The two ends may come in either order, as when dragging backwards; they are sorted before
    // being stored.
    k.userPick(QDate(2024, 3, 9), QDate(2024, 3, 7));
    EXPECT_EQ(k.date(), QDate(2024, 3, 7)) << "the run from its earlier day";
    EXPECT_EQ(k.endDate(), QDate(2024, 3, 9));
    EXPECT_EQ(klikovi, 1);
    // A pick with an invalid end is ignored as a whole and does not run the click handler.
    k.userPick(QDate(), QDate(2024, 3, 1));
    EXPECT_EQ(klikovi, 1);
    // March is already on view because the chosen days lie in it, so the month handler stays quiet
    // until April is asked for.
    k.userShowMonth(2024, 3);
    EXPECT_EQ(mjeseci, 0) << "the month shown did not change";
    k.userShowMonth(2024, 4);
    EXPECT_EQ(mjeseci, 1);
    EXPECT_EQ(k.date(), QDate(2024, 3, 7)) << "paging keeps the chosen days";
    // The calendar reports the same kind as a date field, so code that branches on kind() cannot
    // tell the two apart.
    EXPECT_EQ(k.kind(), ControlKind::Date);
}
