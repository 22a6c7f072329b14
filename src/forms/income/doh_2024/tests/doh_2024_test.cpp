/*
 * Checks the window of the 2024 return as FormCreate leaves it and as the user then changes it.
 * Creation builds the grids from description tables, fills the default amounts, rates and
 * captions, loads the city list and reads the mapping table for older documents. Later tests work
 * on the same grids through the two period buttons, upisi and iznos, user edits and the pickers,
 * and read back both the stored text and the displayed text. Tests that use the fixture's window
 * call stvori first, since SetUp only constructs the engine.
 */
#include "forms/income/doh_2024/doh_2024.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "platform/base/error.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::doh;

namespace {

// Construction and FormCreate are kept apart here, so a test decides when the window comes into
// being; the tests of the city items and of damaged mapping tables do without this window
// altogether.
class Doh : public ::testing::Test {
protected:
    void SetUp() override { motor = std::make_unique<Dohodak2024>(kontrole); }
    void stvori() { motor->FormCreate(); }
    QString celija(int grid, int c, int r) const { return motor->sg(grid).grid().cell(c, r); }
    // Works for the amount fields, DOH_1 to DOH_8 in these tests. DOH_9 is an EditControl and has
    // to be fetched by that type.
    QString iznosPolja(int n) const {
        return kontrole.get<AmountControl>(QStringLiteral("DOH_") + QString::number(n)).text();
    }

    // Must stay above motor: members are destroyed in reverse order, so the registry outlives the
    // engine that was given a reference to it.
    ControlRegistry kontrole;
    std::unique_ptr<Dohodak2024> motor;
    QTemporaryDir dir;
};

}  // namespace

// Pins the state before any input. Cells are compared as stored text and fields as displayed text,
// which is why 50.400,00 has a separator here.
TEST_F(Doh, ANewWindowShowsPageZeroTheYearTheOfficesTheAllowanceOfEveryMonthAndNoTax) {
    stvori();
    EXPECT_TRUE(motor->porukeStvaranja().isEmpty())
        << motor->porukeStvaranja().join(u'\n').toStdString();
    EXPECT_EQ(motor->stranica(), Ts1_14);
    // The filling flag has to be off again once FormCreate returns.
    EXPECT_FALSE(motor->ObrazacSePuni());
    EXPECT_EQ(motor->GodinaObrasca(), QStringLiteral("2024"));
    EXPECT_EQ(celija(0, 1, 3), QStringLiteral("2024"));
    EXPECT_EQ(celija(0, 1, 0), QStringLiteral("Odaberite ..."));
    EXPECT_EQ(celija(0, 1, 1), QStringLiteral("Odaberite ..."));
    EXPECT_EQ(celija(0, 1, 14), QStringLiteral("NE"));
    EXPECT_EQ(celija(34, 1, 0), QStringLiteral("NE"));
    // Rows 4 to 15 are the twelve months. Column 1 is the basic allowance and column 4 the month's
    // total, equal here because no factor for dependants has been entered.
    for (int r = 4; r <= 15; ++r)
        for (int c : {1, 4}) {
            EXPECT_EQ(celija(28, c, r), QStringLiteral("560,00")) << r;
            // The stored and the displayed text agree for this amount, as 560 needs no thousands
            // separator.
            EXPECT_EQ(motor->sg(28).displayText(c, r), QStringLiteral("560,00")) << r;
        }
    EXPECT_EQ(motor->iznos(30, 1, 6), 0);
    EXPECT_EQ(motor->iznos(31, 1, 13), 0);

    // The fields' defaults and the rates.
    EXPECT_EQ(iznosPolja(1), QStringLiteral("12.168,00"));
    EXPECT_EQ(iznosPolja(2), QStringLiteral("7,50"));
    EXPECT_EQ(iznosPolja(3), QStringLiteral("2,50"));
    EXPECT_EQ(iznosPolja(4), QStringLiteral("7,50"));
    EXPECT_EQ(iznosPolja(5), QStringLiteral("0,00"));
    EXPECT_EQ(iznosPolja(6), QStringLiteral("50.400,00"));
    EXPECT_EQ(iznosPolja(7), QStringLiteral("20,00"));
    EXPECT_EQ(iznosPolja(8), QStringLiteral("30,00"));
    EXPECT_EQ(kontrole.get<EditControl>(QStringLiteral("DOH_9")).text(), QStringLiteral("12"));
    // The rates are read as numbers from the fields DOH_7 and DOH_8, so they have to agree with
    // the 20,00 and 30,00 above.
    EXPECT_EQ(motor->StopaNiza(), 20);
    EXPECT_EQ(motor->StopaVisa(), 30);
    // The caption is put together from the limit in DOH_6 and the rate in DOH_7, so it must follow
    // those fields and not be a fixed text.
    EXPECT_EQ(
        celija(30, 0, 2),
        QStringLiteral("9.5.2. DIO POREZNE OSNOVICE DO 50.400,00 EURA ZA PRIMJENU STOPE 20,00%"));
    // At creation the multiplier in brackets is the plain "30%"; after a change of rate the same
    // caption is written with "30,00%".
    EXPECT_EQ(celija(30, 0, 5),
              QStringLiteral("9.5.5. GODIŠNJI POREZ PO STOPI 30,00% (9.5.3. * 30%)"));

    // The city picker and the mapping table of older documents.
    const auto& gradovi = kontrole.get<ComboControl>(QStringLiteral("cbGradPrirez"));
    // An ASSERT, since the next line takes the first item. An item shows its rates in brackets
    // after the city's name.
    ASSERT_GT(gradovi.items().size(), 500u);
    EXPECT_TRUE(gradovi.items()[0].text.contains(QStringLiteral(" [")));
    // Column 1 of row 0 is the header by which a 2016 document finds its keys, and column 3 holds
    // the current address that a key leads to.
    const Grid& m = motor->sg_DOHuDHD1().grid();
    EXPECT_EQ(m.cell(1, 0), QStringLiteral("/DOH/"));
    EXPECT_EQ(m.cell(3, 4), QStringLiteral("sg_0$1$3"));
}

