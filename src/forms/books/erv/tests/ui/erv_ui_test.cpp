#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include "common/paths.h"
#include "common/ui/poruka.h"
#include "forms/books/erv/ui/erv_prozor.h"
#include "platform/base/clock.h"
#include "platform/controls/calendar.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/grid/ui/sheet_view.h"
#include "program_test.h"

using namespace veltrano;
using namespace veltrano::erv;

namespace {

using S = QString;

struct ProzorErv : test::ProgramTest {
    QStringList pitanja;
    bool odgovor = true;

    void SetUp() override {
        ProgramTest::SetUp();
        Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 30)); });
        QDir(paths::MapaErv()).removeRecursively();
        postaviHandlerPitanja([this](const QString&, const QString& t) {
            pitanja << t;
            return odgovor;
        });
    }
    void TearDown() override {
        postaviHandlerPitanja(nullptr);
        ProgramTest::TearDown();
        QDir(paths::MapaErv()).removeRecursively();
        Clock::reset();
    }
    // Ticks the tree item with this text as the user does.
    static void oznaci(QTreeWidget* t, const QString& tekst) {
        const auto nadjeni = t->findItems(tekst, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(nadjeni.size(), 1) << tekst.toStdString();
        nadjeni[0]->setCheckState(0, Qt::Checked);
    }
};

}  // namespace

TEST_F(ProzorErv, AMonthOpensFromTheCatalogueForAllWorkersAndATickClosesItAfterTheQuestion) {
    // A company with two workers, as the cards leave them.
    {
        Grid d(1, 1);
        d.setMultiLineCells(true);
        ControlRegistry k;
        SheetGrid s(k.add<GridControl>(S("g")).grid(), S("g"));
        DrustvaPocetno(s);
        s.grid().setCell(kNazivDrustva, 1, S("Alfa d.o.o."));
        SpremiUzRezervu(s.grid(), PutDatoteke(Drustva, {}));
        RadniciPocetno(s, S("101"), Clock::today());
        s.grid().setCell(kIme, 1, S("Ana"));
        s.grid().setCell(kPrezime, 1, S("Šarić"));
        s.grid().setRowCount(3);
        s.grid().setCell(kSifraRadnika, 2, S("1002"));
        s.grid().setCell(kIme, 2, S("Ivo"));
        s.grid().setCell(kPrezime, 2, S("Čop"));
        s.grid().setCell(kNocOd, 2, S("22:00"));
        s.grid().setCell(kNocDo, 2, S("6:00"));
        SpremiUzRezervu(s.grid(), PutDatoteke(Radnici, S("101")));
    }
    auto* w = qobject_cast<Tfr_erv*>(otvori(S("ERV-2025"), S("fr_erv")));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    ObrazacErv& m = w->motor();
    auto* stablo = w->findChild<QTreeWidget*>();
    ASSERT_NE(stablo, nullptr);
    EXPECT_TRUE(stablo->topLevelItem(0)->font(0).bold());
    EXPECT_FALSE(w->bt_filtriraj()->isEnabled());
    EXPECT_FALSE(w->gumbStranice(StrRadnici)->isEnabled());

    oznaci(stablo, S("Alfa d.o.o."));
    EXPECT_EQ(m.drustvo(), S("101"));
    EXPECT_TRUE(w->gumbStranice(StrRadnici)->isEnabled());
    oznaci(stablo, S("Svi"));
    ASSERT_TRUE(w->bt_filtriraj()->isEnabled());

    auto* kalendar = w->findChild<QCalendarWidget*>();
    ASSERT_NE(kalendar, nullptr);
    EXPECT_EQ(kalendar->selectedDate(), QDate(2024, 3, 5));
    QTest::mouseClick(w->bt_filtriraj(), Qt::LeftButton);
    ASSERT_TRUE(m.otvorena()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(w->pc_evidencija()->currentIndex(), StrEvidencija);
    EXPECT_TRUE(w->gumbStranice(StrEvidencija)->isChecked());
    EXPECT_TRUE(QFileInfo::exists(PutDatoteke(Evidencija, S("101"), 2024, 3)));
    // Day 5 of both workers below the titles and totals.
    EXPECT_EQ(m.sg_evidencija().displayRowCount(), kPrviDan + 2);
    // Weekend rows are drawn light blue.
    const int subota = kPrviDan + 1;  // 2.3.2024
    EXPECT_EQ(m.evidencija().format(4, subota).background, (Rgb{160, 207, 245}));

    // A change, then a tick: the question, and No leaves the file as it was.
    const QString put = PutDatoteke(Evidencija, S("101"), 2024, 3);
    Grid prije(1, 1);
    prije.setMultiLineCells(true);
    GridDatoteka::load(prije, put);
    m.sg_evidencija().setCell(kPocetak, m.sg_evidencija().realRow(kPrviDan), S("8:00"));
    odgovor = false;
    oznaci(stablo, S("Šarić, Ana"));
    EXPECT_EQ(pitanja, QStringList{pitanjeSpremiEvidenciju()});
    EXPECT_FALSE(m.otvorena());
    EXPECT_EQ(w->pc_evidencija()->currentIndex(), StrDrustva);
    Grid poslije(1, 1);
    poslije.setMultiLineCells(true);
    GridDatoteka::load(poslije, put);
    EXPECT_EQ(poslije.rowCount(), prije.rowCount());
    EXPECT_EQ(poslije.cell(kPocetak, kPrviDan + 4), QString());

    // One worker: the whole month; closing the window only hides it.
    QTest::mouseClick(w->bt_filtriraj(), Qt::LeftButton);
    ASSERT_TRUE(m.otvorena());
    EXPECT_EQ(m.sg_evidencija().displayRowCount(), kPrviDan + 31);
    w->close();
    EXPECT_FALSE(w->isVisible());
    auto* opet = qobject_cast<Tfr_erv*>(otvori(S("ERV-2025"), S("fr_erv")));
    EXPECT_EQ(opet, w);
    EXPECT_TRUE(m.otvorena()) << "the record stays open while the window is hidden";
}
