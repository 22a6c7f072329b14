/*
 * Drives the engine of the PPMIPO page through its controls: combos are picked, cells edited and
 * buttons clicked, then the row grid, the totals grid and the text fields are read back. An edit
 * through editCell makes the engine check the value and recompute tax and totals, while setCell
 * plants a value straight in the grid. Tests on the fixture start from a fresh environment; the
 * year-list test builds its own registry, because the clock has to be set before the engine
 * exists.
 */
#include <gtest/gtest.h>

#include "forms/levies/tests/okolina.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"

using namespace veltrano;
using namespace veltrano::levies;
using veltrano::levies::test::s;

namespace {

// Cells are addressed column first, then row, both from zero. In the row grid column 0 is the
// running number, 1 the code, 2 the town, 3 the premises, 4 the base, 5 the rate and 6 the tax.
struct PpMiPo : ::testing::Test {
    levies::test::Okolina o;
    MotorTzKd& motor() { return *o.motori[PPMIPO]; }
    SheetGrid& redovi() { return *motor().sg_pp_mi_po(); }
    Grid& g() { return redovi().grid(); }
    // The totals sit in row 0 under the same column numbers as the rows, so suma(4) is the total
    // of column 4.
    QString suma(int stupac) {
        return o.k.get<GridControl>(s("sg_pp_mi_po_suma")).grid().cell(stupac, 0);
    }
    // A row typed as a user types it: premises, base and rate.
    void red(int r, const char* objekti, const char* osnovica, const char* stopa) {
        redovi().editCell(3, r, s(objekti));
        redovi().editCell(4, r, s(osnovica));
        redovi().editCell(5, r, s(stopa));
    }
    // Finds the entry by its text, so the tests don't depend on list positions.
    void odaberi(const char* combo, const char* stavka) {
        auto& c = o.k.get<ComboControl>(s(combo));
        c.userSelect(c.indexOfText(s(stavka)));
    }
};

}  // namespace

TEST_F(PpMiPo, ThePeriodIsTheChosenMonthOnceBothCombosHaveAChoice) {
    const struct {
        const char* godina;
        const char* mjesec;
        const char* od;
        const char* do_;
    } slucajevi[] = {
        {"2024", "2.", "2024-02-01", "2024-02-29"},
        {"2025", "2.", "2025-02-01", "2025-02-28"},
        {"2023", "12.", "2023-12-01", "2023-12-31"},
    };
    for (const auto& c : slucajevi) {
        // Back to the prompt first, so that the new year alone sets no period and the month picked
        // last does.
        odaberi("cb_mjeseci_ppmipo", "Mjesec ...");
        odaberi("cb_godina_ppmipo", c.godina);
        odaberi("cb_mjeseci_ppmipo", c.mjesec);
        EXPECT_EQ(o.tekst("pp_mi_po_30"), s(c.od)) << c.godina << c.mjesec;
        EXPECT_EQ(o.tekst("pp_mi_po_31"), s(c.do_)) << c.godina << c.mjesec;
    }
    // Without a year the pick of March leaves the dates of the last case, December 2023, in place.
    odaberi("cb_godina_ppmipo", "Godina ...");
    odaberi("cb_mjeseci_ppmipo", "3.");
    EXPECT_EQ(o.tekst("pp_mi_po_30"), s("2023-12-01")) << "no year: nothing changes";
}

TEST_F(PpMiPo, TaxIsBaseTimesRateAndTheTotalsFollow) {
    // 12.500,00 at 3 % gives 375,00 and at 2,5 % gives 312,50; a negative rate gives no negative
    // tax but 0,00.
    const struct {
        const char* stopa;
        const char* porez;
    } slucajevi[] = {{"3", "375,00"}, {"0", "0,00"}, {"-2", "0,00"}, {"2,5", "312,50"}};
    for (const auto& c : slucajevi) {
        red(0, "3", "12.500,00", c.stopa);
        EXPECT_EQ(g().cell(6, 0), s(c.porez)) << c.stopa;
        EXPECT_EQ(suma(6), s(c.porez)) << c.stopa;
        EXPECT_EQ(suma(4), s("12.500,00"));
        EXPECT_EQ(suma(3), s("3"));
    }
    // The first click only numbers the row already there; the second one adds row 1.
    motor().SpeedButton1Click();
    motor().SpeedButton1Click();
    // 1000 at 10 % adds 100,00 to the 312,50 left by the last case, and the premises become 3 + 2.
    red(1, "2", "1000", "10");
    EXPECT_EQ(suma(6), s("412,50"));
    EXPECT_EQ(suma(3), s("5"));
    // A "-" in the tax column is left out of the total; shown as 0.
    g().setCell(6, 1, s("-"));
    // setCell does not recompute, so the totals are asked for by hand.
    motor().PpMiPoUkupno();
    EXPECT_EQ(suma(6), s("312,50"));
    EXPECT_EQ(o.k.get<GridControl>(s("sg_pp_mi_po")).displayText(6, 1), s("0"));
    EXPECT_EQ(o.k.get<GridControl>(s("sg_pp_mi_po")).displayText(4, 0), s("12.500,00"));
}

