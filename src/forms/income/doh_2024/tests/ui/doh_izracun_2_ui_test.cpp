#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <utility>

#include "forms/income/doh_2024/ui/doh_2024_prozor.h"
#include "koraci.h"
#include "platform/grid/ui/sheet_view.h"
#include "program_test.h"

using namespace veltrano;

namespace {

class DohIzracunProzor : public test::ProgramTest {
protected:
    Tfr_dohodak* otvoriDoh() {
        return qobject_cast<Tfr_dohodak*>(
            otvori(QStringLiteral("DOH-2024"), QStringLiteral("fr_dohodak")));
    }
};

}  // namespace

TEST_F(DohIzracunProzor, TheButtonShowsTheWindowOn964AndClosingHidesItWithItsFigures) {
    Tfr_dohodak* p = otvoriDoh();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    Tfr_doh_izracun_2& izracun = fr_doh_izracun_2();
    ASSERT_EQ(izracun.motor().obrazac(), &p->motor()) << "the window serves the open return";
    EXPECT_FALSE(izracun.isVisible());

    // A HRVI period of line 1.6 and an employment income.
    Grid& g16 = p->motor().sg(2).grid();
    test::upisiCeliju(p, 2, 2, 2, QStringLiteral("01.07.2024"));
    test::upisiCeliju(p, 2, 4, 2, QStringLiteral("31.12.2024"));
    test::upisiCeliju(p, 2, 5, 2, QStringLiteral("DA"));
    test::upisiCeliju(p, 2, 10, 2, QStringLiteral("60"));
    for (const auto& [stupac, tekst] : {std::pair{2, "01.07.2024"}, std::pair{4, "31.12.2024"},
                                        std::pair{5, "DA"}, std::pair{10, "60"}})
        EXPECT_EQ(g16.cell(stupac, 2), QString::fromLatin1(tekst)) << stupac;
    test::upisiCeliju(p, 7, 2, 3, QStringLiteral("24000"));
    EXPECT_EQ(p->motor().sg(7).grid().cell(2, 3), QStringLiteral("24000"));

    test::naStranicu(p, doh::Ts418_421);
    test::klikniGumb(p, QStringLiteral("fcShapeBtn4"));
    ASSERT_TRUE(izracun.isVisible());
    EXPECT_EQ(izracun.PageControl1()->currentIndex(), 1);
    EXPECT_FALSE(izracun.PageControl1()->tabBar()->isHidden()) << "the tabs are shown";
    EXPECT_EQ(izracun.width(), 1100);
    test::klikniGumb(&izracun, QStringLiteral("sbPopuni"));
    SheetView* v = izracun.pogled964();
    EXPECT_EQ(v->sheetModel()->index(2, 0).data().toString(), QStringLiteral("01.07.2024"));
    EXPECT_EQ(v->sheetModel()->index(2, 6).data().toString(), QStringLiteral("12.000,00"));
    test::klikniGumb(&izracun, QStringLiteral("sbUbaciU"));
    EXPECT_EQ(p->motor().sg(14).grid().cell(2, 3), QStringLiteral("12000,00"));

    // Closing hides the window; it shows again with what it held.
    EXPECT_TRUE(test::zatvoriKaoKorisnik(&izracun));
    EXPECT_FALSE(izracun.isVisible());
    EXPECT_EQ(&fr_doh_izracun_2(), &izracun) << "the window stays";
    test::naStranicu(p, doh::Ts15_183);
    test::klikniGumb(p, QStringLiteral("fcShapeBtn2"));
    EXPECT_TRUE(izracun.isVisible());
    EXPECT_EQ(v->sheetModel()->index(2, 6).data().toString(), QStringLiteral("12.000,00"));
    // The other pages are reached by their tabs.
    test::klikniKarticu(izracun.PageControl1()->tabBar(), QStringLiteral("9.5.10."));
    auto* napomena = izracun.findChild<QLabel*>(QStringLiteral("lb_napomena"));
    ASSERT_NE(napomena, nullptr);
    EXPECT_TRUE(napomena->isVisible());
    test::zatvoriKaoKorisnik(&izracun);
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

TEST_F(DohIzracunProzor, TheIzracunPageButtonsWorkOnTheCurrentRowAndSayWhatStopsThem) {
    Tfr_dohodak* p = otvoriDoh();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    Grid& osobe = p->motor().sg(33).grid();
    test::upisiCeliju(p, 33, 1, 3, QStringLiteral("1. dijete"));
    test::upisiCeliju(p, 33, 6, 3, QStringLiteral("01.07.2024"));
    EXPECT_EQ(osobe.cell(1, 3), QStringLiteral("1. dijete"));
    EXPECT_EQ(osobe.cell(6, 3), QStringLiteral("01.07.2024"));
    test::klikniCeliju(p, 33, 6, 3);
    test::klikniGumb(p, QStringLiteral("fcButtonGroup1fcShapeBtn3"));
    EXPECT_EQ(osobe.cell(6, 3), QStringLiteral("01.01.2024"));
    EXPECT_EQ(osobe.cell(1, 3), QStringLiteral("1. dijete"));
    test::klikniGumb(p, QStringLiteral("fcButtonGroup1fcShapeBtn2"));
    EXPECT_EQ(osobe.cell(1, 3), QString());

    // Line 1.6 whose period ends before it starts: the message, nothing written.
    test::upisiCeliju(p, 2, 2, 2, QStringLiteral("01.07.2024"));
    test::upisiCeliju(p, 2, 4, 2, QStringLiteral("30.06.2024"));
    test::upisiCeliju(p, 2, 5, 2, QStringLiteral("DA"));
    test::naStranicu(p, doh::TsIzracun);
    test::klikniGumb(p, QStringLiteral("fcButtonGroup1fcShapeBtn4"));
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].contains(QStringLiteral("Točka 1.6 nije dobro popunjena:")))
        << poruke[0].toStdString();
    EXPECT_EQ(osobe.cell(1, 2), QString());
}
