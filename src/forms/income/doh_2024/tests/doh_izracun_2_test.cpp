/*
 * Checks the calculation window that works beside the return. The window takes figures out of the
 * linked return when told to fill, recalculates its own rows and fields as they are edited, and
 * writes results back when told to insert; a tick box in the return's registry makes that round
 * trip follow an edit of the return. The tests therefore look at both sides and put the return's
 * figures in place before using the buttons. Linking is done by postaviObrazac, and a null link
 * has to turn the exchange off.
 */
#include "forms/income/doh_2024/doh_izracun_2.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "forms/income/doh_2024/doh_2024.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::doh;

namespace {

QString S(const char* t) {
    return QString::fromUtf8(t);
}

class DohIzracun2 : public ::testing::Test {
public:
    // Public because tests call it again to get a clean state in mid-body. The window is released
    // before the return it points to, and the return before the registry it was built on.
    void SetUp() override {
        izracun.reset();
        motor.reset();
        kontrole = std::make_unique<ControlRegistry>();
        motor = std::make_unique<Dohodak2024>(*kontrole);
        motor->FormCreate();
        izracun = std::make_unique<Izracun2>();
        izracun->postaviObrazac(motor.get());
    }
    Grid& g(int n) { return motor->sg(n).grid(); }
    Grid& g964() { return izracun->sg_964().grid(); }
    QString prikaz(int grid, int c, int r) const { return BrojUIznos(motor->iznos(grid, c, r)); }
    QString prikaz964(int c, int r) { return izracun->sg_964().displayText(c, r); }
    // ASSERT ends this helper, not the calling test, which goes on after the failure is recorded.
    void upis(int grid, int c, int r, const QString& tekst) {
        ASSERT_TRUE(motor->sg(grid).editCell(c, r, tekst)) << grid << ' ' << c << ' ' << r;
    }
    void upis964(int c, int r, const char* tekst) {
        // A null text means that the case leaves the cell untouched.
        if (tekst) izracun->sg_964().editCell(c, r, S(tekst));
    }
    AmountControl& polje(const char* ime) {
        return izracun->kontrole().get<AmountControl>(QString::fromLatin1(ime));
    }
    // The return of the HRVI example: employment income 24.000,00 (4.1.7),
    // other income 6.000,00, all income 30.000,00, and an allowance of
    // 15.000,00 (8.280,00 of contributions in 3.1) that leaves a base of
    // 15.000,00 and a tax of 3.000,00 at 20 %.
    void primjerHrvi() {
        upis(7, 2, 3, S("24000"));
        upis(15, 2, 11, S("6000"));
        upis(5, 1, 1, S("8280"));
        // These totals come from the edits alone. Checking them here shows whether a later
        // mismatch stems from the starting figures.
        ASSERT_EQ(prikaz(13, 1, 2), S("24.000,00"));
        ASSERT_EQ(prikaz(24, 1, 2), S("30.000,00"));
        ASSERT_EQ(prikaz(30, 1, 6), S("3.000,00"));
    }
    // A HRVI period of line 1.6, as set by its buttons (no validation runs).
    void razdoblje(int red, const char* od, const char* doDatuma, const char* hrvi,
                   const char* postotak) {
        g(2).setCell(2, red, S(od));
        g(2).setCell(4, red, S(doDatuma));
        g(2).setCell(5, red, S(hrvi));
        g(2).setCell(10, red, S(postotak));
    }

    // The declaration order makes destruction run window, return, registry.
    std::unique_ptr<ControlRegistry> kontrole;
    std::unique_ptr<Dohodak2024> motor;
    std::unique_ptr<Izracun2> izracun;
};

}  // namespace

