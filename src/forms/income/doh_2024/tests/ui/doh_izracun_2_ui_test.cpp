#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "forms/income/doh_2024/ui/doh_2024_prozor.h"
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
    g16.setCell(2, 2, QStringLiteral("01.07.2024"));
    g16.setCell(4, 2, QStringLiteral("31.12.2024"));
    g16.setCell(5, 2, QStringLiteral("DA"));
    g16.setCell(10, 2, QStringLiteral("60"));
    ASSERT_TRUE(p->motor().sg(7).editCell(2, 3, QStringLiteral("24000")));

    p->bocniGumb(doh::Ts418_421)->click();
    p->findChild<QPushButton*>(QStringLiteral("fcShapeBtn4"))->click();
    ASSERT_TRUE(izracun.isVisible());
    EXPECT_EQ(izracun.PageControl1()->currentIndex(), 1);
    EXPECT_FALSE(izracun.PageControl1()->tabBar()->isHidden()) << "the tabs are shown";
    EXPECT_EQ(izracun.width(), 1100);
    izracun.findChild<QPushButton*>(QStringLiteral("sbPopuni"))->click();
    SheetView* v = izracun.pogled964();
    EXPECT_EQ(v->sheetModel()->index(2, 0).data().toString(), QStringLiteral("01.07.2024"));
    EXPECT_EQ(v->sheetModel()->index(2, 6).data().toString(), QStringLiteral("12.000,00"));
    izracun.findChild<QPushButton*>(QStringLiteral("sbUbaciU"))->click();
    EXPECT_EQ(p->motor().sg(14).grid().cell(2, 3), QStringLiteral("12000,00"));

    // Closing hides the window; it shows again with what it held.
    EXPECT_TRUE(izracun.close());
    EXPECT_FALSE(izracun.isVisible());
    EXPECT_EQ(&fr_doh_izracun_2(), &izracun) << "the window stays";
    p->bocniGumb(doh::Ts15_183)->click();
    p->findChild<QPushButton*>(QStringLiteral("fcShapeBtn2"))->click();
    EXPECT_TRUE(izracun.isVisible());
    EXPECT_EQ(v->sheetModel()->index(2, 6).data().toString(), QStringLiteral("12.000,00"));
    // The other pages are reached by their tabs.
    izracun.PageControl1()->setCurrentIndex(0);
    EXPECT_NE(izracun.findChild<QLabel*>(QStringLiteral("lb_napomena")), nullptr);
    izracun.hide();
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

TEST_F(DohIzracunProzor, TheIzracunPageButtonsWorkOnTheCurrentRowAndSayWhatStopsThem) {
    Tfr_dohodak* p = otvoriDoh();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    p->bocniGumb(doh::TsIzracun)->click();
    Grid& osobe = p->motor().sg(33).grid();
    osobe.setCell(1, 3, QStringLiteral("1. dijete"));
    osobe.setCell(6, 3, QStringLiteral("01.07.2024"));
    p->pogled(33)->goToCell(6, 3);
    p->findChild<QPushButton*>(QStringLiteral("fcButtonGroup1fcShapeBtn3"))->click();
    EXPECT_EQ(osobe.cell(6, 3), QStringLiteral("01.01.2024"));
    EXPECT_EQ(osobe.cell(1, 3), QStringLiteral("1. dijete"));
    p->findChild<QPushButton*>(QStringLiteral("fcButtonGroup1fcShapeBtn2"))->click();
    EXPECT_EQ(osobe.cell(1, 3), QString());

    // Line 1.6 whose period ends before it starts: the message, nothing written.
    Grid& g16 = p->motor().sg(2).grid();
    g16.setCell(2, 2, QStringLiteral("01.07.2024"));
    g16.setCell(4, 2, QStringLiteral("30.06.2024"));
    g16.setCell(5, 2, QStringLiteral("DA"));
    p->findChild<QPushButton*>(QStringLiteral("fcButtonGroup1fcShapeBtn4"))->click();
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].contains(QStringLiteral("Točka 1.6 nije dobro popunjena:")))
        << poruke[0].toStdString();
    EXPECT_EQ(osobe.cell(1, 2), QString());
}