// The sizes matter beyond looks: calculations, saved documents and the mapping table address cells
// by column and row, so a row added or lost in a description shifts their meaning.
TEST_F(Doh, GridsAreBuiltFromTheirTablesInOrderWithTheRowsTheSecondShareUses) {
    stvori();
    const struct {
        int grid, stupaca, redaka, fiksnihRedaka, fiksnihStupaca;
    } oblici[] = {
        {0, 2, 18, 0, 1},  {1, 11, 6, 2, 0},  {2, 11, 5, 2, 0},  {3, 2, 14, 0, 1},
        {4, 9, 23, 3, 1},  {7, 6, 10, 3, 1},  {8, 6, 11, 3, 1},  {9, 5, 9, 4, 1},
        {10, 6, 10, 4, 1}, {13, 4, 3, 2, 1},  {15, 7, 13, 3, 1}, {16, 5, 11, 4, 1},
        {18, 9, 19, 7, 1}, {23, 8, 16, 2, 0}, {25, 3, 11, 3, 0}, {28, 5, 19, 4, 1},
        {30, 2, 11, 1, 1}, {31, 2, 17, 1, 1}, {33, 8, 22, 2, 1}, {34, 2, 10, 0, 1},
    };
    for (const auto& o : oblici) {
        const Grid& g = motor->sg(o.grid).grid();
        EXPECT_EQ(g.colCount(), o.stupaca) << o.grid;
        EXPECT_EQ(g.rowCount(), o.redaka) << o.grid;
        EXPECT_EQ(g.fixedRows(), o.fiksnihRedaka) << o.grid;
        EXPECT_EQ(g.fixedCols(), o.fiksnihStupaca) << o.grid;
    }
    // The name has to match the index, because addresses such as "sg_7$2$3" name the grid by its
    // number.
    for (int n = 0; n < kBrojGridova; ++n)
        EXPECT_EQ(motor->sg(n).name(), QStringLiteral("sg_") + QString::number(n));
    // Fewer rows are described as shown than the grid has: 8 of 11 here and 15 of 17 in grid 31.
    // The remaining rows exist and can be written to.
    EXPECT_EQ(opisGrida(30).prikazanihRedaka, 8);
    EXPECT_EQ(opisGrida(31).prikazanihRedaka, 15);
    // Grid 30 stores five decimals, so its tax lines are not cut to cents when written; the other
    // amounts checked here use two.
    EXPECT_EQ(motor->sg(30).grid().floatFormat(), QStringLiteral("%.5f"));
    EXPECT_EQ(motor->sg(7).grid().floatFormat(), QStringLiteral("%.2f"));
    EXPECT_EQ(motor->sg(7).grid().colWidth(0), 45);
    EXPECT_EQ(motor->sg(24).grid().colWidth(0), 455);
    // Captions: raised footnotes and two lines joined by LF CR.
    EXPECT_EQ(motor->sg(2).displayText(6, 1), QStringLiteral("oznaka invalidnosti³\n(zaokružiti)"));
    // The break is LF followed by CR, in this order. A caption with the usual CR LF would not be
    // equal.
    EXPECT_EQ(celija(18, 5, 4), QStringLiteral("GUBITAK \n\r(< 0)"));
    // Asking for a covered cell returns the span it belongs to: column 7, row 5 lies in the block
    // that starts at column 7, row 4 and is two wide and two high.
    EXPECT_EQ(motor->sg(18).spanAt(7, 5), (CellSpan{7, 4, 2, 2}));
    EXPECT_EQ(motor->sg(4).spanAt(6, 1), (CellSpan{5, 1, 2, 1}));
    // The totals rows of section 4 name their line.
    const struct {
        int grid, red;
        const char* tekst;
    } ukupno[] = {
        {7, 9, "UKUPNO 4.1.1."},   {8, 9, "UKUPNO 4.1.2."},   {9, 8, "UKUPNO 4.1.3."},
        {10, 8, "UKUPNO 4.1.4."},  {11, 9, "UKUPNO 4.1.5."},  {12, 8, "UKUPNO 4.1.6."},
        {15, 12, "UKUPNO 4.2.1."}, {16, 10, "UKUPNO 4.2.2."},
    };
    // The totals row is given for each grid because it need not be the last one: grid 8 has 11
    // rows and its total is in row 9.
    for (const auto& u : ukupno)
        EXPECT_EQ(celija(u.grid, 0, u.red), QString::fromLatin1(u.tekst)) << u.grid;
    // The 'Izračun' tab's rows start at a share of 100 over the whole year.
    for (int r = 2; r <= 21; ++r) {
        // Two heading rows come first, so row 2 is person 1 and row 21 is person 20.
        EXPECT_EQ(celija(33, 0, r), QString::number(r - 1));
        EXPECT_EQ(celija(33, 3, r), QStringLiteral("100"));
        EXPECT_EQ(celija(33, 6, r), QStringLiteral("01.01.2024"));
        EXPECT_EQ(celija(33, 7, r), QStringLiteral("31.12.2024"));
    }
    EXPECT_EQ(motor->sg(33).format(1, 2).items.size(), 16);
    // Nine columns and 18 rows are what the 2016 persons' table needs; its key DOH9_8_17 leads to
    // the last cell.
    EXPECT_EQ(motor->sg_doh().grid().colCount(), 9);
    EXPECT_EQ(motor->sg_doh().grid().rowCount(), 18);
}

