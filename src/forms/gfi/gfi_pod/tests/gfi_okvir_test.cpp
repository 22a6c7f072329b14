/*
 * Exercises the commands around the sheets: carrying the current year into the previous one,
 * finding a row, looking up counties, filling in the client and the service, and starting a new
 * statement. Each command works on the sheets of a GfiPod engine, and the tests read the result
 * back from the same grids through ref and bil. The page passed to a command selects the sheet it
 * changes, so several tests also check that the other sheets stay as they were. Only the row
 * search runs on a bare Grid.
 */
#include "forms/gfi/gfi_pod/gfi_okvir.h"

#include <gtest/gtest.h>

#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {

// Unlike the fixture of the report tests, this one leaves the general data as the engine sets it
// up, which the check of a fresh window's year relies on. The unnamed namespace keeps the two
// structs of the same name apart.
struct Gfi {
    ControlRegistry kontrole;
    GfiPod motor{kontrole};
    Grid& ref() { return motor.sg_referentna().grid(); }
    Grid& bil() { return motor.sg_bil().grid(); }
};

}  // namespace

// On the balance sheet column 6 is the current year and column 5 the previous one. With euri set
// the amount is also divided by the fixed kuna rate, 7.5345: 75.345,00 becomes 10.000,00, and 7,53
// gives 0.9994, which rounds to 1,00.
TEST(GfiOkvir, CurrentYearIntoPreviousYearRowByRow) {
    struct Slucaj {
        const char* tekuca;
        bool euri;
        const char* prethodna;
    };
    // 1,005 has no exact binary form and lies just below the half as a double, so plain rounding
    // of a double would give 1,00 and not the expected 1,01.
    const Slucaj slucajevi[] = {
        {"75.345,00", true, "10.000,00"},
        {"1.234,56", false, "1.234,56"},
        {"1,005", false, "1,01"},  // a half cent goes away from zero
        {"-1,005", false, "-1,01"},
        {"7,53", true, "1,00"},
        {"", false, ""},  // an empty current year empties the previous one
        {"", true, ""},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.tekuca);
        Gfi g;
        // The old figure shows that the previous year is replaced and not added to, and that an
        // empty current year clears it.
        g.bil().setCell(5, 10, QStringLiteral("999,00"));
        g.bil().setCell(6, 10, QString::fromUtf8(s.tekuca));
        // The general-data page works on the balance sheet.
        bt_tek_prethodnaClick(g.motor, TsReferentna, s.euri);
        EXPECT_EQ(g.bil().cell(5, 10), QString::fromUtf8(s.prethodna));
        EXPECT_EQ(g.bil().cell(6, 10), QString());
    }
}

TEST(GfiOkvir, CarryOverTakesEachSheetsOwnColumnsAndSumsMoveLikeAnyLine) {
    Gfi g;
    Grid& rdg = g.motor.sg_rdg().grid();
    rdg.setCell(7, 2, QStringLiteral("150,69"));
    rdg.setCell(6, 3, QStringLiteral("1,00"));
    bt_tek_prethodnaClick(g.motor, TsPodRdg, true);
    EXPECT_EQ(rdg.cell(6, 2), QStringLiteral("20,00"));
    EXPECT_EQ(rdg.cell(6, 3), QString());
    EXPECT_EQ(rdg.cell(7, 2), QString());
    Grid& dop = g.motor.sg_pod_dop().grid();
    dop.setCell(4, 82, QStringLiteral("3,00"));
    bt_tek_prethodnaClick(g.motor, TsPodDop, false);
    EXPECT_EQ(dop.cell(3, 82), QStringLiteral("3,00"));
    // Other pages do nothing.
    g.bil().setCell(6, 10, QStringLiteral("1,00"));
    bt_tek_prethodnaClick(g.motor, TsRadna, false);
    EXPECT_EQ(g.bil().cell(6, 10), QStringLiteral("1,00"));
}

// All cells must be checked before the first one is written. Row 5 is valid and comes before the
// bad row 20, so moving row by row would already have changed it when the error is thrown.
TEST(GfiOkvir, ACurrentYearCellThatIsNoNumberMovesNothing) {
    Gfi g;
    g.bil().setCell(6, 5, QStringLiteral("100,00"));
    g.bil().setCell(5, 5, QStringLiteral("7,00"));
    g.bil().setCell(6, 20, QStringLiteral("12a"));
    try {
        bt_tek_prethodnaClick(g.motor, TsPodBil, false);
        // FAIL leaves the test, so the checks below run only after an Error was caught.
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("redak 20"))) << e.message().toStdString();
    }
    EXPECT_EQ(g.bil().cell(6, 5), QStringLiteral("100,00"));
    EXPECT_EQ(g.bil().cell(5, 5), QStringLiteral("7,00"));
    EXPECT_EQ(g.bil().cell(6, 20), QStringLiteral("12a"));
}

