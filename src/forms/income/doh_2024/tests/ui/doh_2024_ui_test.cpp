#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "forms/income/doh_2024/ui/doh_2024_prozor.h"
#include "koraci.h"
#include "platform/controls/controls.h"
#include "platform/grid/ui/sheet_view.h"
#include "program_test.h"

using namespace veltrano;

namespace {

class DohProzor : public test::ProgramTest {
protected:
    Tfr_dohodak* otvoriDoh() {
        return qobject_cast<Tfr_dohodak*>(
            otvori(QStringLiteral("DOH-2024"), QStringLiteral("fr_dohodak")));
    }
};

}  // namespace

TEST_F(DohProzor, OpensMaximisedAfterItsCalculationWindowAndWalksEverySideButton) {
    Tfr_dohodak* p = otvoriDoh();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    // The catalogue created the calculation window first, hidden.
    bool izracun = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"fr_doh_izracun_2") izracun = !w->isVisible();
    EXPECT_TRUE(izracun);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Prijava poreza na dohodak - Obrazac DOH (2024)"));
    EXPECT_TRUE(p->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(p->aktivnaStranica(), doh::Ts1_14);
    EXPECT_EQ(p->brojStranica(), doh::BrojStranica);
    EXPECT_EQ(p->pogled(0)->sheetModel()->index(3, 1).data().toString(), QStringLiteral("2024"));

    QScrollBar* klizac = p->ScrollBox1()->verticalScrollBar();
    int listanih = 0;
    for (int i = doh::TsZakon; i >= doh::Ts1_14; --i) {
        // A page longer than the window is read down before the next is chosen.
        QApplication::processEvents();
        if (test::nedostupno(klizac).isEmpty()) {
            test::tipka(p->ScrollBox1(), Qt::Key_PageDown);
            if (klizac->value() > 0) ++listanih;
        }
        test::naStranicu(p, i);
        EXPECT_TRUE(p->bocniGumb(i)->isChecked()) << i;
        EXPECT_EQ(klizac->value(), 0) << i;
        for (int n : doh::straniceObrasca()[static_cast<size_t>(i)].gridovi)
            EXPECT_EQ(p->pogled(n)->window(), p) << n;
    }
    EXPECT_GT(listanih, 0) << "some page is longer than the window";
    // Rows kept for other routines are not shown.
    EXPECT_FALSE(p->pogled(30)->isRowHidden(7));
    EXPECT_TRUE(p->pogled(30)->isRowHidden(8));
    EXPECT_TRUE(p->pogled(31)->isRowHidden(16));

    test::naStranicu(p, doh::Ts15_183);
    test::klikniGumb(p, QStringLiteral("fcShapeBtn2"));
    EXPECT_TRUE(fr_doh_izracun_2().isVisible());
    EXPECT_EQ(fr_doh_izracun_2().PageControl1()->currentIndex(), 1);
    test::zatvoriKaoKorisnik(&fr_doh_izracun_2());
    EXPECT_FALSE(fr_doh_izracun_2().isVisible());
}

// The return has no e-filing document: no XML command stands in the window;
// its city picker offers the rates of 2024 and names the city's rates.
TEST_F(DohProzor, OffersNoXmlAndTheCityRatesOf2024) {
    Tfr_dohodak* p = otvoriDoh();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(p->gumb(Radnja::Xml), nullptr);
    EXPECT_EQ(p->stavka(Radnja::Xml), nullptr);
    EXPECT_EQ(p->findChild<QAction*>(QStringLiteral("miXML")), nullptr);
    const auto& gradovi = p->kontrole().get<ComboControl>(QStringLiteral("cbGradPrirez"));
    EXPECT_EQ(gradovi.items().size(), 556u);
    EXPECT_GE(gradovi.indexOfText(QStringLiteral("Zagreb [23,60/35,40]")), 0);
}