TEST_F(PpMiPo, ACellThatIsNoNumberIsRefusedNamingItsPlaceAndChangesNothing) {
    red(0, "3", "12.500,00", "3");
    try {
        redovi().editCell(4, 0, s("12a"));
        ADD_FAILURE() << "a bad base is refused";
    } catch (const Error& e) {
        // The message counts row and column from zero, as the grid does.
        EXPECT_TRUE(e.message().contains(s("nije broj"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(s("redak 0, stupac 4"))) << e.message().toStdString();
    }
    EXPECT_EQ(g().cell(4, 0), s("12.500,00"));
    EXPECT_EQ(g().cell(6, 0), s("375,00"));

    // A bad cell from a document: the totals stay whole, all or nothing.
    motor().SpeedButton1Click();
    motor().SpeedButton1Click();
    // The bad cell is in row 1, but the edit comes in row 0: the totals need both rows, so the
    // edit fails and the old rate 3 returns with its tax, where 4 would have given 500,00.
    g().setCell(3, 1, s("x"));
    EXPECT_THROW(redovi().editCell(5, 0, s("4")), Error);
    EXPECT_EQ(g().cell(6, 0), s("375,00"));
    EXPECT_EQ(g().cell(5, 0), s("3"));
    EXPECT_EQ(suma(6), s("375,00"));
    EXPECT_EQ(suma(4), s("12.500,00"));

    // The plain view's typing keeps to the column's editor.
    const auto& gc = o.k.get<GridControl>(s("sg_pp_mi_po"));
    EXPECT_FALSE(gc.acceptsTyped(3, s("2a")));
    EXPECT_FALSE(gc.acceptsTyped(1, s("123456"))) << "a code of at most five characters";
    EXPECT_TRUE(gc.acceptsTyped(1, s("00042")));
    EXPECT_FALSE(gc.acceptsTyped(4, s("1x")));
    // A lone "-" may be typed in the tax column, where the total leaves it out.
    EXPECT_TRUE(gc.acceptsTyped(6, s("-")));
    EXPECT_TRUE(gc.acceptsTyped(2, s("Grad Zagreb")));
}

TEST_F(PpMiPo, RowsAreAddedRemovedAndNumbered) {
    motor().SpeedButton1Click();
    EXPECT_EQ(g().rowCount(), 1) << "the empty grid gets its number, no row";
    EXPECT_EQ(g().cell(0, 0), s("1"));
    motor().SpeedButton1Click();
    motor().SpeedButton1Click();
    ASSERT_EQ(g().rowCount(), 3);
    EXPECT_EQ(g().cell(0, 2), s("3"));
    EXPECT_EQ(g().currentRow(), 2);
    EXPECT_EQ(g().currentCol(), 1);
    red(0, "1", "100", "1");
    red(1, "2", "200", "1");
    red(2, "3", "300", "1");
    // Column 2, row 1: the middle row goes, leaving premises 1 + 3 and bases 100 + 300, and the
    // former third row is renumbered 2.
    g().setCurrentCell(2, 1);
    motor().SpeedButton2Click();
    ASSERT_EQ(g().rowCount(), 2);
    EXPECT_EQ(g().cell(3, 1), s("3"));
    EXPECT_EQ(g().cell(0, 1), s("2"));
    EXPECT_EQ(suma(3), s("4"));
    EXPECT_EQ(suma(4), s("400,00"));
    // The grid keeps at least one row: the first click removes a row, the second only empties the
    // one left.
    motor().SpeedButton2Click();
    motor().SpeedButton2Click();
    ASSERT_EQ(g().rowCount(), 1);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g().cell(c, 0), QString()) << c;
    EXPECT_EQ(suma(6), s("0,00"));
}

TEST_F(PpMiPo, TheTownPickerFillsTheCurrentRowWithAFiveDigitCode) {
    auto& grad = o.k.get<ComboControl>(s("cb_ppmipo_grad"));
    // An entry is town, slash, code. The pick splits it and pads the code with zeros to five
    // digits, so 42 becomes 00042.
    grad.setItems({s("Odaberite ..."), s("Zagreb/42"), s("Split/12345")});
    motor().SpeedButton1Click();
    motor().SpeedButton1Click();
    // The pick writes to whichever row is current at that moment, so the row is chosen before each
    // pick.
    g().setCurrentCell(1, 0);
    grad.userSelect(1);
    g().setCurrentCell(1, 1);
    grad.userSelect(2);
    EXPECT_EQ(g().cell(1, 0), s("00042"));
    EXPECT_EQ(g().cell(2, 0), s("Zagreb"));
    EXPECT_EQ(g().cell(1, 1), s("12345"));
    EXPECT_EQ(g().cell(2, 1), s("Split"));
}

TEST_F(PpMiPo, HeaderFieldsFollowEachOther) {
    auto& naziv = o.k.get<EditControl>(s("pp_mi_po_1"));
    naziv.setText(s("Obrt d.o.o."));
    o.k.get<EditControl>(s("pp_mi_po_2")).setText(s("Ana"));
    EXPECT_EQ(naziv.text(), QString()) << "a first name makes a natural person";
    // The exclusion works both ways: the name typed now clears the first name.
    naziv.setText(s("Obrt"));
    EXPECT_EQ(o.tekst("pp_mi_po_2"), QString());

    // The surname is set first, yet the joined field puts the first name in front.
    o.k.get<EditControl>(s("pp_mi_po_12")).setText(s("Kovač"));
    o.k.get<EditControl>(s("pp_mi_po_11")).setText(s("Ivo"));
    EXPECT_EQ(o.tekst("pp_mi_po_16"), s("Ivo Kovač"));

    auto& oib = o.k.get<EditControl>(s("pp_mi_po_7"));
    // Eleven digits, but the control digit for 1234567890 is 3, not 1. The check runs on leaving
    // the field, not while typing.
    oib.setText(s("12345678901"));
    EXPECT_THROW(oib.leave(), Error);
    EXPECT_EQ(oib.text(), s("12345678901")) << "the text stays";
    oib.setText(s("94577403194"));
    EXPECT_NO_THROW(oib.leave());

    o.k.get<DateControl>(s("pp_mi_po_13a")).setDate(QDate(2025, 3, 4));
    EXPECT_EQ(o.tekst("pp_mi_po_15"), s("2025-03-04T09:05:07"));
    EXPECT_FALSE(o.tekst("pp_mi_po_13").isEmpty());
}

TEST_F(PpMiPo, TheReportFieldsAreTheColumnsOfARow) {
    red(0, "3", "12.500,00", "3");
    g().setCell(2, 0, s("Zagreb"));
    // The name is the letter C in either case plus the column number; a column past 6 or a row
    // past the end gives an empty string, not an error.
    EXPECT_EQ(PpMiPoPolje(g(), 0, s("c2")), s("Zagreb"));
    EXPECT_EQ(PpMiPoPolje(g(), 0, s("C6")), s("375,00"));
    EXPECT_EQ(PpMiPoPolje(g(), 0, s("C7")), QString());
    EXPECT_EQ(PpMiPoPolje(g(), 5, s("C0")), QString());
    const SheetGrid& z = *motor().sg_pp_mi_po_0();
    // The heading counts columns from one, so 5×6 means cells 4 and 5, base times rate.
    EXPECT_EQ(z.grid().cell(6, 2), s("7 (5×6)"));
    // Asked at column 2, the grid answers with the whole merged cell that starts at column 1.
    EXPECT_EQ(z.spanAt(2, 0), (CellSpan{1, 0, 2, 1}));
    EXPECT_TRUE(z.format(3, 1).bold);
    EXPECT_FALSE(z.format(3, 2).bold);
}

// The year list runs to next year and shows this year, whatever year it is.
TEST(PpMiPoGodine, TheYearListFollowsTheClock) {
    for (const int godina : {2025, 2026, 2031}) {
        // Set before the engine is built, since its constructor fills the year list.
        Clock::setNowSource([godina] { return QDateTime(QDate(godina, 12, 17), QTime(10, 0)); });
        ControlRegistry k;
        for (int p = 0; p < opisStranice(PPMIPO).paneli.size(); ++p)
            k.addFields(tablicaPolja(PPMIPO, p));
        MotorTzKd motor(k, PPMIPO);
        const auto& c = k.get<ComboControl>(s("cb_godina_ppmipo"));
        EXPECT_EQ(c.items().back().text, QString::number(godina + 1)) << godina;
        EXPECT_EQ(c.text(), QString::number(godina)) << godina;
        // Entry 0 comes before the years, which start at 2010.
        EXPECT_EQ(c.items()[1].text, s("2010"));
    }
    Clock::reset();
}