// Looks at cells on both sides of each rule's edge, for example row 9 and row 10 of grid 4, where
// digits, dates and shares change to plain text. A rule that reaches one row too far or too short
// then fails at a named cell.
TEST_F(Doh, RuleTablesGiveEachCellItsEditorColourAndDisplay) {
    stvori();
    // Stands for "no background set", which is not the same as a colour that happens to be white.
    const std::optional<Rgb> nema;
    const struct {
        int grid, c, r;
        bool uredi;
        CellEditor editor;
        // Independent of the editor: a computed cell such as (7,4,5) is locked and has no editor
        // but is still displayed with two decimals.
        bool n2;  // shown with "%.2n"
        std::optional<Rgb> pozadina;
        // Zero means that the length is not compared, so entries without a limit can leave it out.
        int duljina = 0;
    } slucajevi[] = {
        // 1.6: dates, DA/NE lists of two characters, the percentage; captions locked.
        {2, 2, 2, true, CellEditor::Date, false, nema},
        {2, 4, 3, true, CellEditor::Date, false, nema},
        {2, 5, 2, true, CellEditor::List, false, nema, 2},
        {2, 9, 3, true, CellEditor::List, false, nema, 2},
        {2, 10, 3, true, CellEditor::Float, true, nema},
        {2, 1, 2, false, CellEditor::None, false, nema},
        {2, 6, 2, false, CellEditor::None, false, nema},
        {2, 8, 3, false, CellEditor::None, false, nema},
        {2, 10, 1, false, CellEditor::None, false, nema},
        // 2.: OIBs, dates and the share in rows 3 to 9 only; text below.
        {4, 3, 3, true, CellEditor::Digits, false, nema, 11},
        {4, 7, 9, true, CellEditor::Digits, false, nema, 11},
        {4, 5, 9, true, CellEditor::Date, false, nema},
        {4, 8, 9, true, CellEditor::Float, true, nema},
        {4, 3, 10, true, CellEditor::Plain, false, nema},
        {4, 5, 10, true, CellEditor::Plain, false, nema},
        {4, 8, 22, true, CellEditor::Plain, false, nema},
        {4, 4, 22, true, CellEditor::List, false, nema},
        {4, 0, 5, false, CellEditor::None, false, nema},
        // 4.1.1 computes its income; 4.1.2 takes it typed.
        {7, 2, 3, true, CellEditor::Float, true, nema},
        {7, 1, 8, true, CellEditor::Digits, false, nema, 11},
        {7, 4, 5, false, CellEditor::None, true, kSvijetloPlava},
        {7, 4, 9, false, CellEditor::None, true, kSvijetloPlava},
        {7, 5, 9, false, CellEditor::None, true, kSvijetloPlava},
        {8, 4, 5, true, CellEditor::Float, true, nema},
        {8, 4, 9, true, CellEditor::Float, true, nema},
        {8, 5, 9, true, CellEditor::Float, true, nema},
        {8, 0, 10, false, CellEditor::None, false, nema},
        // Shares of foreign income: silver, locked only in 4.1.4.
        {10, 5, 5, false, CellEditor::None, true, kSrebrna},
        {12, 5, 5, true, CellEditor::Float, true, kSrebrna},
        // 4.3.: OIB of the joint activity, countries, locked silver cells.
        {18, 1, 9, true, CellEditor::Float, true, nema},
        {18, 3, 9, true, CellEditor::Digits, false, nema, 11},
        {18, 1, 14, true, CellEditor::DropDown, false, nema},
        {18, 5, 14, true, CellEditor::Float, true, nema},
        {18, 6, 17, true, CellEditor::Float, true, nema},
        {18, 5, 17, false, CellEditor::None, true, kSrebrna},
        {18, 8, 17, false, CellEditor::None, true, kSrebrna},
        {18, 5, 12, false, CellEditor::None, false, kSrebrna},
        {18, 2, 6, false, CellEditor::None, false, nema},
        // 4.3.8: only the dates take input; the results are light blue.
        {23, 1, 2, true, CellEditor::Date, false, nema},
        {23, 7, 6, true, CellEditor::Date, false, nema},
        {23, 7, 12, false, CellEditor::None, true, kSvijetloPlava},
        {23, 7, 7, false, CellEditor::None, false, kSvijetloPlava},
        // 9.1: months and the totals column.
        {28, 1, 4, true, CellEditor::Float, true, nema},
        {28, 2, 15, true, CellEditor::Float, true, nema},
        {28, 4, 18, true, CellEditor::Float, true, nema},
        {28, 1, 16, false, CellEditor::None, false, nema},
        {28, 0, 4, false, CellEditor::None, false, nema},
        // 9.5 shows two decimals; 3.3 is computed.
        {30, 1, 3, true, CellEditor::Float, true, nema},
        {5, 1, 3, false, CellEditor::None, true, kSvijetloPlava},
        {5, 1, 2, true, CellEditor::Float, true, nema},
    };
    for (const auto& s : slucajevi) {
        const CellFormat f = motor->sg(s.grid).format(s.c, s.r);
        const std::string gdje = "sg_" + std::to_string(s.grid) + " (" + std::to_string(s.c) + "," +
                                 std::to_string(s.r) + ")";
        EXPECT_EQ(f.canEdit, s.uredi) << gdje;
        EXPECT_EQ(f.editor, s.editor) << gdje;
        // Compares two truth values, so a cell that has the format without being expected to fails
        // just like one that lacks it.
        EXPECT_EQ(f.displayFormat == QStringLiteral("%.2n"), s.n2) << gdje;
        EXPECT_EQ(f.background, s.pozadina) << gdje;
        if (s.duljina) {
            EXPECT_EQ(f.maxLength, s.duljina) << gdje;
        }
        // Holds for each number cell in the list, so the table needs no column for alignment.
        if (s.editor == CellEditor::Float) {
            EXPECT_EQ(f.align, CellAlign::Right) << gdje;
        }
    }
    EXPECT_EQ(motor->sg(2).format(5, 2).items, (QStringList{"DA", "NE"}));
    // The first choice is blank, which lets the user take a mark back.
    EXPECT_EQ(motor->sg(4).format(4, 3).items, (QStringList{"", "I", "I*"}));
    // A country list holds the country table's names and opens 30 lines high.
    const CellFormat drzava = motor->sg(9).format(1, 4);
    EXPECT_EQ(drzava.dropDownRows, 30);
    EXPECT_TRUE(drzava.items.contains(QStringLiteral("Njemačka")));
    // Row 0 is a heading and row 9 the totals row of this grid; an input cell between them stays
    // in normal type.
    EXPECT_TRUE(motor->sg(7).format(0, 0).bold);
    EXPECT_TRUE(motor->sg(7).format(0, 9).bold);
    EXPECT_FALSE(motor->sg(7).format(2, 3).bold);
}