// Columns are searched from 0 up to the given one, each from top to bottom. "Zagreb" is therefore
// found in column 0, row 3, before column 1, row 4. The result 0 means no match, but also a match
// in row 0, and a caller can't tell the two apart.
TEST(GfiOkvir, TraziBrRedaGFIFindsTheWholeCellColumnByColumn) {
    Grid g;
    g.setColCount(4);
    g.setRowCount(5);
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setCell(0, 0, QStringLiteral("Šifra"));
    g.setCell(0, 3, QStringLiteral("zagreb"));
    g.setCell(1, 2, QStringLiteral("133"));
    g.setCell(1, 4, QStringLiteral("ZAGREB"));
    g.setCell(2, 1, QStringLiteral("133"));
    g.setCell(2, 3, QStringLiteral("Split"));
    g.setCell(3, 2, QStringLiteral("Rijeka"));
    struct Slucaj {
        int stupac;
        const char* tekst;
        int red;
    };
    const Slucaj slucajevi[] = {
        {1, "133", 2},     // column 1 comes before column 2's earlier row
        {1, "Zagreb", 3},  // the fixed column 0 is searched too, case ignored
        {1, "Split", 0},   // the first match is right of the column
        {2, "Split", 3},   //
        {3, "rijeka", 2},  //
        {1, "13", 0},      // the whole cell only
        {1, "Osijek", 0},  // no match
        {0, "šifra", 0},   // a fixed row counts as row 0
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        EXPECT_EQ(TraziBrRedaGFI(g, s.stupac, QString::fromUtf8(s.tekst)), s.red);
    }
    // A hit also selects its row in the grid. The search is repeated because the cases above ended
    // with other texts.
    TraziBrRedaGFI(g, 1, QStringLiteral("133"));
    EXPECT_EQ(g.currentRow(), 2);
}

TEST(GfiOkvir, CountiesByNumberAndByTown) {
    EXPECT_EQ(ZupanijaNazivIzSifre(QStringLiteral("1")), QStringLiteral("ZAGREBAČKA ŽUPANIJA"));
    EXPECT_EQ(ZupanijaNazivIzSifre(QStringLiteral("14")),
              QStringLiteral("OSJEČKO-BARANJSKA ŽUPANIJA"));
    EXPECT_EQ(ZupanijaNazivIzSifre(QStringLiteral("21")), QStringLiteral("GRAD ZAGREB"));
    // The number is matched as text, so "01" is not county 1. Anything outside 1 to 21 gives an
    // empty name.
    for (const char* t : {"0", "22", "01", "", "x"})
        EXPECT_EQ(ZupanijaNazivIzSifre(QString::fromUtf8(t)), QString()) << t;
    Gfi g;
    EXPECT_EQ(ZupanijaIzGrada(g.motor.sg_gradovi(), QStringLiteral("001")), QStringLiteral("16"));
    EXPECT_EQ(ZupanijaIzGrada(g.motor.sg_gradovi(), QString()), QString());
    EXPECT_EQ(ZupanijaIzGrada(g.motor.sg_gradovi(), QStringLiteral("999")), QString());
}

