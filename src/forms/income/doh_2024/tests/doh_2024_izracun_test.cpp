/*
 * Drives the whole 2024 return form through its grids and controls and compares the amounts it
 * shows with figures worked out by hand. An edit made as the user would make it sets off the
 * computation, from the income of section 4 through the total and the allowance to the tax, its
 * reductions and the difference to pay or refund. A figure put in by code sets nothing off, so it
 * has to be in place before the edit that follows it. The tests share one fixture, which builds a
 * new form on new controls, and table cases rebuild it between rows.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "forms/income/doh_2024/doh_2024.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::doh;

namespace {

// A cell of the return and the amount it should show.
struct Ocekivano {
    // The column stands before the row, in the same order as the grid's own cell calls.
    int grid, stupac, red;
    const char* iznos;
};

class DohIzracun : public ::testing::Test {
public:
    // A new window on new controls (also between the cases of a table).
    void SetUp() override {
        // The form works on the registry it was given by reference, so the old form has to go
        // before its registry is replaced.
        motor.reset();
        kontrole_ = std::make_unique<ControlRegistry>();
        motor = std::make_unique<Dohodak2024>(*kontrole_);
        motor->FormCreate();
    }
    // The user types into a cell and leaves it.
    void upis(int grid, int c, int r, const QString& tekst) {
        // ASSERT_TRUE leaves only this helper: a refused edit marks the test as failed, but the
        // calling test runs on.
        ASSERT_TRUE(motor->sg(grid).editCell(c, r, tekst)) << grid << ' ' << c << ' ' << r;
    }
    // A figure that another part of the return computes, set by code.
    void postavi(int grid, int c, int r, const QString& tekst) {
        // Writes past editCell, so nothing is recomputed and the text is not checked; the next
        // upis picks it up.
        motor->sg(grid).grid().setCell(c, r, tekst);
    }
    // Reads the cell as a number and formats it again, so a cell holding 18,24000 compares as
    // 18,24.
    QString prikaz(int grid, int c, int r) const { return BrojUIznos(motor->iznos(grid, c, r)); }
    void provjeri(const std::vector<Ocekivano>& ocekivano, const char* slucaj) const {
        // EXPECT_EQ rather than ASSERT_EQ, so one wrong line does not hide the lines that depend
        // on it; the message names the case and the cell.
        for (const Ocekivano& o : ocekivano)
            EXPECT_EQ(prikaz(o.grid, o.stupac, o.red), QString::fromUtf8(o.iznos))
                << slucaj << ": sg_" << o.grid << " (" << o.stupac << ',' << o.red << ')';
    }
    // Builds the control's name from the number: polje(7) is DOH_7, the lower rate, polje(8) the
    // higher one and polje(6) the threshold.
    AmountControl& polje(int n) {
        return kontrole().get<AmountControl>(QStringLiteral("DOH_") + QString::number(n));
    }

    ControlRegistry& kontrole() { return *kontrole_; }

    // Declared before the form, and so destroyed after it, because members are destroyed in
    // reverse order.
    std::unique_ptr<ControlRegistry> kontrole_;
    std::unique_ptr<Dohodak2024> motor;
};

// A salary of 60.000,00 in 4.1.1: the cells of sections 5 and 9 that follow,
// with the allowance of 560,00 in every month and the rates 20 and 30.
const std::vector<Ocekivano> kPlaca60000 = {
    {13, 1, 2, "60.000,00"}, {24, 1, 2, "60.000,00"}, {24, 2, 2, "0,00"},
    {28, 4, 16, "6.720,00"}, {28, 4, 18, "6.720,00"}, {29, 1, 1, "60.000,00"},
    {29, 1, 2, "6.720,00"},  {29, 1, 3, "53.280,00"}, {30, 1, 1, "53.280,00"},
    {30, 1, 2, "50.400,00"}, {30, 1, 3, "2.880,00"},  {30, 1, 4, "10.080,00"},
    {30, 1, 5, "864,00"},    {30, 1, 6, "10.944,00"}, {30, 1, 7, "18,24"},
    {31, 1, 1, "0,00"},      {31, 1, 2, "0,00"},      {31, 1, 3, "0,00"},
    {31, 1, 4, "0,00"},      {31, 1, 6, "0,00"},      {31, 1, 7, "0,00"},
    {31, 1, 8, "10.944,00"}, {31, 1, 9, "0,00"},      {31, 1, 10, "0,00"},
    {31, 1, 11, "0,00"},     {31, 1, 12, "0,00"},     {31, 1, 13, "10.944,00"},
    {31, 1, 14, "0,00"},     {32, 1, 1, "0,00"},      {32, 1, 2, "0,00"},
    {19, 1, 0, "0,00"},
};

}  // namespace

TEST_F(DohIzracun, OneSalaryTypedIn411EndsWithEveryLineOfSections5And9Right) {
    // Column 4 is column 2 less column 3, 61.000 - 1.000 = 60.000, and row 9 carries the total of
    // the section.
    upis(7, 2, 3, QStringLiteral("61000"));
    upis(7, 3, 3, QStringLiteral("1000"));
    EXPECT_EQ(prikaz(7, 4, 3), QStringLiteral("60.000,00"));
    EXPECT_EQ(prikaz(7, 4, 9), QStringLiteral("60.000,00"));
    provjeri(kPlaca60000, "plaća");
    // The line 9.5 writes five decimals and shows two.
    EXPECT_EQ(motor->sg(30).grid().cell(1, 7), QStringLiteral("18,24000"));
    EXPECT_EQ(motor->sg(30).displayText(1, 6), QStringLiteral("10.944,00"));
    // The shared values follow the edit.
    EXPECT_EQ(motor->varijable().sveukupno_5, 60000);
    // 50.400 at 20 % is 10.080, and 10.080 + 864 = 10.944 of tax on 60.000 gives the average rate
    // of 18,24 %.
    EXPECT_EQ(motor->varijable().porez_9_5_4, 10080);
    // An exact comparison, so the literal needs its L: where long double is wider than double, a
    // plain 18.24 would be another value.
    EXPECT_EQ(motor->varijable().stopa_9_5_7, 18.24L);
}

TEST_F(DohIzracun, CasesOfTheTaxTheReductionsAndTheDifference) {
    struct Slucaj {
        const char* naziv;
        // Takes the fixture and not the form, because SetUp replaces the form before each case
        // runs.
        std::function<void(DohIzracun&)> unos;
        std::vector<Ocekivano> ocekivano;
    };
    // Each case changes one thing against a plain salary, so its figures can be followed by hand.
    // In the first, an income of 5.000 is below the yearly allowance of 6.720, so the allowance
    // used is cut to 5.000 and the base is 0.
    const std::vector<Slucaj> slucajevi = {
        {"dohodak ispod osobnog odbitka",
         [](DohIzracun& t) { t.upis(7, 2, 3, QStringLiteral("5000")); },
         {{29, 1, 1, "5.000,00"},
          {29, 1, 2, "5.000,00"},
          {29, 1, 3, "0,00"},
          {30, 1, 6, "0,00"},
          {30, 1, 7, "0,00"},
          {31, 1, 13, "0,00"}}},
        {"povrat",
         [](DohIzracun& t) {
             // Tax of 10.944 against 12.000 already paid: nothing is left to pay and 12.000 -
             // 10.944 = 1.056 comes back.
             t.upis(7, 2, 3, QStringLiteral("60000"));
             t.upis(7, 5, 3, QStringLiteral("12000"));
         },
         {{24, 2, 2, "12.000,00"},
          {31, 1, 9, "12.000,00"},
          {31, 1, 12, "12.000,00"},
          {31, 1, 13, "0,00"},
          {31, 1, 14, "1.056,00"}}},
        {"upisani 9.6.5.",
         [](DohIzracun& t) {
             // The amount typed into 9.6.5 is kept by the computation its own edit starts, and
             // lowers the tax: 10.944 - 1.000 = 9.944.
             t.upis(7, 2, 3, QStringLiteral("60000"));
             t.upis(31, 1, 5, QStringLiteral("1000"));
         },
         {{31, 1, 5, "1.000,00"}, {31, 1, 8, "9.944,00"}, {31, 1, 13, "9.944,00"}}},
        {"mirovina, pola poreza",
         [](DohIzracun& t) {
             // Total 80.000, base 73.280, tax 10.080 + 22.880 × 30 % = 16.944, average rate 21,18
             // %. The pension's part of the tax is 20.000 × 21,18 % = 4.236, and half of it,
             // 2.118, is taken off.
             t.postavi(11, 4, 9, QStringLiteral("20000,00"));
             t.upis(7, 2, 3, QStringLiteral("60000"));
         },
         {{13, 1, 2, "80.000,00"},
          {29, 1, 3, "73.280,00"},
          {30, 1, 3, "22.880,00"},
          {30, 1, 6, "16.944,00"},
          {30, 1, 7, "21,18"},
          {31, 1, 6, "2.118,00"},
          {31, 1, 8, "14.826,00"}}},
        {"Vukovar u cijelosti, potpomognuto područje pola",
         [](DohIzracun& t) {
             // The shares of the total are 10 % in row 3 and 20 % in row 4. Row 4 frees its whole
             // part of the tax, 10.944 × 20 % = 2.188,80; row 3 frees half of its part, 1.094,40 /
             // 2 = 547,20.
             t.upis(7, 2, 3, QStringLiteral("60000"));
             t.upis(22, 2, 3, QStringLiteral("6000"));
             t.upis(22, 2, 4, QStringLiteral("12000"));
         },
         {{22, 3, 3, "10,00"},
          {22, 3, 4, "20,00"},
          {31, 1, 1, "2.188,80"},
          {31, 1, 2, "547,20"},
          {31, 1, 3, "2.736,00"},
          {31, 1, 8, "8.208,00"}}},
        {"HRVI",
         [](DohIzracun& t) {
             // Half of the income qualifies and the disability is 80 %, so the reduction is 10.944
             // × 50 % × 80 % = 4.377,60.
             t.upis(7, 2, 3, QStringLiteral("60000"));
             t.upis(14, 1, 3, QStringLiteral("80"));
             t.upis(14, 2, 3, QStringLiteral("30000"));
         },
         {{14, 3, 3, "50,00"}, {31, 1, 4, "4.377,60"}, {31, 1, 8, "6.566,40"}}},
        {"inozemni porez do iznosa koji otpada na inozemni dohodak",
         [](DohIzracun& t) {
             // The credit is the smaller of the tax paid abroad, 3.000, and the tax falling on the
             // foreign income at the average rate, 10.000 × 18,24 % = 1.824.
             t.postavi(9, 2, 8, QStringLiteral("10000,00"));
             t.postavi(9, 4, 8, QStringLiteral("3000,00"));
             t.upis(7, 2, 3, QStringLiteral("50000"));
         },
         {{24, 1, 2, "60.000,00"},
          {24, 3, 2, "3.000,00"},
          {31, 1, 10, "3.000,00"},
          {31, 1, 11, "1.824,00"},
          {31, 1, 12, "1.824,00"},
          {31, 1, 13, "9.120,00"}}},
        {"gubitak: nema prosječne stope",
         [](DohIzracun& t) {
             // The total is -5.000 + 1.000 + 0 = -4.000. The allowance used follows it below zero
             // while base and rate stay at 0, and the shares are still divided by the negative
             // total: 1.000 / -4.000 = -25 % and -5.000 / -4.000 = 125 %.
             t.postavi(18, 6, 18, QStringLiteral("-5000,00"));
             t.postavi(10, 2, 8, QStringLiteral("1000,00"));
             t.upis(7, 2, 3, QStringLiteral("0"));
         },
         {{24, 1, 2, "-4.000,00"},
          {10, 5, 8, "-25,00"},
          {29, 1, 2, "-4.000,00"},
          {29, 1, 3, "0,00"},
          {30, 1, 7, "0,00"},
          {32, 1, 1, "125,00"}}},
        {"nula ukupnog dohotka",
         [](DohIzracun& t) {
             // With a total of 0 there is nothing to divide by. The figures planted here show
             // which shares are then left alone (12,00 and 7,00) and which is set back to zero
             // (9,00).
             t.postavi(22, 3, 3, QStringLiteral("12,00"));
             t.postavi(14, 3, 3, QStringLiteral("7,00"));
             t.postavi(10, 5, 8, QStringLiteral("9,00"));
             t.upis(22, 2, 3, QStringLiteral("500"));
             t.upis(14, 2, 3, QStringLiteral("500"));
         },
         {{24, 1, 2, "0,00"},
          {22, 3, 3, "12,00"},
          {22, 3, 4, "0,00"},
          {14, 3, 3, "7,00"},
          {10, 5, 8, "0,00"},
          {30, 1, 7, "0,00"},
          {32, 1, 1, "0,00"}}},
    };
    for (const Slucaj& s : slucajevi) {
        // Starts each case on an empty form, since amounts left by the case before would enter its
        // totals.
        SetUp();
        s.unos(*this);
        provjeri(s.ocekivano, s.naziv);
    }
}

TEST_F(DohIzracun, TheAdvanceTakesATwelfthWhateverTheMonthsAndNoneWithoutActivity) {
    // Activity makes up 30.000 of 60.000, a share of 50 %. The advance is figured at 15 and 25 %,
    // not at the form's 20 and 30: (7.560 + 720) × 50 % / 12 = 345.
    postavi(18, 6, 18, QStringLiteral("30000,00"));
    upis(7, 2, 3, QStringLiteral("30000"));
    provjeri({{24, 1, 2, "60.000,00"}, {32, 1, 1, "50,00"}, {32, 1, 2, "345,00"}}, "12");
    EXPECT_EQ(prikaz(19, 1, 0), QStringLiteral("345,00"));
    auto& mjeseci = kontrole().get<EditControl>(QStringLiteral("DOH_9"));
    // No cell is edited after this, so the figures checked below rest on the control's own change.
    // Six months still give 345; only zero months clear the advance.
    mjeseci.setText(QStringLiteral("6"));
    provjeri({{32, 1, 2, "345,00"}, {19, 1, 0, "345,00"}}, "6");
    mjeseci.setText(QStringLiteral("0"));
    provjeri({{32, 1, 2, "0,00"}, {19, 1, 0, "0,00"}}, "0");
}

TEST_F(DohIzracun, PredujamPorezSplitsAtTheThresholdAndTakesATwelfth) {
    struct {
        // The base, the activity's share in percent and the monthly advance. At 60.400 the 10.000
        // above the threshold bear 25 %, and a base of zero or less gives 0.
        long double osnovica, udio, predujam;
    } const slucajevi[] = {
        {53280, 50, 345},
        {50400, 100, 630},
        {0, 100, 0},
        {-1000, 100, 0},
        {60400, 12, 0.12L * (7560 + 2500) / 12},
    };
    // Both sides are rounded to two decimals, so that the last digits of the division by twelve do
    // not decide.
    for (const auto& s : slucajevi)
        EXPECT_EQ(Zaokruzi2(Dohodak2024::PredujamPorez(s.osnovica, s.udio)), Zaokruzi2(s.predujam))
            << static_cast<double>(s.osnovica);
}

TEST_F(DohIzracun, ACityOfTheListSetsBothRatesTheCaptionsAndTheTax) {
    upis(7, 2, 3, QStringLiteral("60000"));
    auto& gradovi = kontrole().get<ComboControl>(QStringLiteral("cbGradPrirez"));
    // A row no shipped city has.
    const std::vector<ComboItem> stavke =
        Dohodak2024::stavkeGradova({{"Probni grad", "23,00", "33,00", 23, 33}});
    ASSERT_EQ(stavke.size(), 1u);
    ASSERT_EQ(stavke[0].text, QStringLiteral("Probni grad [23,00/33,00]"));
    // A copy, not a reference, so the shipped list outlives the setItems below and can be put
    // back.
    const auto izvorne = gradovi.items();
    gradovi.setItems(stavke);
    gradovi.userSelect(0);
    EXPECT_EQ(polje(7).text(), QStringLiteral("23,00"));
    EXPECT_EQ(polje(8).text(), QStringLiteral("33,00"));
    EXPECT_EQ(motor->StopaNiza(), 23);
    EXPECT_EQ(motor->StopaVisa(), 33);
    // Column 0 holds the captions; they have to be rewritten with the new rates along with the
    // amounts.
    const Grid& g = motor->sg(30).grid();
    EXPECT_EQ(
        g.cell(0, 2),
        QStringLiteral("9.5.2. DIO POREZNE OSNOVICE DO 50.400,00 EURA ZA PRIMJENU STOPE 23,00%"));
    EXPECT_EQ(
        g.cell(0, 3),
        QStringLiteral("9.5.3. DIO POREZNE OSNOVICE ZA PRIMJENU STOPE 33,00% (9.5.1. - 9.5.2.)"));
    EXPECT_EQ(g.cell(0, 4),
              QStringLiteral("9.5.4. GODIŠNJI POREZ PO STOPI 23,00% (9.5.2. * 23,00%)"));
    EXPECT_EQ(g.cell(0, 5),
              QStringLiteral("9.5.5. GODIŠNJI POREZ PO STOPI 33,00% (9.5.3. * 33,00%)"));
    // 50.400 × 23 % = 11.592 and 2.880 × 33 % = 950,40.
    provjeri({{30, 1, 4, "11.592,00"}, {30, 1, 5, "950,40"}, {30, 1, 6, "12.542,40"}}, "23/33");

    // A shipped city with its own rates.
    gradovi.setItems(izvorne);
    // Searches by text, so the test does not depend on the city's place in the list; the bracket
    // keeps out longer names with the same beginning.
    std::size_t baska = 0;
    while (baska < izvorne.size() && !izvorne[baska].text.startsWith(QStringLiteral("Baška [")))
        ++baska;
    // Has to stop the test here, because the index is used right after.
    ASSERT_LT(baska, izvorne.size());
    EXPECT_EQ(izvorne[baska].text, QStringLiteral("Baška [15,00/25,00]"));
    gradovi.userSelect(static_cast<int>(baska));
    EXPECT_EQ(polje(7).text(), QStringLiteral("15,00"));
    EXPECT_EQ(polje(8).text(), QStringLiteral("25,00"));
    provjeri({{30, 1, 4, "7.560,00"}, {30, 1, 5, "720,00"}, {30, 1, 6, "8.280,00"}}, "Baška");
}

TEST_F(DohIzracun, TheThresholdAloneChangesNothingUntilTheNextEdit) {
    upis(7, 2, 3, QStringLiteral("60000"));
    // Unlike the choice of a city, a new threshold does not recompute by itself.
    polje(6).setText(QStringLiteral("40.000,00"));
    provjeri({{30, 1, 2, "50.400,00"}, {30, 1, 6, "10.944,00"}}, "prije");
    // The threshold's text in the caption stays as the form prints it.
    upis(7, 2, 4, QStringLiteral("0"));
    provjeri({{30, 1, 2, "40.000,00"}, {30, 1, 3, "13.280,00"}, {30, 1, 6, "11.984,00"}},
             "poslije");
    // The amounts already use 40.000 (tax 8.000 + 3.984 = 11.984), while the caption still names
    // 50.400.
    EXPECT_TRUE(motor->sg(30).grid().cell(0, 2).contains(QStringLiteral("DO 50.400,00 EURA")));
}

TEST_F(DohIzracun, ContributionsOfLine3CountInTheAllowanceOf92) {
    upis(7, 2, 3, QStringLiteral("60000"));
    // 300 + 200 = 500 joins the allowance: 6.720 + 500 = 7.220, which leaves a base of 52.780.
    upis(5, 1, 1, QStringLiteral("300"));
    upis(5, 1, 2, QStringLiteral("200"));
    provjeri({{5, 1, 3, "500,00"},
              {28, 4, 17, "500,00"},
              {28, 4, 18, "7.220,00"},
              {29, 1, 3, "52.780,00"}},
             "3.3");
    // A coefficient of increase in March: 0,5 × 560,00.
    upis(28, 2, 6, QStringLiteral("0,5"));
    provjeri({{28, 3, 6, "280,00"}, {28, 4, 6, "840,00"}, {28, 4, 16, "7.000,00"}}, "9.1");
}

TEST_F(DohIzracun, ATextThatIsNotANumberStopsTheComputationNamingTheCell) {
    upis(7, 2, 3, QStringLiteral("60000"));
    // Planted by code, because the text has to be in the cell before the computation reads it.
    postavi(7, 5, 4, QStringLiteral("dvadeset"));
    try {
        motor->sg(7).editCell(2, 3, QStringLiteral("70000"));
        // FAIL returns from the test without throwing, so the handler below does not catch it.
        FAIL() << "expected an error";
    } catch (const Error& e) {
        // The message gives the row before the column, the reverse of the order in the cell calls.
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"sg_7\", redak 4, stupac 5")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("dvadeset")));
    }
    // The later lines keep the figures of the last whole computation.
    provjeri({{24, 1, 2, "60.000,00"}, {30, 1, 6, "10.944,00"}}, "zaustavljeno");
}

TEST_F(DohIzracun, TheAutomatic964RunsOnlyWhileItsBoxIsTicked) {
    int puta = 0;
    motor->postaviAutomatski964([&puta] { ++puta; });
    upis(24, 1, 2, QStringLiteral("1000"));
    // The box starts unticked, so the first edit must not run the callback.
    EXPECT_EQ(puta, 0);
    kontrole().get<CheckBoxControl>(QStringLiteral("cb964")).setChecked(true);
    upis(24, 1, 2, QStringLiteral("2000"));
    upis(13, 1, 2, QStringLiteral("2000"));
    // One run for each of the two edits, in section 5 as well as in grid 13.
    EXPECT_EQ(puta, 2);
    // An edit of the income of section 4 runs it too, once its totals stand.
    upis(7, 2, 3, QStringLiteral("2000"));
    // Exactly one more: the totals this edit rewrites in grids 13 and 24 must not each run the
    // callback again.
    EXPECT_EQ(puta, 3);
    kontrole().get<CheckBoxControl>(QStringLiteral("cb964")).setChecked(false);
    upis(7, 2, 3, QStringLiteral("3000"));
    upis(24, 1, 2, QStringLiteral("3000"));
    EXPECT_EQ(puta, 3);
}

TEST_F(DohIzracun, TheFootnotesOfTheReductionsNameTheirLines) {
    const QString n = Dohodak2024::napomene_9_6();
    // Only the markers are looked for, so the wording of the notes can change freely.
    for (const char* oznaka : {"<3>", "<4>", "<5>"})
        EXPECT_TRUE(n.contains(QString::fromLatin1(oznaka))) << oznaka;
}