// Row 2 is the first period and row 3 the rest of the year, so the result for row 3 depends on the
// end date of row 2. The steps share one grid and build on each other; their order matters.
TEST_F(Doh, Button3FillsTheWholeYearOrTheRestOfItAndButton4ClearsBothRows) {
    stvori();
    Grid& g = motor->sg(2).grid();
    motor->Button3Click(2);
    EXPECT_EQ(g.cell(2, 2), QStringLiteral("01.01.2024"));
    EXPECT_EQ(g.cell(4, 2), QStringLiteral("31.12.2024"));
    EXPECT_EQ(g.cell(7, 2), QStringLiteral("DA"));
    EXPECT_EQ(g.cell(9, 2), QStringLiteral("NE"));

    g.setCell(4, 2, QStringLiteral("30.06.2024"));
    // The second period starts on the day after the first one ends, 30.06. giving 01.07., and
    // takes the opposite marks: "DA" and "NE" in row 2 become "NE" and "DA" in row 3.
    motor->Button3Click(3);
    EXPECT_EQ(g.cell(2, 3), QStringLiteral("01.07.2024"));
    EXPECT_EQ(g.cell(4, 3), QStringLiteral("31.12.2024"));
    EXPECT_EQ(g.cell(7, 3), QStringLiteral("NE"));
    EXPECT_EQ(g.cell(9, 3), QStringLiteral("DA"));

    // Without "DA" in row 2 the marks of row 3 stay; other rows do nothing.
    g.setCell(7, 2, QStringLiteral("NE"));
    // Emptied first, so that a mark written by the next click would be visible.
    g.setCell(7, 3, QString());
    g.setCell(4, 2, QStringLiteral("31.12.2024"));
    motor->Button3Click(3);
    // The start is computed as the following day without regard to the year, so an end on
    // 31.12.2024 gives 01.01.2025.
    EXPECT_EQ(g.cell(2, 3), QStringLiteral("01.01.2025"));
    EXPECT_EQ(g.cell(7, 3), QString());
    // A copy of the whole grid, because a click for row 4 must leave every cell alone and not just
    // the dates.
    std::vector<QStringList> prije;
    for (int r = 0; r < g.rowCount(); ++r) prije.push_back(g.rowCells(r));
    motor->Button3Click(4);
    for (int r = 0; r < g.rowCount(); ++r) EXPECT_EQ(g.rowCells(r), prije[size_t(r)]) << r;

    g.setCell(10, 2, QStringLiteral("60,00"));
    motor->Button4Click();
    for (int r : {2, 3})
        for (int c : {2, 4, 5, 7, 9, 10}) EXPECT_EQ(g.cell(c, r), QString()) << c << "," << r;
    // The words between the input cells belong to the form and have to survive the clearing.
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("od"));

    // Row 3 without an end date in row 2: a message, and nothing written.
    g.setCell(4, 3, QStringLiteral("x"));
    // Button4Click has emptied the end date of row 2, so there is no day to count from. The
    // unchanged "x" shows that the check comes before the first write.
    EXPECT_THROW(motor->Button3Click(3), Error);
    EXPECT_EQ(g.cell(2, 3), QString());
    EXPECT_EQ(g.cell(4, 3), QStringLiteral("x"));
}