TEST_F(DohIzracun2, ARowOf964SpreadsTheIncomeOverThePeriodAndWorksOutItsReduction) {
    // First case: 24.000 ÷ 12 = 2.000 a month, times 6 months 12.000, which is 40 % of 30.000;
    // 3.000 × 40 % × 60 % = 720. A full year takes the income itself, as 12 × 2.083,33 would give
    // 24.999,96. From 15 March 9 months count, so the started month is left out. No end date gives
    // 0 months, and a missing total gives a share of 0 in place of a division.
    const struct {
        const char* naziv;
        const char *od, *doDatuma, *postotak, *dohodak, *sveukupno, *porez;
        // months, per month, period income, share, reduction
        const char *mjeseci, *poMjesecu, *razdoblja, *udio, *umanjenje;
    } slucajevi[] = {
        {"pola godine", "01.07.2024", "31.12.2024", "60", "24000", "30000", "3000", "6", "2.000,00",
         "12.000,00", "40,00", "720,00"},
        {"cijela godina bez dijeljenja s 12", "01.01.2024", "31.12.2024", "100", "25000", "25000",
         "2000", "12", "2.083,33", "25.000,00", "100,00", "2.000,00"},
        {"od sredine mjeseca", "15.03.2024", "31.12.2024", "50", "12000", "24000", "1000", "9",
         "1.000,00", "9.000,00", "37,50", "187,50"},
        {"bez datuma do", "01.07.2024", nullptr, "60", "24000", "30000", "3000", "0", "2.000,00",
         "0,00", "0,00", "0,00"},
        {"bez sveukupnog dohotka", "01.07.2024", "31.12.2024", "60", "24000", nullptr, "3000", "6",
         "2.000,00", "12.000,00", "0,00", "0,00"},
    };
    for (const auto& s : slucajevi) {
        SetUp();
        // Columns 0, 1, 3, 4, 7 and 9 are entered; 2, 5, 6, 8 and 10 must follow from these edits
        // without a button.
        upis964(0, 2, s.od);
        upis964(1, 2, s.doDatuma);
        upis964(3, 2, s.postotak);
        upis964(4, 2, s.dohodak);
        upis964(7, 2, s.sveukupno);
        upis964(9, 2, s.porez);
        EXPECT_EQ(g964().cell(2, 2), S(s.mjeseci)) << s.naziv;
        EXPECT_EQ(prikaz964(5, 2), S(s.poMjesecu)) << s.naziv;
        EXPECT_EQ(prikaz964(6, 2), S(s.razdoblja)) << s.naziv;
        EXPECT_EQ(prikaz964(8, 2), S(s.udio)) << s.naziv;
        EXPECT_EQ(prikaz964(10, 2), S(s.umanjenje)) << s.naziv;
    }
}

TEST_F(DohIzracun2, FillAndInsertTakeTheHrviPeriodIntoLines418And964) {
    primjerHrvi();
    razdoblje(2, "01.07.2024", "31.12.2024", "DA", "60");
    izracun->sbPopuniClick();
    EXPECT_EQ(g964().cell(0, 2), S("01.07.2024"));
    EXPECT_EQ(g964().cell(1, 2), S("31.12.2024"));
    EXPECT_EQ(g964().cell(2, 2), S("6"));
    EXPECT_EQ(prikaz964(3, 2), S("60,00"));
    EXPECT_EQ(prikaz964(4, 2), S("24.000,00"));
    EXPECT_EQ(prikaz964(7, 2), S("30.000,00"));
    EXPECT_EQ(prikaz964(9, 2), S("3.000,00"));
    EXPECT_EQ(prikaz964(10, 2), S("720,00"));
    EXPECT_EQ(g964().cell(0, 3), QString()) << "one period";
    EXPECT_EQ(prikaz(31, 1, 4), S("0,00")) << "the fill alone writes nothing into the return";

    izracun->sbUbaciUClick();
    EXPECT_EQ(prikaz(14, 1, 3), S("60,00"));
    // 4.1.8 gets the income of the period, not the 24.000,00 of the year.
    EXPECT_EQ(prikaz(14, 2, 3), S("12.000,00"));
    EXPECT_EQ(prikaz(14, 3, 3), S("40,00"));
    EXPECT_EQ(prikaz(31, 1, 4), S("720,00"));
    // The tax of 3.000 less the reduction of 720.
    EXPECT_EQ(prikaz(31, 1, 8), S("2.280,00"));

    // Two periods, of which only the second is HRVI: it takes the first row.
    SetUp();
    primjerHrvi();
    razdoblje(2, "01.01.2024", "30.06.2024", "NE", "");
    razdoblje(3, "01.07.2024", "31.12.2024", "DA", "60");
    izracun->sbPopuniClick();
    EXPECT_EQ(g964().cell(0, 2), S("01.07.2024"));
    EXPECT_EQ(g964().cell(0, 3), QString());
}

TEST_F(DohIzracun2, WithoutAHrviPeriodTheInsertLeaves418AndWorks964OutAgain) {
    primjerHrvi();
    razdoblje(2, "01.01.2024", "31.12.2024", "NE", "");
    g964().setCell(0, 3, S("01.01.2024"));  // an old row goes with the fill
    izracun->sbPopuniClick();
    for (int r = 2; r <= 4; ++r)
        for (int c = 0; c <= 10; ++c) EXPECT_EQ(g964().cell(c, r), QString()) << c << ',' << r;
    // A row that 4.1.8 holds already stays and gives 9.6.4.
    g(14).setCell(1, 3, S("50"));
    // 6.000 of 30.000 is 20 %, and 3.000 × 20 % × 50 % = 300, which has to replace the 999 set
    // below.
    g(14).setCell(2, 3, S("6000"));
    g(31).setCell(1, 4, S("999"));
    izracun->sbUbaciUClick();
    EXPECT_EQ(prikaz(14, 1, 3), S("50,00"));
    EXPECT_EQ(prikaz(14, 3, 3), S("20,00"));
    EXPECT_EQ(prikaz(31, 1, 4), S("300,00"));
}

