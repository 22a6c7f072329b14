/*
 * Drives the engine of the return without a window: tests type into cells, choose picker items or
 * press buttons, then compare the cells that should have followed. The fixture owns a control
 * registry and an engine built on it. Most expectations are formatted amounts held in tables, so
 * one edit can be checked across several grids. Many tests build on their own earlier edits, so
 * the order of statements within a test is part of its meaning.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "forms/income/doh_2024/doh_2024.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::doh;

namespace {

// The column comes before the row, as in the grid calls. The amount is the displayed text, with a
// decimal comma and two decimals.
struct Ocekivano {
    int grid, stupac, red;
    const char* iznos;
};

class DohDohodak : public ::testing::Test {
public:
    void SetUp() override {
        // The old engine must go before its registry is replaced, because it was built on a
        // reference to it. This matters since some tests call SetUp again for each of their cases.
        motor.reset();
        kontrole_ = std::make_unique<ControlRegistry>();
        motor = std::make_unique<Dohodak2024>(*kontrole_);
        motor->FormCreate();
    }
    // Enters text through editCell, so the cell's rules and the recalculation take part. A failed
    // ASSERT_TRUE ends this helper but not the test that called it.
    void upis(int grid, int c, int r, const QString& tekst) {
        ASSERT_TRUE(motor->sg(grid).editCell(c, r, tekst)) << grid << ' ' << c << ' ' << r;
    }
    QString celija(int grid, int c, int r) const { return motor->sg(grid).grid().cell(c, r); }
    // Formats the numeric value of a cell, whereas celija returns its raw text: a month count
    // reads "12" there and "12,00" here.
    QString prikaz(int grid, int c, int r) const { return BrojUIznos(motor->iznos(grid, c, r)); }
    void provjeri(const std::vector<Ocekivano>& ocekivano, const char* slucaj) const {
        // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all wrong cells
        // together with the name of the case.
        for (const Ocekivano& o : ocekivano)
            EXPECT_EQ(prikaz(o.grid, o.stupac, o.red), QString::fromUtf8(o.iznos))
                << slucaj << ": sg_" << o.grid << " (" << o.stupac << ',' << o.red << ')';
    }
    // The two periods of line 4.3.8 typed into their first row.
    void razdoblja(const QString& odS, const QString& doS, const QString& odD, const QString& doD) {
        // An empty argument leaves its cell untouched. Columns 1 and 3 hold the first period,
        // columns 5 and 7 the second.
        if (!odS.isEmpty()) upis(23, 1, 2, odS);
        if (!doS.isEmpty()) upis(23, 3, 2, doS);
        if (!odD.isEmpty()) upis(23, 5, 2, odD);
        if (!doD.isEmpty()) upis(23, 7, 2, doD);
    }
    AmountControl& polje(int n) {
        return kontrole_->get<AmountControl>(QStringLiteral("DOH_") + QString::number(n));
    }
    ComboControl& combo(const char* ime) {
        return kontrole_->get<ComboControl>(QString::fromLatin1(ime));
    }

    // The registry is declared before the engine, so the engine is destroyed first.
    std::unique_ptr<ControlRegistry> kontrole_;
    std::unique_ptr<Dohodak2024> motor;
};

}  // namespace

// Checks the contribution block of grid 23 from the month counts down to the three contributions,
// including missing months and a negative income.
TEST_F(DohDohodak, ContributionsOfAnotherActivityFollowTheMonthsTheIncomeAndTheBase) {
    struct Slucaj {
        const char* naziv;
        const char *odS, *doS, *odD, *doD, *dohodak;
        std::vector<Ocekivano> ocekivano;
    };
    // In the first case 24.000 / 12 × 6 gives 12.000 in row 10 and the yearly base 12.168 / 12 × 6
    // gives 6.084 in row 11. Row 12 takes the smaller, and 7,5%, 2,5% and 7,5% of it give 456,30,
    // 152,10 and 456,30. Without months of self-employment the income part is 0 whatever the base.
    // A loss of 5.000 enters the block as 0. In the last case the end date is a day before the
    // start and still counts as one month, so the base part is 12.168 / 12 = 1.014, below the
    // income of 1.200.
    const std::vector<Slucaj> slucajevi = {
        {"12 i 6 mjeseci, 24.000,00",
         "01.01.2024",
         "31.12.2024",
         "01.07.2024",
         "31.12.2024",
         "24000",
         {{23, 7, 7, "12,00"},
          {23, 7, 8, "6,00"},
          {23, 7, 9, "24.000,00"},
          {23, 7, 10, "12.000,00"},
          {23, 7, 11, "6.084,00"},
          {23, 7, 12, "6.084,00"},
          {23, 7, 13, "456,30"},
          {23, 7, 14, "152,10"},
          {23, 7, 15, "456,30"}}},
        {"bez mjeseci samostalne djelatnosti",
         "",
         "",
         "01.01.2024",
         "31.12.2024",
         "24000",
         {{23, 7, 7, "0,00"},
          {23, 7, 8, "12,00"},
          {23, 7, 10, "0,00"},
          {23, 7, 11, "12.168,00"},
          {23, 7, 12, "0,00"},
          {23, 7, 13, "0,00"},
          {23, 7, 15, "0,00"}}},
        {"dohodak ispod nule",
         "01.01.2024",
         "31.12.2024",
         "01.01.2024",
         "31.12.2024",
         "-5000",
         {{18, 5, 8, "-5.000,00"},
          {18, 6, 8, "0,00"},
          {23, 7, 9, "0,00"},
          {23, 7, 12, "0,00"},
          {23, 7, 14, "0,00"}}},
        {"mjesec od 15. do 14.",
         "15.01.2024",
         "14.01.2024",
         "01.01.2024",
         "31.01.2024",
         "1200",
         {{23, 7, 7, "1,00"},
          {23, 7, 8, "1,00"},
          {23, 7, 10, "1.200,00"},
          {23, 7, 12, "1.014,00"}}},
    };
    for (const Slucaj& s : slucajevi) {
        // Gives each case a fresh engine; otherwise the dates of the previous case would remain
        // wherever this one has an empty string.
        SetUp();
        razdoblja(QString::fromLatin1(s.odS), QString::fromLatin1(s.doS),
                  QString::fromLatin1(s.odD), QString::fromLatin1(s.doD));
        // The income comes after the dates, so this one edit in grid 18 has to bring grid 23 up to
        // date.
        upis(18, 1, 8, QString::fromLatin1(s.dohodak));
        provjeri(s.ocekivano, s.naziv);
    }
}

TEST_F(DohDohodak, OverlappingPeriodsCountInFullAndABadDateKeepsTheCounts) {
    razdoblja(QStringLiteral("01.01.2024"), QStringLiteral("30.06.2024"), QString(), QString());
    upis(23, 1, 3, QStringLiteral("01.03.2024"));
    upis(23, 3, 3, QStringLiteral("31.12.2024"));
    // January to June is 6 months and March to December is 10. The shared months March to June
    // count twice, which makes 16.
    EXPECT_EQ(celija(23, 7, 7), QStringLiteral("16"));
    // A period across the year end counts nothing.
    upis(23, 1, 4, QStringLiteral("02.12.2024"));
    upis(23, 3, 4, QStringLiteral("01.01.2025"));
    EXPECT_EQ(celija(23, 7, 7), QStringLiteral("16"));

    // The impossible date goes in through setCell rather than upis, so that the check is first
    // called for inside the try block below.
    motor->sg(23).grid().setCell(3, 5, QStringLiteral("31.13.2024"));
    motor->sg(23).grid().setCell(1, 5, QStringLiteral("01.01.2024"));
    try {
        motor->sg(23).validateCell(3, 5);
        FAIL() << "expected an error";
    } catch (const Error& e) {
        // The message has to name the grid, the row and the column, so that the user can find the
        // cell.
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"sg_23\", redak 5, stupac 3")))
            << e.message().toStdString();
    }
    // The failed check must leave the previous count standing.
    EXPECT_EQ(celija(23, 7, 7), QStringLiteral("16"));
}

// Starts from 12 and 6 months with an income of 24.000, so the contributions first rest on 6.084,
// the smaller of the base part and the income part.
TEST_F(DohDohodak, PickersWriteTheirAmountOrRateAndRecomputeAtOnce) {
    razdoblja(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"),
              QStringLiteral("01.07.2024"), QStringLiteral("31.12.2024"));
    upis(18, 1, 8, QStringLiteral("24000"));

    // For the rate pickers the figure before the '>' goes into the field. In the base picker
    // further down it is the amount after the '>', behind the year.
    auto& c9 = combo("cb_428_9");
    c9.userSelect(c9.indexOfText(QStringLiteral(
        "7,5>iznimka (druga djelatnost), osiguranik i individualne kapitalizirane štednje")));
    EXPECT_EQ(polje(2).text(), QStringLiteral("7,50"));
    c9.userSelect(1);  // "20>samo na temelju generacijske solidarnosti"
    EXPECT_EQ(polje(2).text(), QStringLiteral("20,00"));
    // 20% of 6.084,00.
    EXPECT_EQ(prikaz(23, 7, 13), QStringLiteral("1.216,80"));
    // "Odabrati..." leaves the rate of article 13 and the base alone.
    c9.userSelect(0);
    EXPECT_EQ(polje(2).text(), QStringLiteral("20,00"));

    auto& c7 = combo("cb_428_7");
    c7.userSelect(c7.indexOfText(QStringLiteral("2021>71.611,80")));
    EXPECT_EQ(polje(1).text(), QStringLiteral("71.611,80"));
    // The larger base gives 71.611,80 / 12 × 6 = 35.805,90. That exceeds the income part, so the
    // next line expects the contributions to rest on 12.000 from here on.
    EXPECT_EQ(prikaz(23, 7, 11), QStringLiteral("35.805,90"));
    EXPECT_EQ(prikaz(23, 7, 12), QStringLiteral("12.000,00"));
    c7.userSelect(0);
    EXPECT_EQ(polje(1).text(), QStringLiteral("71.611,80"));

    auto& c10 = combo("cb_428_10");
    c10.userSelect(1);  // "5>na temelju individualne kapitalizirane štednje"
    EXPECT_EQ(polje(3).text(), QStringLiteral("5,00"));
    // 5% of 12.000,00, the income part that became the smaller amount when the base changed.
    EXPECT_EQ(prikaz(23, 7, 14), QStringLiteral("600,00"));
    // "Odabrati..." empties the rates of articles 17 and 14.
    c10.userSelect(0);
    EXPECT_EQ(polje(3).text(), QStringLiteral("0,00"));
    EXPECT_EQ(prikaz(23, 7, 14), QStringLiteral("0,00"));
    auto& c11 = combo("cb_428_11");
    c11.userSelect(1);
    EXPECT_EQ(polje(4).text(), QStringLiteral("16,50"));
    // 16,5% of 12.000,00.
    EXPECT_EQ(prikaz(23, 7, 15), QStringLiteral("1.980,00"));
}

// Button9Click and Button10Click fill and clear the first period, Button1Click and Button2Click
// the second. The month counts must follow without any typing.
TEST_F(DohDohodak, TheDateButtonsFillAndClearEachHalf) {
    motor->Button9Click();
    EXPECT_EQ(celija(23, 1, 2), QStringLiteral("01.01.2024"));
    EXPECT_EQ(celija(23, 3, 2), QStringLiteral("31.12.2024"));
    EXPECT_EQ(celija(23, 7, 7), QStringLiteral("12"));
    motor->Button1Click();
    EXPECT_EQ(celija(23, 5, 2), QStringLiteral("01.01.2024"));
    EXPECT_EQ(celija(23, 7, 8), QStringLiteral("12"));
    upis(18, 1, 8, QStringLiteral("10000"));
    // Both periods cover the full year, so the income of 10.000 is compared with the whole base of
    // 12.168 and is the smaller.
    EXPECT_EQ(prikaz(23, 7, 12), QStringLiteral("10.000,00"));
    motor->Button10Click();
    EXPECT_EQ(celija(23, 1, 2), QString());
    EXPECT_EQ(celija(23, 7, 7), QStringLiteral("0"));
    // With the first period cleared its month count is 0, so no income is apportioned, although
    // the second period still stands.
    EXPECT_EQ(prikaz(23, 7, 12), QStringLiteral("0,00"));
    motor->Button2Click();
    EXPECT_EQ(celija(23, 7, 2), QString());
    EXPECT_EQ(celija(23, 7, 8), QStringLiteral("0"));
    EXPECT_TRUE(motor->sg(23).hintText(2, 13).startsWith(QStringLiteral("Članak 13.")));
    // Rows and articles do not run in parallel: rows 13, 14 and 15 belong to articles 13, 17 and
    // 14.
    EXPECT_TRUE(motor->sg(23).hintText(2, 14).startsWith(QStringLiteral("Članak 17.")));
    EXPECT_TRUE(motor->sg(23).hintText(6, 15).startsWith(QStringLiteral("Članak 14.")));
    motor->fcShapeBtn1Click();
    EXPECT_EQ(motor->stranica(), TsZakon);
}

TEST_F(DohDohodak, SelfEmploymentRowsGiveIncomeOrLossAndLine438TakesColumns1And4) {
    upis(18, 1, 8, QStringLiteral("30000"));
    upis(18, 2, 8, QStringLiteral("2000"));
    upis(18, 4, 8, QStringLiteral("-1000"));
    // Column 6 is 30.000 - 2.000 - 1.000 = 27.000. Row 9 of grid 23 leaves column 2 out and so
    // shows 30.000 - 1.000 = 29.000.
    provjeri({{18, 5, 8, "0,00"},
              {18, 6, 8, "27.000,00"},
              {18, 6, 16, "27.000,00"},
              {18, 6, 18, "27.000,00"},
              {23, 7, 9, "29.000,00"},
              {24, 1, 2, "27.000,00"}},
             "red 8");
    upis(18, 7, 8, QStringLiteral("1500"));
    // An amount typed straight into column 6 of row 13 joins the 27.000 of row 8 in the total of
    // row 16.
    upis(18, 6, 13, QStringLiteral("3000"));
    upis(18, 8, 13, QStringLiteral("400"));
    // The amounts in columns 7 and 8 come from different rows, and both must reach row 18 and then
    // columns 2 and 3 of grid 24.
    provjeri({{18, 6, 16, "30.000,00"},
              {18, 7, 18, "1.500,00"},
              {18, 8, 18, "400,00"},
              {24, 2, 2, "1.500,00"},
              {24, 3, 2, "400,00"}},
             "inozemni");
}

TEST_F(DohDohodak, LossCarriedFromEarlierYearsAndThisYearsReduction) {
    upis(21, 1, 3, QStringLiteral("2022"));
    upis(21, 1, 4, QStringLiteral("2024"));
    upis(21, 2, 3, QStringLiteral("3000"));
    // The 3.000 left at the end of the 2022 row opens the 2024 row, which closes with the same
    // amount while nothing else is entered.
    provjeri({{21, 5, 3, "3.000,00"}, {21, 2, 4, "3.000,00"}, {21, 5, 4, "3.000,00"}}, "2022");

    // A reduction in 2024 while 4.3.1 shows no loss becomes line 4.3.2.
    upis(18, 1, 8, QStringLiteral("10000"));
    upis(21, 3, 4, QStringLiteral("1000"));
    // The reduction takes 1.000 from the carried 3.000 and the same 1.000 from the income, leaving
    // 2.000 and 9.000.
    provjeri({{21, 4, 4, "0,00"},
              {21, 5, 4, "2.000,00"},
              {18, 6, 17, "1.000,00"},
              {18, 6, 18, "9.000,00"},
              {24, 1, 2, "9.000,00"}},
             "umanjenje");
    // Typing this year's loss clears the reduction.
    upis(21, 4, 4, QStringLiteral("500"));
    // A loss and a reduction exclude each other in this row: 3.000 + 500 = 3.500 remains to be
    // carried, and the deduction from income goes back to 0.
    provjeri({{21, 3, 4, "0,00"}, {21, 5, 4, "3.500,00"}, {18, 6, 17, "0,00"}}, "gubitak");
}

// Up to five years follow the chosen one, but none after 2024: choosing 2020 fills four rows and
// choosing 2024 fills none.
TEST_F(DohDohodak, TheFirstYearOfTheLossTableFillsTheYearsUpToTheReturnsYear) {
    const struct {
        int godina;
        std::vector<const char*> redovi;  // rows 4 to 8
    } slucajevi[] = {
        {2018, {"2019", "2020", "2021", "2022", "2023"}},
        {2020, {"2021", "2022", "2023", "2024", ""}},
        {2024, {"", "", "", "", ""}},
    };
    for (const auto& s : slucajevi) {
        SetUp();
        // An old amount is put into row 5 beforehand, so that the check at the end of the loop can
        // show that choosing a year empties it.
        motor->sg(21).grid().setCell(2, 5, QStringLiteral("100,00"));
        // The picker takes an item index, not a year: 2018 is item 5 and 2024 is item 11.
        motor->sg(21).comboChanged(1, 3, s.godina - 2013);
        for (int r = 4; r <= 8; ++r)
            EXPECT_EQ(celija(21, 1, r), QString::fromLatin1(s.redovi[static_cast<size_t>(r - 4)]))
                << s.godina << " red " << r;
        EXPECT_EQ(celija(21, 2, 5), QString()) << s.godina;
    }
    // An earlier year leaves the rows as they are.
    motor->sg(21).grid().setCell(1, 6, QStringLiteral("2015"));
    // By the same arithmetic item 2 stands for 2015. This runs on the engine of the last case,
    // where the row of year 6 had been left empty before the test wrote to it.
    motor->sg(21).comboChanged(1, 3, 2);
    EXPECT_EQ(celija(21, 1, 6), QStringLiteral("2015"));
}

TEST_F(DohDohodak, RowsAndTotalsOfEmploymentAndOtherIncome) {
    upis(8, 2, 3, QStringLiteral("5000"));
    upis(8, 3, 3, QStringLiteral("1000"));
    upis(8, 5, 3, QStringLiteral("300"));
    // 5.000 - 1.000 = 4.000 for the row, and the same in the total while the other rows are empty.
    provjeri({{8, 4, 3, "4.000,00"}, {8, 4, 9, "4.000,00"}, {8, 5, 9, "300,00"}}, "4.1.2");
    // A typed income of 4.1.2 stays until the row's amounts change.
    upis(8, 4, 4, QStringLiteral("700"));
    provjeri({{8, 4, 4, "700,00"}, {8, 4, 9, "4.700,00"}}, "upisani dohodak");

    upis(11, 2, 3, QStringLiteral("2000"));
    // A typed income of 4.1.5 stays as typed, out of the total, until any
    // other cell of the grid changes.
    upis(11, 4, 4, QStringLiteral("999"));
    // The total stays at 2.000, the income of row 3, although 999 is shown in row 4.
    provjeri({{11, 4, 4, "999,00"}, {11, 4, 9, "2.000,00"}}, "4.1.5");
    upis(11, 5, 3, QStringLiteral("100"));
    provjeri({{11, 4, 4, "0,00"}, {11, 4, 9, "2.000,00"}, {11, 5, 9, "100,00"}}, "4.1.5 dalje");

    upis(9, 2, 4, QStringLiteral("1000"));
    upis(9, 2, 5, QStringLiteral("500"));
    upis(9, 4, 5, QStringLiteral("90"));
    upis(16, 2, 4, QStringLiteral("250"));
    provjeri({{9, 2, 8, "1.500,00"}, {9, 4, 8, "90,00"}, {16, 2, 10, "250,00"}}, "inozemstvo");

    upis(15, 2, 3, QStringLiteral("1000"));
    upis(15, 3, 3, QStringLiteral("100"));
    upis(15, 4, 3, QStringLiteral("50"));
    upis(15, 6, 3, QStringLiteral("20"));
    // Rows 8 and 10 take no expenses.
    EXPECT_FALSE(motor->sg(15).editCell(4, 8, QStringLiteral("10")));
    upis(15, 2, 8, QStringLiteral("400"));
    // Row 3 gives 1.000 - 100 - 50 = 850, and with the 400 of row 8 the total is 1.250. Adding the
    // 250 of grid 16 makes 1.500 in grid 17. Grid 13 gathers 4.700 + 2.000 + 1.500 = 8.200 from
    // grids 8, 11 and 9, and grid 24 adds the two to 9.700.
    provjeri({{15, 5, 3, "850,00"},
              {15, 5, 8, "400,00"},
              {15, 5, 12, "1.250,00"},
              {15, 6, 12, "20,00"},
              {17, 1, 2, "1.500,00"},
              {13, 1, 2, "8.200,00"},
              {24, 1, 2, "9.700,00"}},
             "4.2.1");

    upis(20, 2, 3, QStringLiteral("400"));
    upis(20, 2, 4, QStringLiteral("100"));
    upis(18, 1, 8, QStringLiteral("3000"));
    // The sum of grid 20 becomes the expense in column 2 of grid 18, so the income is 3.000 - 500
    // = 2.500.
    provjeri({{20, 2, 7, "500,00"}, {18, 2, 8, "500,00"}, {18, 6, 8, "2.500,00"}}, "4.3.5");
}

// Follows a single income entry through the whole return, which shows that the sections are
// recalculated in a workable order.
TEST_F(DohDohodak, OneKeystrokeInSelfEmploymentEndsWithContributionsSection5And9Right) {
    razdoblja(QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"),
              QStringLiteral("01.07.2024"), QStringLiteral("31.12.2024"));
    upis(18, 1, 8, QStringLiteral("24000"));
    // After the contributions, the income of 24.000 less twelve allowances of 560 leaves 17.280.
    // The expected tax of 3.456 is 20% of that, and 3.456 / 24.000 gives the average rate of
    // 14,40. The last two entries must agree, since both grids show the same 216,00.
    provjeri({{23, 7, 10, "12.000,00"},
              {23, 7, 12, "6.084,00"},
              {23, 7, 13, "456,30"},
              {23, 7, 14, "152,10"},
              {23, 7, 15, "456,30"},
              {24, 1, 2, "24.000,00"},
              {29, 1, 3, "17.280,00"},
              {30, 1, 4, "3.456,00"},
              {30, 1, 6, "3.456,00"},
              {30, 1, 7, "14,40"},
              {31, 1, 8, "3.456,00"},
              {31, 1, 13, "3.456,00"},
              {32, 1, 1, "100,00"},
              {32, 1, 2, "216,00"},
              {19, 1, 0, "216,00"}},
             "kaskada");
}