// Three forms of one amount are kept apart: the stored text with a decimal comma, the displayed
// text with separators, and the number that iznos returns. For 1234.5 these are "1234,50",
// "1.234,50" and 1234.5.
TEST_F(Doh, AValueIsWrittenInTheGridsFormatAndReadAsShown) {
    stvori();
    motor->upisi(7, 5, 3, 1234.5);
    EXPECT_EQ(celija(7, 5, 3), QStringLiteral("1234,50"));
    EXPECT_EQ(motor->sg(7).displayText(5, 3), QStringLiteral("1.234,50"));
    EXPECT_EQ(motor->iznos(7, 5, 3), 1234.5L);
    // 5.125 is exact in binary and thus a true half. It must round away from zero to 5,13, and the
    // negative value to -5,13; rounding to the even digit would give 5,12.
    motor->upisi(7, 5, 4, 10.25 / 2);
    EXPECT_EQ(celija(7, 5, 4), QStringLiteral("5,13"));
    motor->upisi(7, 5, 5, -10.25 / 2);
    EXPECT_EQ(celija(7, 5, 5), QStringLiteral("-5,13"));
    // Line 9.5 keeps five decimals and shows, and gives on, two.
    motor->upisi(30, 1, 7, 12.34567);
    // The stored text keeps all five decimals, but iznos returns 12.35 as displayed, so a sum
    // built on it agrees with the figures the user sees.
    EXPECT_EQ(celija(30, 1, 7), QStringLiteral("12,34567"));
    EXPECT_EQ(motor->sg(30).displayText(1, 7), QStringLiteral("12,35"));
    EXPECT_EQ(motor->iznos(30, 1, 7), 12.35L);
    motor->upisi(30, 1, 10, 1234.5);
    EXPECT_EQ(celija(30, 1, 10), QStringLiteral("1234,50000"));
    EXPECT_EQ(motor->iznos(30, 1, 10), 1234.5L);
    // A cell that was not filled counts as 0, so sums can run over empty rows.
    EXPECT_EQ(motor->iznos(7, 2, 8), 0);
}