TEST_F(DohIzracun2, ADateThatIsNoDateStopsTheArithmeticWithItsCell) {
    g964().setCell(0, 2, S("01.07.2024"));
    // Month 13 gets in because the raw write skips validation. The error names the cell with the
    // grid's zero-based numbers, row 2 and column 1.
    g964().setCell(1, 2, S("31.13.2024"));
    try {
        izracun->Izracunaj_umanjenje();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(S("redak 2, stupac 1"))) << e.message().toStdString();
    }
}

TEST_F(DohIzracun2, WithAutomatic964AnEditOf411Refreshes418And964) {
    primjerHrvi();
    razdoblje(2, "01.07.2024", "31.12.2024", "DA", "60");
    // The box belongs to the return's registry, not the window's. It is ticked after the example
    // is in, so the edit below is the first to trigger the refresh.
    kontrole->get<CheckBoxControl>(QStringLiteral("cb964")).setChecked(true);
    // 4.1.1 grows by 6.000,00: 4.1.7 30.000,00, all income 36.000,00, the
    // base 21.000,00 and the tax 4.200,00.
    upis(7, 2, 3, S("30000"));
    EXPECT_EQ(prikaz(14, 1, 3), S("60,00"));
    // 30.000 ÷ 12 × 6 = 15.000, or 41,67 % of 36.000. The reduction uses the rounded share: 4.200
    // × 41,67 % × 60 % = 1.050,08, where the exact share would give 1.050,00.
    EXPECT_EQ(prikaz(14, 2, 3), S("15.000,00"));
    EXPECT_EQ(prikaz(14, 3, 3), S("41,67"));
    EXPECT_EQ(prikaz(31, 1, 4), S("1.050,08"));

    // Unticked, the same edit leaves them.
    SetUp();
    primjerHrvi();
    razdoblje(2, "01.07.2024", "31.12.2024", "DA", "60");
    upis(7, 2, 3, S("30000"));
    EXPECT_EQ(prikaz(14, 2, 3), S("0,00"));
    EXPECT_EQ(prikaz(31, 1, 4), S("0,00"));

    // A window that no longer serves the return leaves it alone.
    SetUp();
    primjerHrvi();
    razdoblje(2, "01.07.2024", "31.12.2024", "DA", "60");
    kontrole->get<CheckBoxControl>(QStringLiteral("cb964")).setChecked(true);
    // The box stays ticked, so it is the cut link alone that stops the refresh.
    izracun->postaviObrazac(nullptr);
    upis(7, 2, 3, S("30000"));
    EXPECT_EQ(prikaz(14, 2, 3), S("0,00"));
}

TEST_F(DohIzracun2, WithoutAReturnTheButtonsDoNothing) {
    izracun->postaviObrazac(nullptr);
    // The date shows that the fill, which clears old rows when a return is linked, did not start.
    g964().setCell(0, 2, S("01.07.2024"));
    izracun->sbPopuniClick();
    izracun->sbUbaciUClick();
    izracun->Button1Click();
    izracun->Button2Click();
    EXPECT_EQ(g964().cell(0, 2), S("01.07.2024"));
}

TEST_F(DohIzracun2, TheDeleteKeyEmptiesACellOfThePeriodRowsOnly) {
    g964().setCell(3, 2, S("60"));
    EXPECT_TRUE(izracun->tipkaDelete(3, 2));
    EXPECT_EQ(g964().cell(3, 2), QString());
    // Rows 0 and 1 are headings; row 1 numbers the columns from 1, so column 3 keeps its "4".
    EXPECT_FALSE(izracun->tipkaDelete(3, 1));
    EXPECT_EQ(g964().cell(3, 1), S("4"));
}

