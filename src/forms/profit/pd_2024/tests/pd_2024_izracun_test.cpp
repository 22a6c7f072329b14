/*
 * Tests the arithmetic of the return and its two tables by typing into cells and controls as a
 * user would, then comparing the texts the grids hold. An edit through editCell starts the
 * calculation, while setCell on the grid beneath only stores a text, which the tests use to plant
 * values without recomputing. The fixture's registry holds the controls, and the form's logic
 * works on them, so the two are replaced together for a new return. The last test checks the
 * scaling of amounts to whole ten-thousandths.
 */
#include "forms/profit/pd_2024/pd_2024_izracun.h"

#include <gtest/gtest.h>

#include <map>

#include "forms/profit/pd_2024/pd_2024.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/sheet_keys.h"

using namespace veltrano;
using namespace veltrano::pd;

namespace {

QString ob(int n) {
    return QStringLiteral("ob_") + QString::number(n);
}

class Izracun : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2025, 3, 31), QTime(10, 15, 0)); });
        novi();
    }
    // The form's logic goes before the registry it was built over.
    void TearDown() override {
        motor.reset();
        Clock::reset();
    }
    // A new window's return.
    void novi() {
        // The old logic must be gone before the next line destroys its registry; assigning the
        // registry first would leave it working on controls that no longer exist.
        motor.reset();
        registar = std::make_unique<ControlRegistry>();
        motor = std::make_unique<Pd2024>(*registar);
    }

    // The user types an amount into line `red` of the return.
    void upisi(int red, const QString& tekst) {
        // In a helper, ASSERT_TRUE ends the helper and not the test, so the row is added to the
        // message to show which entry was refused.
        ASSERT_TRUE(motor->sg_obrazac().editCell(2, red, tekst)) << red;
    }
    QString redak(int red) const { return motor->sg_obrazac().grid().cell(2, red); }
    AmountControl& iznos(int n) { return registar->get<AmountControl>(ob(n)); }
    // Takes the column before the row, as editCell and setCell do.
    QString celija(SheetGrid& s, int stupac, int red) const { return s.grid().cell(stupac, red); }

    std::unique_ptr<ControlRegistry> registar;
    std::unique_ptr<Pd2024> motor;
};

// Each case types its lines in order into a new return; the rows it names
// must then hold these texts.
struct Slucaj {
    const char* naziv;
    QString preneseniGubitak;
    // A vector, because the entries must be typed in the order given; the expected rows can be
    // checked in any order.
    std::vector<std::pair<int, QString>> unos;
    std::map<int, QString> ocekivano;
    QString stopa = {};
    QString dobitIX = {}, gubitakIX = {};
};

}  // namespace