// editCell reports whether the edit was accepted. Column 2 takes input, column 4 is computed and
// column 0 is a caption, so the last two are refused. The accepted "1000" also recalculates the
// row, and with its other inputs empty the income becomes 1000,00.
TEST_F(Doh, AUsersEditIsValidatedWhereTheRulesAllowItOnly) {
    stvori();
    EXPECT_TRUE(motor->sg(7).editCell(2, 3, QStringLiteral("1000")));
    EXPECT_FALSE(motor->sg(7).editCell(4, 3, QStringLiteral("1000")));
    EXPECT_FALSE(motor->sg(7).editCell(0, 3, QStringLiteral("x")));
    // The locked income holds the row's result, not the refused text.
    EXPECT_EQ(celija(7, 4, 3), QStringLiteral("1000,00"));
}

// The pickers do not follow the order of the fields: cb_428_7 writes DOH_1, cb_428_9 writes DOH_2,
// cb_428_11 writes DOH_4 and cb_428_10 writes DOH_3.
TEST_F(Doh, APickerWritesItsAmountAndARateChangeRewritesTheCaptions) {
    stvori();
    kontrole.get<ComboControl>(QStringLiteral("cb_428_7")).userSelect(7);
    EXPECT_EQ(iznosPolja(1), QStringLiteral("71.611,80"));
    kontrole.get<ComboControl>(QStringLiteral("cb_428_9")).userSelect(5);
    EXPECT_EQ(iznosPolja(2), QStringLiteral("7,50"));
    kontrole.get<ComboControl>(QStringLiteral("cb_428_11")).userSelect(1);
    EXPECT_EQ(iznosPolja(4), QStringLiteral("16,50"));
    kontrole.get<ComboControl>(QStringLiteral("cb_428_10")).userSelect(0);
    EXPECT_EQ(iznosPolja(3), QStringLiteral("2,50"));

    // Setting the field is enough: the rate and the captions follow without a further call.
    kontrole.get<AmountControl>(QStringLiteral("DOH_7")).setValue(22);
    EXPECT_EQ(motor->StopaNiza(), 22);
    EXPECT_EQ(celija(30, 0, 4),
              QStringLiteral("9.5.4. GODIŠNJI POREZ PO STOPI 22,00% (9.5.2. * 22,00%)"));
    // The other rate's caption is rewritten too, and its multiplier now has two decimals although
    // DOH_8 did not change.
    EXPECT_EQ(celija(30, 0, 5),
              QStringLiteral("9.5.5. GODIŠNJI POREZ PO STOPI 30,00% (9.5.3. * 30,00%)"));
}