TEST_F(DohProzor, TypesAnAmountIntoLine411WithItsFloatEditorAndFillsLine16ByItsButton) {
    Tfr_dohodak* p = otvoriDoh();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    SheetView* v = test::naGrid(p, 7);
    test::klikniCelijuStranice(v, 3, 2);
    // The first key opens the cell's editor, which takes the rest.
    test::pisi(v->viewport(), QStringLiteral("1"));
    auto* e = qobject_cast<QLineEdit*>(v->indexWidget(v->currentIndex()));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->validator(), nullptr) << "the float editor takes a number's characters";
    test::pisi(e, QStringLiteral("234,5x"));
    EXPECT_EQ(e->text(), QStringLiteral("1234,5")) << "the editor refuses a letter";
    test::tipka(e, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(p->motor().sg(7).grid().cell(2, 3), QStringLiteral("1234,5"));
    EXPECT_EQ(v->sheetModel()->index(3, 2).data().toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(v->sheetModel()->index(3, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);
    // A locked, computed cell takes no editor.
    EXPECT_FALSE(v->sheetModel()->flags(v->sheetModel()->index(3, 4)) & Qt::ItemIsEditable);

    Grid& g = p->motor().sg(2).grid();
    test::upisiCeliju(p, 2, 4, 2, QStringLiteral("30.06.2024"));
    EXPECT_EQ(g.cell(4, 2), QStringLiteral("30.06.2024"));
    test::klikniCeliju(p, 2, 2, 3);
    test::klikniGumb(p, QStringLiteral("Button3"));
    EXPECT_EQ(g.cell(2, 3), QStringLiteral("01.07.2024"));
    EXPECT_EQ(g.cell(4, 3), QStringLiteral("31.12.2024"));
    test::klikniGumb(p, QStringLiteral("Button4"));
    EXPECT_EQ(g.cell(2, 3), QString());
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

TEST_F(DohProzor, TheDateButtonsOfLine438FillTheMonthsAndTheContributionsFollow) {
    Tfr_dohodak* p = otvoriDoh();
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    Grid& g = p->motor().sg(23).grid();
    // The income of line 4.3.1 is the income the contributions follow.
    test::upisiCeliju(p, 18, 1, 8, QStringLiteral("24000,00"));
    test::naStranicu(p, doh::Ts438);
    EXPECT_EQ(p->pogled(23)->sheetModel()->index(9, 7).data().toString(),
              QStringLiteral("24.000,00"));
    auto gumb = [p](const char* ime) {
        auto* b = p->findChild<QPushButton*>(QString::fromLatin1(ime));
        EXPECT_NE(b, nullptr) << ime;
        if (b) test::dodjiDo(b);
        EXPECT_TRUE(b && b->isVisible()) << ime;
        return b;
    };
    QPushButton* b9 = gumb("Button9");
    ASSERT_NE(b9, nullptr);
    EXPECT_EQ(b9->text(), QStringLiteral("01.01.-31.12."));
    test::klikni(b9);
    test::klikni(gumb("Button1"));
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("01.01.2024"));
    EXPECT_EQ(g.cell(7, 2), QStringLiteral("31.12.2024"));
    EXPECT_EQ(g.cell(7, 7), QStringLiteral("12"));
    EXPECT_EQ(g.cell(7, 8), QStringLiteral("12"));
    EXPECT_EQ(p->pogled(23)->sheetModel()->index(12, 7).data().toString(),
              QStringLiteral("12.168,00"));
    EXPECT_EQ(p->pogled(23)->sheetModel()->index(13, 7).data().toString(),
              QStringLiteral("912,60"));

    QPushButton* b2 = gumb("Button2");
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->text(), QStringLiteral("  .  .  "));
    test::klikni(b2);
    EXPECT_EQ(g.cell(5, 2), QString());
    EXPECT_EQ(g.cell(7, 8), QStringLiteral("0"));
    EXPECT_EQ(p->pogled(23)->sheetModel()->index(13, 7).data().toString(), QStringLiteral("0,00"));
    test::klikni(gumb("Button10"));
    EXPECT_EQ(g.cell(7, 7), QStringLiteral("0"));

    test::klikni(gumb("fcShapeBtn1"));
    EXPECT_EQ(p->aktivnaStranica(), doh::TsZakon);
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}