TEST_F(Izracun, TheReturnsLinesFollowEachCaseCheckedByHand) {
    // The fourth case, traced: 1000 of income plus 150 and 50 of increases, less 60 and 40 of
    // decreases, gives 1100. The carried 300 leaves 800, taxed at 10 per cent as 80, and a twelfth
    // of that is the advance of 6,67. Row 48 is the carried loss less the result in row 46: 300 +
    // 500 gives 800 after a loss, 300 - 200 gives 100 after a small profit. For half a cent, 10
    // per cent of 1234,55 is 123,455, which becomes 123,46.
    const std::vector<Slucaj> slucajevi = {
        {"income of exactly 1.000.000,00 keeps the lower rate",
         {},
         {{2, "1000000"}},
         {{4, "1000000,00"}, {44, "1000000,00"}, {51, "10,00"}, {52, "100000,00"}},
         "10,00"},
        {"one cent more takes the higher rate",
         {},
         {{2, "1000000,01"}},
         {{4, "1000000,01"}, {51, "18,00"}, {52, "180000,00"}},
         "18,00"},
        {"expenses above income are a loss of line 4.",
         {},
         {{2, "100"}, {3, "150"}},
         {{4, "0,00"}, {5, "50,00"}, {42, "0,00"}, {46, "-50,00"}, {48, "50,00"}}},
        {"a profit after adjustments above the carried loss is taxed on the rest",
         "300,00",
         {{2, "1000"}, {7, "150"}, {8, "50"}, {30, "60"}, {38, "40"}},
         {{28, "200,00"},
          {37, "40,00"},
          {40, "100,00"},
          {42, "1100,00"},
          {43, "300,00"},
          {44, "800,00"},
          {46, "0,00"},
          {47, "0,00"},
          {48, "0,00"},
          {50, "800,00"},
          {51, "10,00"},
          {52, "80,00"},
          {70, "80,00"},
          {72, "80,00"},
          {74, "80,00"},
          {75, "0,00"},
          {76, "6,67"}},
         "10,00",
         "1100,00",
         "0,00"},
        {"a loss after adjustments adds to the carried loss",
         "300,00",
         {{3, "500"}},
         {{42, "0,00"},
          {44, "0,00"},
          {46, "-500,00"},
          {47, "300,00"},
          {48, "800,00"},
          {52, "0,00"},
          {76, "0,00"}},
         "10,00",
         "0,00",
         "500,00"},
        {"a profit below the carried loss leaves a smaller loss to carry",
         "300,00",
         {{2, "200"}},
         {{42, "0,00"}, {43, "0,00"}, {44, "0,00"}, {46, "200,00"}, {47, "300,00"}, {48, "100,00"}},
         "10,00",
         "0,00",
         "-200,00"},
        {"reliefs equal to the tax leave nothing to pay and refund the advances",
         {},
         {{2, "1000"}, {55, "60"}, {58, "40"}, {73, "30"}},
         {{52, "100,00"},
          {54, "60,00"},
          {57, "40,00"},
          {67, "40,00"},
          {68, "100,00"},
          {70, "0,00"},
          {72, "0,00"},
          {74, "0,00"},
          {75, "30,00"},
          {76, "8,33"}}},
        {"reliefs above the tax do not make it negative",
         {},
         {{2, "1000"}, {56, "70"}, {63, "25"}, {64, "25"}},
         {{54, "70,00"}, {62, "50,00"}, {67, "50,00"}, {68, "120,00"}, {70, "0,00"}, {72, "0,00"}}},
        {"foreign tax above line 53. leaves line 55. at 0",
         {},
         {{2, "1000"}, {71, "150"}},
         {{70, "100,00"}, {72, "0,00"}, {74, "0,00"}, {75, "0,00"}}},
        {"advances below the tax leave the difference to pay",
         {},
         {{2, "1000"}, {71, "20"}, {73, "30"}},
         {{70, "100,00"}, {72, "80,00"}, {74, "50,00"}, {75, "0,00"}}},
        {"a tax ending in half a cent is rounded up", {}, {{2, "1234,55"}}, {{52, "123,46"}}},
        {"a half cent at the higher rate is rounded up too",
         {},
         {{2, "1000000,25"}},
         {{51, "18,00"}, {52, "180000,05"}}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        // A new return for each case, so rows typed for one case cannot enter the sums of the
        // next.
        novi();
        // The transferred loss goes in before the lines, so the edits that follow already count
        // with it.
        if (!s.preneseniGubitak.isEmpty()) iznos(18).setText(s.preneseniGubitak);
        for (const auto& [red, tekst] : s.unos) upisi(red, tekst);
        for (const auto& [red, tekst] : s.ocekivano) EXPECT_EQ(redak(red), tekst) << "row " << red;
        // The rate stands in control 19 as well as in row 51, and the two must agree.
        if (!s.stopa.isEmpty()) {
            EXPECT_EQ(iznos(19).text(), s.stopa);
        }
        // Row 12 of the loss table is the tax period's own: column 3 takes the profit of row 42.
        // Column 4 takes row 46 with its sign turned when that profit is zero, so a profit of 200
        // below the carried loss appears there as -200,00.
        const Grid& ix = motor->sg_obrazac_2().grid();
        if (!s.dobitIX.isEmpty()) {
            EXPECT_EQ(ix.cell(3, 12), s.dobitIX);
        }
        if (!s.gubitakIX.isEmpty()) {
            EXPECT_EQ(ix.cell(4, 12), s.gubitakIX);
        }
    }
}

TEST_F(Izracun, TypingTheIncomeEndsWithEveryDerivedLineRight) {
    // The thousands dot is typed on purpose: the amount must be read as one hundred thousand.
    iznos(18).setText(QStringLiteral("100.000,00"));
    registar->get<SpinEditControl>(ob(20)).setValue(6);
    // There is no income yet, so the share of this donation can become right only through the last
    // edit below.
    ASSERT_TRUE(motor->sgRashodiDar().editCell(4, 1, QStringLiteral("12000")));
    for (const auto& [red, tekst] : std::vector<std::pair<int, const char*>>{{3, "800000"},
                                                                             {7, "5000"},
                                                                             {26, "15000"},
                                                                             {31, "2000"},
                                                                             {39, "3000"},
                                                                             {55, "1000"},
                                                                             {59, "500"},
                                                                             {65, "250"},
                                                                             {71, "300"},
                                                                             {73, "10000"}})
        upisi(red, QString::fromUtf8(tekst));

    // The income comes last, so this single edit has to refresh the rate, the result, the tax, the
    // reliefs, the advance, the loss table and the donations' share.
    upisi(2, QStringLiteral("1.200.000,00"));

    EXPECT_EQ(iznos(19).text(), QStringLiteral("18,00"));
    // 400.000 + 20.000 - 5.000 = 415.000; less the carried 100.000 gives 315.000.
    const std::map<int, QString> ocekivano = {
        {4, "400000,00"},  {5, "0,00"},       {28, "20000,00"},  {37, "3000,00"},  {40, "5000,00"},
        {42, "415000,00"}, {43, "100000,00"}, {44, "315000,00"}, {46, "0,00"},     {47, "0,00"},
        {48, "0,00"},      {50, "315000,00"}, {51, "18,00"},     {52, "56700,00"}, {54, "1000,00"},
        {57, "500,00"},    {62, "250,00"},    {67, "750,00"},    {68, "1750,00"},  {70, "54950,00"},
        {72, "54650,00"},  {74, "44650,00"},  {75, "0,00"},      {76, "9450,00"},
    };
    for (const auto& [red, tekst] : ocekivano) EXPECT_EQ(redak(red), tekst) << "row " << red;
    EXPECT_EQ(celija(motor->sg_obrazac_2(), 3, 12), QStringLiteral("415000,00"));
    EXPECT_EQ(celija(motor->sg_obrazac_2(), 4, 12), QStringLiteral("0,00"));
    // 12.000 of 1.200.000 is 1 per cent.
    EXPECT_EQ(celija(motor->sgRashodiDar(), 3, 3), QStringLiteral("1,00"));
}

TEST_F(Izracun, TheMonthsAndTheTransferredLossRecomputeTheReturnAtOnce) {
    upisi(2, QStringLiteral("1000"));
    // A tax of 100 over the twelve months a new return starts with; four months then give 25,00.
    EXPECT_EQ(redak(76), QStringLiteral("8,33"));
    registar->get<SpinEditControl>(ob(20)).setValue(4);
    EXPECT_EQ(redak(76), QStringLiteral("25,00"));
    // The loss of 400 leaves 600 to tax, so the tax is 60 and a quarter of it 15.
    iznos(18).setText(QStringLiteral("400"));
    EXPECT_EQ(redak(44), QStringLiteral("600,00"));
    EXPECT_EQ(redak(52), QStringLiteral("60,00"));
    EXPECT_EQ(redak(76), QStringLiteral("15,00"));
    // The advance for the next period is computed but open to input: a typed
    // amount stands until the return is computed again.
    upisi(76, QStringLiteral("20"));
    // A typed advance keeps the text as entered, without the two decimals of a computed amount.
    EXPECT_EQ(redak(76), QStringLiteral("20"));
    // Any line that recomputes the return would do here; the advances paid do not enter row 76
    // themselves.
    upisi(73, QStringLiteral("5"));
    EXPECT_EQ(redak(76), QStringLiteral("15,00"));
    // A rate above 100 per cent is brought to 100.
    iznos(19).setText(QStringLiteral("150"));
    EXPECT_EQ(iznos(19).text(), QStringLiteral("100,00"));
    // The whole remaining base of 600 becomes tax at 100 per cent.
    EXPECT_EQ(redak(52), QStringLiteral("600,00"));
}

TEST_F(Izracun, ACellThatHoldsNoNumberStopsTheCalculationWithNothingWritten) {
    upisi(2, QStringLiteral("1000"));
    // Both cells are set directly, so the return is not recomputed yet and row 72 still holds the
    // 100,00 of the first edit.
    motor->sg_obrazac().grid().setCell(2, 71, QStringLiteral("30"));
    motor->sg_obrazac().grid().setCell(2, 73, QStringLiteral("deset"));
    try {
        IzracunObrasca(*motor);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cell does not contain a float value")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("redak 73"))) << e.message().toStdString();
    }
    // Had row 72 been written before the bad cell was met, it would hold 100 - 30 = 70,00.
    EXPECT_EQ(redak(72), QStringLiteral("100,00"));
    // An edit: the lines of its own step are written before the return is read.
    EXPECT_THROW(upisi(3, QStringLiteral("2000")), Error);
    // Row 5 already shows the new loss, 2000 - 1000, while row 44 keeps the base from before the
    // edit because the calculation stopped at row 73.
    EXPECT_EQ(redak(5), QStringLiteral("1000,00"));
    EXPECT_EQ(redak(44), QStringLiteral("1000,00"));
}

TEST_F(Izracun, TheLossTableCarriesTheTransferOnlyWhileAutomatic) {
    SheetGrid& ix = motor->sg_obrazac_2();
    // 2017: brought forward 100, profit 30, expiring 20: 50 goes on to 2018.
    ASSERT_TRUE(ix.editCell(2, 5, QStringLiteral("100")));
    ASSERT_TRUE(ix.editCell(3, 5, QStringLiteral("30")));
    ASSERT_TRUE(ix.editCell(5, 5, QStringLiteral("20")));
    EXPECT_EQ(celija(ix, 6, 5), QStringLiteral("50,00"));
    // The transfer in column 6 becomes the amount brought forward in column 2 of the next row.
    EXPECT_EQ(celija(ix, 2, 6), QStringLiteral("50,00"));
    // The next year's own transfer waits for its edit.
    EXPECT_EQ(celija(ix, 6, 6), QString());
    // A profit above the loss transfers nothing.
    ASSERT_TRUE(ix.editCell(3, 5, QStringLiteral("200")));
    // 100 - 200 - 20 would be negative; the transfer stops at zero, and the next row follows it.
    EXPECT_EQ(celija(ix, 6, 5), QStringLiteral("0,00"));
    EXPECT_EQ(celija(ix, 2, 6), QStringLiteral("0,00"));
    // A transfer typed over is recomputed from its row.
    ASSERT_TRUE(ix.editCell(6, 5, QStringLiteral("999")));
    EXPECT_EQ(celija(ix, 6, 5), QStringLiteral("0,00"));

    // The tax period's row changes nothing outside it.
    std::map<std::pair<int, int>, QString> prije;
    for (int r = 2; r <= 12; ++r)
        for (int c = 2; c <= 6; ++c) prije[{c, r}] = celija(ix, c, r);
    ASSERT_TRUE(ix.editCell(4, 12, QStringLiteral("70")));
    EXPECT_EQ(celija(ix, 6, 12), QStringLiteral("70,00"));
    for (const auto& [cr, tekst] : prije) {
        // The typed loss and the transfer computed from it are the two cells allowed to differ.
        if (cr != std::pair{4, 12} && cr != std::pair{6, 12}) {
            EXPECT_EQ(celija(ix, cr.first, cr.second), tekst) << cr.first << "/" << cr.second;
        }
    }

    // Unticked, every cell is entered by hand.
    registar->get<CheckBoxControl>(QStringLiteral("cbAutomatski")).setChecked(false);
    ASSERT_TRUE(ix.editCell(2, 7, QStringLiteral("500")));
    // With the box unticked neither the row's transfer nor the next row's opening amount follows
    // the entry.
    EXPECT_EQ(celija(ix, 6, 7), QString());
    EXPECT_EQ(celija(ix, 2, 8), QStringLiteral("0,00"));
}

TEST_F(Izracun, TheDonationsAreSummedAndTheirShareFollowsTheIncome) {
    SheetGrid& x = motor->sgRashodiDar();
    upisi(2, QStringLiteral("100000"));
    ASSERT_TRUE(x.editCell(4, 1, QStringLiteral("1000")));
    // 1.000 of 100.000 is 1 per cent.
    EXPECT_EQ(celija(x, 3, 3), QStringLiteral("1,00"));
    EXPECT_EQ(celija(x, 4, 14), QStringLiteral("1000,00"));
    ASSERT_TRUE(x.editCell(4, 4, QStringLiteral("200")));
    ASSERT_TRUE(x.editCell(4, 7, QStringLiteral("50")));
    ASSERT_TRUE(x.editCell(4, 9, QStringLiteral("25,5")));
    // Row 5 sums the recipients' amounts, 50 + 25,50. Row 14 then adds rows 1, 4 and 5: 1000 + 200
    // + 75,50 = 1275,50.
    EXPECT_EQ(celija(x, 4, 5), QStringLiteral("75,50"));
    EXPECT_EQ(celija(x, 4, 14), QStringLiteral("1275,50"));
    // Line 5. and the previous period's share start nothing.
    ASSERT_TRUE(x.editCell(4, 15, QStringLiteral("900")));
    ASSERT_TRUE(x.editCell(3, 2, QStringLiteral("2")));
    EXPECT_EQ(celija(x, 4, 14), QStringLiteral("1275,50"));
    // A new income moves the share; no income gives 0.
    upisi(2, QStringLiteral("50000"));
    // The share is taken from row 1 alone: 1.000 of 50.000 is 2 per cent, where the total of
    // 1275,50 would give 2,55.
    EXPECT_EQ(celija(x, 3, 3), QStringLiteral("2,00"));
    upisi(2, QStringLiteral("0"));
    // Zero income must be caught before the division.
    EXPECT_EQ(celija(x, 3, 3), QStringLiteral("0,00"));
}

TEST_F(Izracun, TheEuroButtonDividesTheLossTableByTheKunaRate) {
    SheetGrid& ix = motor->sg_obrazac_2();
    // At the fixed rate of 7,53450 kuna to the euro, 7534,50 gives 1000,00 and 75.345,00 gives
    // 10000,00. The second amount also shows that a thousands dot is accepted.
    ix.grid().setCell(2, 3, QStringLiteral("7534,50"));
    ix.grid().setCell(6, 12, QStringLiteral("75.345,00"));
    ix.grid().setCell(4, 4, QStringLiteral("x"));
    Button8Click(*motor);
    EXPECT_EQ(celija(ix, 2, 3), QStringLiteral("1000,00"));
    EXPECT_EQ(celija(ix, 6, 12), QStringLiteral("10000,00"));
    // Zeros, empty cells and text stay as they are.
    EXPECT_EQ(celija(ix, 3, 3), QStringLiteral("0,00"));
    EXPECT_EQ(celija(ix, 6, 3), QString());
    EXPECT_EQ(celija(ix, 4, 4), QStringLiteral("x"));
    // Twice divides twice.
    Button8Click(*motor);
    // Nothing records that the table was already converted: 1000 / 7,5345 = 132,72.
    EXPECT_EQ(celija(ix, 2, 3), QStringLiteral("132,72"));
}

// Amounts become whole ten-thousandths, so 1234,55 is 12345500. A half is rounded away from zero,
// which takes -0,00005 to -1, and the binary remainder of 0.1 + 0.2 must not show.
TEST(Desettisucinke, AmountsAreScaledOnTheirDecimalDigits) {
    EXPECT_EQ(UDesettisucinke(0.0L), 0);
    EXPECT_EQ(UDesettisucinke(1234.55), 12345500);
    EXPECT_EQ(UDesettisucinke(-0.00005L), -1);
    EXPECT_EQ(UDesettisucinke(0.1 + 0.2), 3000);
    EXPECT_EQ(UDesettisucinke(99999999999999.99L), 999999999999999900LL);
    // Scaled, this would be 1e19, more than a signed 64-bit integer can hold, so an error is
    // expected instead of a wrapped number.
    EXPECT_THROW(UDesettisucinke(1e15L), Error);
}