TEST_F(DohIzracun2, Page9510WorksOutTheAverageRateAndPutsItBelow957) {
    polje("ce_01_A").setValue(1500);
    polje("ce_01_C").setValue(2000);
    polje("ce_01_E").setValue(1000);
    polje("ce_01_F").setValue(10000);
    // The fields recalculate when a value is set. 2.000 and 1.000 are 20 % and 10 % of 10.000, and
    // the same rates of 1.500 are the 300 and 150 in the formula below.
    EXPECT_EQ(polje("ce_01_X").text(), S("2.000,00"));
    EXPECT_EQ(polje("ce_01_Y").text(), S("1.000,00"));
    EXPECT_EQ(polje("ce_01_H").text(), S("20,00"));
    EXPECT_EQ(polje("ce_01_I").text(), S("10,00"));
    // (1.500 - (300 + 150) × 0,5) ÷ 10.000 × 100
    EXPECT_EQ(polje("ce_01_G").text(), S("12,75000"));
    izracun->Button2Click();
    EXPECT_EQ(g(30).cell(1, 10), S("12,75000"));
    // This drops both shares from the formula, which leaves 1.500 ÷ 10.000 = 15 %.
    izracun->Button3Click();
    EXPECT_EQ(polje("ce_01_H").text(), S("0,00"));
    EXPECT_EQ(polje("ce_01_G").text(), S("15,00000"));
    // A zero divisor has to give 0 and not an error.
    polje("ce_01_F").setValue(0);
    EXPECT_EQ(polje("ce_01_G").text(), S("0,00000"));

    // "Popuni" takes the tax at the lower rate, 4.1.4, 4.1.6 and line 5.
    upis(7, 2, 3, S("60000"));
    upis(12, 2, 4, S("4000"));
    upis(10, 2, 4, S("2000"));
    izracun->Button1Click();
    EXPECT_EQ(polje("ce_01_A").text(), prikaz(30, 1, 4));
    EXPECT_EQ(polje("ce_01_C").text(), S("4.000,00"));
    EXPECT_EQ(polje("ce_01_E").text(), S("2.000,00"));
    EXPECT_EQ(polje("ce_01_F").text(), S("66.000,00"));
    EXPECT_EQ(polje("ce_01_H").text(), S("6,06"));
}

TEST_F(DohIzracun2, Page953IncreasesTheBaseUpToTheLimit) {
    // The difference is 951 less 952, and the increase is the smaller of it and the other income
    // in 423: 500 against 1.000 gives 500, 1.500 against 1.000 gives 1.000. An income of 2.000
    // lies above the limit and gives 0.
    const struct {
        const char* naziv;
        long double drugi, osnovica, doGranice;
        const char *razlika, *uvecanje;
    } slucajevi[] = {
        {"razlika ispod drugog dohotka", 1000, 10500, 10000, "500,00", "500,00"},
        {"drugi dohodak iznad granice", 2000, 10500, 10000, "500,00", "0,00"},
        {"razlika iznad drugog dohotka", 1000, 11500, 10000, "1.500,00", "1.000,00"},
        {"bez razlike", 1000, 10000, 10000, "0,00", "0,00"},
    };
    for (const auto& s : slucajevi) {
        SetUp();
        // The marker shows that an increase of 0 is written, too.
        polje("ce_953_953").setValue(77);
        polje("ce_953_423").setValue(s.drugi);
        polje("ce_953_952").setValue(s.doGranice);
        polje("ce_953_951").setValue(s.osnovica);
        EXPECT_EQ(polje("ce_953_951_952").text(), S(s.razlika)) << s.naziv;
        EXPECT_EQ(polje("ce_953_953").text(), S(s.uvecanje)) << s.naziv;
    }
    // Equal figures above the limit: the increase keeps its value.
    SetUp();
    polje("ce_953_423").setValue(2000);
    polje("ce_953_951").setValue(2000);
    // Set last, since the other fields recalculate this one when they change.
    polje("ce_953_953").setValue(77);
    izracun->izracun_953();
    EXPECT_EQ(polje("ce_953_953").text(), S("77,00"));
    EXPECT_EQ(g(30).cell(1, 10), QString()) << "nothing of the page goes into the return";
}

TEST_F(DohIzracun2, TheGridsStandAsTheWindowShowsThem) {
    const SheetGrid& s = izracun->sg_964();
    EXPECT_EQ(s.grid().colCount(), 11);
    EXPECT_EQ(s.grid().rowCount(), 5);
    EXPECT_EQ(s.grid().cell(4, 0), S("Ukupan dohodak od nesamostalnog rada\t(4.1.7.)"));
    EXPECT_EQ(s.grid().cell(10, 0), S("Umanjenje\t[(10*9/100)*\t4/100]"));
    EXPECT_EQ(s.grid().cell(10, 1), S("11"));
    EXPECT_EQ(s.format(0, 2).editor, CellEditor::Date);
    EXPECT_EQ(s.format(2, 4).editor, CellEditor::Digits);
    EXPECT_EQ(s.format(10, 3).editor, CellEditor::Float);
    // Editing starts below the two heading rows.
    EXPECT_FALSE(s.format(3, 1).canEdit);
    const SheetGrid& p = izracun->sg_953();
    EXPECT_EQ(p.grid().cell(0, 3),
              S("9.5.2. Dio porezne osnovice do 47.780,28 za primjenu stope 24%"));
    EXPECT_EQ(p.grid().cell(2, 5), S("11.700,00"));
    EXPECT_EQ(p.grid().cell(3, 5), S("0"));
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) EXPECT_FALSE(p.format(c, r).canEdit) << c << ',' << r;
}