// stavkeGradova is static and needs no window. The label uses the rates' text as given, and the
// second part of an item is the bare name, so the city can be had without taking the label apart.
TEST_F(Doh, CityItemsNameTheCityAndBothRates) {
    const std::vector<StopeGrada> gradovi = {{"Zagreb", "23,60", "35,40", 23.6L, 35.4L},
                                             {"Čakovec", "20,00", "30,00", 20, 30}};
    const std::vector<ComboItem> stavke = Dohodak2024::stavkeGradova(gradovi);
    ASSERT_EQ(stavke.size(), 2u);
    EXPECT_EQ(stavke[0], (ComboItem{"Zagreb [23,60/35,40]", "Zagreb"}));
    EXPECT_EQ(stavke[1], (ComboItem{"Čakovec [20,00/30,00]", "Čakovec"}));
}

// A mapping table that is missing or damaged gives one clear message; the
// later steps still run.
TEST_F(Doh, WithoutASoundMappingTableTheWindowIsStillCreated) {
    // The first case has no file, the second has a size line without numbers, and the third is
    // sound until a line that is no cell. Even there the cells read before it must not remain.
    const struct {
        const char* ime;
        const char* sadrzaj;  // nullptr: no file
    } slucajevi[] = {
        {"nema.txt", nullptr},
        {"brojevi.txt", "x,y\r\n0,0,a\r\n"},
        {"redak.txt", "4,2\r\ncw 0,100\r\n0,0,Stavka\r\nnije redak\r\n3,1,sg_0$1$3\r\n"},
    };
    for (const auto& s : slucajevi) {
        ControlRegistry k;
        // A window of its own for each case, declared after its registry so that it is destroyed
        // first.
        Dohodak2024 m(k);
        const QString put = dir.filePath(QString::fromLatin1(s.ime));
        if (s.sadrzaj) {
            // Lives in this block only, so the file is closed before FormCreate reads it.
            QFile f(put);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(s.sadrzaj);
        }
        m.postaviPutMapiranja(put);
        m.FormCreate();
        ASSERT_EQ(m.porukeStvaranja().size(), 1) << s.ime;
        EXPECT_TRUE(m.porukeStvaranja()[0].startsWith(QStringLiteral(
            "Tablica za preslikavanje starijih obrazaca (DOHuDHD1.txt) nije učitana")))
            << s.ime;
        // No rows at all, so a later lookup cannot work on half a table.
        EXPECT_EQ(m.sg_DOHuDHD1().grid().rowCount(), 0) << s.ime;
        EXPECT_EQ(m.sg(0).grid().cell(1, 3), QStringLiteral("2024")) << s.ime;
        // The city list and the year stand for the other steps of creation, which must not be
        // skipped after the table fails.
        EXPECT_GT(k.get<ComboControl>(QStringLiteral("cbGradPrirez")).items().size(), 500u)
            << s.ime;
        EXPECT_FALSE(m.ObrazacSePuni()) << s.ime;
    }
}
