#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "common/paths.h"
#include "common/ui/poruka.h"
#include "forms/books/erv/tests/erv_drustvo.h"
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
        erv::primjer::SpremiDrustvoAlfa(s);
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

namespace {

// Runs `korak` on the card that the click opens, then closes the card.
void naKartici(QAbstractButton* gumb, const std::function<void(QDialog*)>& korak) {
    bool bio = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        bio = true;
        korak(d);
        d->close();
    });
    QTest::mouseClick(gumb, Qt::LeftButton);
    EXPECT_TRUE(bio);
}

void klikni(QDialog* d, const char* ime) {
    auto* b = d->findChild<QToolButton*>(QString::fromLatin1(ime));
    ASSERT_NE(b, nullptr) << ime;
    QTest::mouseClick(b, Qt::LeftButton);
}

void upisi(QDialog* d, int red, const QString& tekst) {
    auto* v = d->findChild<SheetView*>(QStringLiteral("sg_unos"));
    ASSERT_NE(v, nullptr);
    v->sheet()->grid().setCell(1, red, tekst);
}

}  // namespace

TEST_F(ProzorErv, ACompanyAndAWorkerAddedThroughTheCardsAndTheWorkersUsualEndChanged) {
    auto* w = qobject_cast<Tfr_erv*>(otvori(S("ERV-2025"), S("fr_erv")));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    ObrazacErv& m = w->motor();
    auto* stablo = w->findChild<QTreeWidget*>();

    naKartici(w->findChild<QPushButton*>(S("bt_unos_2")), [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), S("Unos društava "));
        upisi(d, 1, S("Alfa d.o.o."));
        klikni(d, "bt_novi_plus");
    });
    EXPECT_EQ(m.drustvo(), S("101"));
    EXPECT_EQ(stablo->findItems(S("Alfa d.o.o."), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);

    QTest::mouseClick(w->gumbStranice(StrRadnici), Qt::LeftButton);
    naKartici(w->findChild<QPushButton*>(S("bt_unos_3")), [](QDialog* d) {
        upisi(d, 1, S("Ana"));
        upisi(d, 2, S("Šarić"));
        klikni(d, "bt_novi_plus");
    });
    EXPECT_EQ(stablo->findItems(S("Šarić, Ana"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    EXPECT_EQ(m.sg_auto().cell(1, kPrviAuto), S("Ana Šarić"));

    // The settings page with the month open: the card on Ana, her end 18:00.
    // A new company stands in the tree unticked, as after every rebuild.
    oznaci(stablo, S("Alfa d.o.o."));
    oznaci(stablo, S("Svi"));
    QTest::mouseClick(w->bt_filtriraj(), Qt::LeftButton);
    ASSERT_TRUE(m.otvorena()) << poruke.join(u'\n').toStdString();
    QTest::mouseClick(w->gumbStranice(StrAuto), Qt::LeftButton);
    ASSERT_EQ(w->pc_evidencija()->currentIndex(), StrAuto);
    naKartici(w->findChild<QPushButton*>(S("bt_unos_4")), [](QDialog* d) {
        auto* kraj = d->findChild<QTimeEdit*>(S("auto_3"));
        ASSERT_NE(kraj, nullptr);
        EXPECT_EQ(kraj->displayFormat(), S("H:mm"));
        kraj->setTime(QTime(18, 0));
        klikni(d, "bt_promijeni");
    });
    Grid datoteka(1, 1);
    datoteka.setMultiLineCells(true);
    GridDatoteka::load(datoteka, PutDatoteke(Auto, S("101")));
    EXPECT_EQ(datoteka.cell(3, kPrviAuto), S("18:00"));
    EXPECT_EQ(datoteka.cell(26, kPrviAuto), S("10"));
    // The time columns fit their text.
    auto* postavke = w->findChild<SheetView*>(S("sg_auto"));
    ASSERT_NE(postavke, nullptr);
    const int sirina = postavke->columnWidth(3);
    postavke->resizeColumnToContents(3);
    EXPECT_EQ(sirina, postavke->columnWidth(3));
}