TEST(GfiOkvir, TheClientAndTheServiceGoIntoTheGeneralData) {
    Gfi g;
    TKlijent k;
    // The list gets its full length before any column is set, because operator[] on a QStringList
    // does not make it grow.
    k.stupci = QStringList(TKlijent::BrojStupaca, QString());
    k.stupci[TKlijent::Naziv] = QStringLiteral("Kovač d.o.o.");
    k.stupci[TKlijent::MbJmbg] = QStringLiteral("01234567");
    k.stupci[TKlijent::Ulica] = QStringLiteral("Ilica");
    k.stupci[TKlijent::Broj] = QStringLiteral("5a");
    k.stupci[TKlijent::Pbr] = QStringLiteral("32000");
    k.stupci[TKlijent::Mjesto] = QStringLiteral("Vukovar");
    k.stupci[TKlijent::SifraDjelatnosti] = QStringLiteral("6920");
    k.stupci[TKlijent::SifraOpcine] = QStringLiteral("001");
    k.stupci[TKlijent::Oib] = QStringLiteral("12345678903");
    k.stupci[TKlijent::Mbs] = QStringLiteral("080123456");
    k.stupci[TKlijent::Email] = QStringLiteral("ured@kovac.hr");
    k.stupci[TKlijent::Www] = QStringLiteral("www.kovac.hr");
    KlijentUGfi(g.motor, k);
    // Most columns go into one row each, and the registration number keeps its leading zero. Row
    // 18 joins the street and the house number. Row 23 has no source column: the county 16 is
    // looked up from the municipality code 001, and its name goes into column 2.
    const std::pair<int, const char*> ocekivano[] = {
        {12, "12345678903"},  {13, "01234567"}, {14, "080123456"}, {15, "Kovač d.o.o."},
        {16, "32000"},        {17, "Vukovar"},  {18, "Ilica 5a"},  {19, "ured@kovac.hr"},
        {21, "www.kovac.hr"}, {22, "001"},      {23, "16"},        {24, "6920"},
    };
    for (const auto& [red, tekst] : ocekivano)
        EXPECT_EQ(g.ref().cell(1, red), QString::fromUtf8(tekst)) << red;
    EXPECT_EQ(g.ref().cell(2, 23), QStringLiteral("VUKOVARSKO-SRIJEMSKA ŽUPANIJA"));

    // A client without a municipality code leaves the county empty.
    k.stupci[TKlijent::SifraOpcine].clear();
    // The second call fills the same window, so it must clear the county left by the first one,
    // both the number and the name.
    KlijentUGfi(g.motor, k);
    EXPECT_EQ(g.ref().cell(1, 23), QString());
    EXPECT_EQ(g.ref().cell(2, 23), QString());

    PodaciServisa s;
    s.mbServisa = QStringLiteral("87654321");
    s.firma = QStringLiteral("Servis Brojka");
    s.osobaKontakt = QStringLiteral("Ana Horvat");
    s.pozivni = QStringLiteral("01");
    s.telefon = QStringLiteral("4567890");
    s.email = QStringLiteral("ana@brojka.hr");
    s.voditelj = QStringLiteral("Ivo Ivić");
    s.mjesto = QStringLiteral("Zagreb");
    ServisUGfi(g.motor, s);
    // Row 41 joins the dialling code and the number with a space: "01" and "4567890" give "01
    // 4567890".
    const std::pair<int, const char*> servis[] = {
        {38, "87654321"},      {39, "Servis Brojka"}, {40, "Ana Horvat"}, {41, "01 4567890"},
        {42, "ana@brojka.hr"}, {43, "Ivo Ivić"},      {55, "Zagreb"},
    };
    for (const auto& [red, tekst] : servis)
        EXPECT_EQ(g.ref().cell(1, red), QString::fromUtf8(tekst)) << red;
}

TEST(GfiOkvir, NewEmptiesOnlyTheActiveSheetsFigures) {
    Gfi g;
    for (int r = 1; r <= 58; ++r) g.ref().setCell(1, r, QStringLiteral("v%1").arg(r));
    g.ref().setCell(2, 4, QStringLiteral("Dioničko društvo"));
    g.bil().setCell(6, 10, QStringLiteral("1,00"));
    // Column 3 belongs to the form and not to the figures, so it has to survive. The later check
    // that it is not empty gives the comparison its meaning.
    const QString aop = g.bil().cell(3, 10);
    bt_noviClick(g.motor, TsReferentna);
    for (int r = 1; r <= 58; ++r) {
        // The period, the date in row 54 and the rows after 56 stay. Row 1 comes out empty here,
        // with "v3" standing in row 3 as the period end; the next test puts a real date there and
        // row 1 takes its year.
        const bool ostaje = r == 2 || r == 3 || r == 54 || r > 56;
        EXPECT_EQ(g.ref().cell(1, r).isEmpty(), !ostaje) << r;
    }
    EXPECT_EQ(g.ref().cell(2, 4), QString());
    EXPECT_EQ(g.bil().cell(6, 10), QStringLiteral("1,00"));
    bt_noviClick(g.motor, TsPodBil);
    EXPECT_EQ(g.bil().cell(6, 10), QString());
    EXPECT_EQ(g.bil().cell(3, 10), aop);
    EXPECT_FALSE(aop.isEmpty());
    EXPECT_EQ(g.ref().cell(1, 2), QStringLiteral("v2"));
}

// A new statement, and a fresh window, carry the year of their period and no
// county or country chosen.
TEST(GfiOkvir, ANewStatementTakesTheYearOfItsPeriod) {
    Gfi g;
    // Nothing has been filled in yet, so this is the year the engine itself starts with.
    EXPECT_EQ(g.ref().cell(1, 1), QStringLiteral("2024"));
    g.ref().setCell(1, 3, QStringLiteral("31.12.2025"));
    g.ref().setCell(1, 23, QStringLiteral("21"));
    g.ref().setCell(2, 23, QStringLiteral("GRAD ZAGREB"));
    bt_noviClick(g.motor, TsReferentna);
    EXPECT_EQ(g.ref().cell(1, 1), QStringLiteral("2025"));
    EXPECT_EQ(g.ref().cell(1, 23), QString());
    // A new statement puts the prompt into the name column, whereas KlijentUGfi leaves that cell
    // empty when the client has no municipality code.
    EXPECT_EQ(g.ref().cell(2, 23), QStringLiteral("Odabrati..."));
    EXPECT_EQ(g.ref().cell(2, 26), QStringLiteral("Odabrati..."));
}
