#include "forms/books/erv/erv_kartica_auto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/paths.h"
#include "erv_pomoc.h"
#include "forms/books/erv/erv.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_datoteka.h"

using namespace veltrano;
using namespace veltrano::erv;
using namespace veltrano::erv::test;

namespace {

using S = QString;

// Company 101 with workers 1001 and 1002 and their settings rows: Ana
// 8:00-16:00 with shift work, Ivo 22:00-6:00 without.
struct KarticaTest : ::testing::Test {
    ControlRegistry prozor;
    std::unique_ptr<ObrazacErv> m;
    ControlRegistry polja;
    std::unique_ptr<KarticaAuto> c;

    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 30)); });
        QDir(paths::MapaErv()).removeRecursively();
        m = std::make_unique<ObrazacErv>(prozor);
        m->sg_drustva().setCell(kNazivDrustva, 1, S("Alfa"));
        m->bt_spremi_0Click();
        m->DrvoPocetno();
        m->oznaci(m->cvorDrustva(S("101")));
        Grid& r = m->sg_radnici();
        r.setRowCount(3);
        r.setCell(kSifraRadnika, 2, S("1002"));
        r.setCell(kNocOd, 2, S("22:00"));
        r.setCell(kNocDo, 2, S("6:00"));
        Grid& a = m->sg_auto();
        a.setRowCount(4);
        const auto red = [&](int i, const char* sifra, const char* ime, const char* od,
                             const char* doS, const char* smjene) {
            a.setCell(0, i, S(sifra));
            a.setCell(1, i, S(ime));
            a.setCell(2, i, S(od));
            a.setCell(3, i, S(doS));
            a.setCell(27, i, S(smjene));
            a.setCell(28, i, TjedniRasporedi()[0]);
        };
        red(2, "1001", "Ana Šarić", "8:00", "16:00", "DA");
        red(3, "1002", "Ivo Čop", "22:00", "6:00", "NE");
        m->AutoSpremi();
    }
    void TearDown() override {
        c.reset();
        m.reset();
        QDir(paths::MapaErv()).removeRecursively();
        Clock::reset();
    }
    KarticaAuto& otvori(int red) {
        m->sg_auto().setCurrentCell(2, red);
        c = std::make_unique<KarticaAuto>(*m, polja);
        return *c;
    }
    QString memo(int n) const { return polja.get<MemoControl>(S("auto_%1").arg(n)).text(); }
    DateControl& vrijeme(const char* ime) { return polja.get<DateControl>(S(ime)); }
    ComboControl& lista(int n) { return polja.get<ComboControl>(S("auto_%1").arg(n)); }
    void klik(const QString& ime) { polja.get<ButtonControl>(ime).click(); }
};

TEST_F(KarticaTest, StartAndEndGiveTheTotalTheNightAndWithShiftWorkTheShifts) {
    otvori(2);
    EXPECT_EQ(polja.get<EditControl>(S("auto_1")).text(), S("Ana Šarić"));
    EXPECT_EQ(vrijeme("auto_2").time(), QTime(8, 0));
    EXPECT_EQ(lista(27).text(), S("DA"));
    vrijeme("auto_3").setTime(QTime(18, 0));
    EXPECT_EQ(memo(26), S("10"));
    EXPECT_EQ(memo(9), S("6\n(8:00-14:00)"));
    EXPECT_EQ(memo(10), S("4\n(14:00-18:00)"));
    EXPECT_EQ(memo(11), QString()) << "no overlap, empty";
    EXPECT_EQ(memo(5), QString());
    lista(27).setItemIndex(1);  // "NE"
    vrijeme("auto_3").setTime(QTime(17, 0));
    EXPECT_EQ(memo(26), S("9"));
    EXPECT_EQ(memo(9) + memo(10) + memo(11), QString());
    vrijeme("auto_3").setTime(QTime(23, 0));
    EXPECT_EQ(memo(5), S("1\n(22:00-23:00)"));
    // Without a shift-work choice nothing is recomputed.
    lista(27).setItemIndex(-1);
    vrijeme("auto_3").setTime(QTime(12, 0));
    EXPECT_EQ(memo(26), S("15"));
}

TEST_F(KarticaTest, TogglesFillTheirFieldFromTheWorkingRangeAndEmptyItAgain) {
    otvori(3);
    EXPECT_EQ(vrijeme("tm_od").time(), QTime(8, 0)) << "the range starts 8:00-16:00";
    EXPECT_EQ(vrijeme("tm_do").time(), QTime(16, 0));
    vrijeme("tm_od").setTime(QTime(22, 0));
    vrijeme("tm_do").setTime(QTime(6, 0));
    klik(S("bt_5"));
    EXPECT_EQ(memo(5), S("8\n(22:00-6:00)"));
    EXPECT_EQ(c->pritisnut(0), 5);
    klik(S("bt_5"));
    EXPECT_EQ(memo(5), QString());
    vrijeme("tm_od").setTime(QTime(8, 0));
    vrijeme("tm_do").setTime(QTime(16, 0));
    klik(S("bt_15"));
    EXPECT_EQ(memo(15), S("8")) << "hours alone";
    EXPECT_EQ(c->pritisnut(2), 15);
    klik(S("bt_15"));
    EXPECT_EQ(memo(15), QString());
    EXPECT_FALSE(polja.get<ButtonControl>(S("bt_7")).enabled());
    EXPECT_EQ(KarticaAuto::grupa(11), 1);
    EXPECT_EQ(KarticaAuto::grupa(25), 3);
    // A new row resets the range.
    vrijeme("tm_do").setTime(QTime(18, 0));
    klik(S("bt_prethodni"));
    EXPECT_EQ(vrijeme("tm_do").time(), QTime(16, 0));
}

TEST_F(KarticaTest, NextAndPreviousStopAtTheEndsAndAnUnknownScheduleLeavesTheList) {
    m->sg_auto().setCell(28, 3, S("7 dana u tjednu"));
    otvori(2);
    EXPECT_EQ(lista(28).itemIndex(), 0);
    klik(S("bt_prethodni"));
    EXPECT_EQ(c->red(), 2);
    klik(S("bt_sljedeci"));
    EXPECT_EQ(c->red(), 3);
    EXPECT_EQ(polja.get<EditControl>(S("auto_1")).text(), S("Ivo Čop"));
    EXPECT_EQ(lista(28).itemIndex(), 0) << "the text is no schedule: the list stays";
    klik(S("bt_sljedeci"));
    EXPECT_EQ(c->red(), 3);
}

TEST_F(KarticaTest, PromijeniWritesTheRowThatTheFileGivesBackCellByCell) {
    otvori(2);
    vrijeme("auto_3").setTime(QTime(18, 0));
    klik(S("bt_12"));
    ASSERT_TRUE(c->bt_promijeniClick()) << c->poruke().join(u'\n').toStdString();
    const Grid& a = m->sg_auto();
    EXPECT_EQ(a.cell(3, 2), S("18:00"));
    EXPECT_EQ(a.cell(9, 2), S("6\r\n(8:00-14:00)"));
    EXPECT_EQ(a.cell(12, 2), S("8\r\n(8:00-16:00)"));
    Grid ucitan(1, 1);
    ucitan.setMultiLineCells(true);
    GridDatoteka::load(ucitan, PutDatoteke(Auto, S("101")));
    ASSERT_EQ(ucitan.rowCount(), a.rowCount());
    for (int r = 0; r < a.rowCount(); ++r) EXPECT_EQ(ucitan.rowCells(r), a.rowCells(r)) << r;
}

TEST_F(KarticaTest, ARowWithoutTimesOpensEmptyAndPromijeniRefusesWithoutWriting) {
    m->sg_auto().setCell(2, 3, QString());
    m->sg_auto().setCell(3, 3, S("16h"));
    m->AutoSpremi();
    const QByteArray prije = procitaj(PutDatoteke(Auto, S("101")));
    otvori(3);
    EXPECT_FALSE(c->imaVrijeme(2));
    EXPECT_FALSE(c->imaVrijeme(3));
    EXPECT_FALSE(c->bt_promijeniClick());
    ASSERT_EQ(c->poruke().size(), 1);
    EXPECT_TRUE(c->poruke()[0].contains(S("početak rada"))) << c->poruke()[0].toStdString();
    EXPECT_EQ(m->sg_auto().cell(3, 3), S("16h")) << "nothing copied";
    EXPECT_EQ(procitaj(PutDatoteke(Auto, S("101"))), prije);
    // A list without a choice is named too.
    vrijeme("auto_2").setTime(QTime(7, 0));
    vrijeme("auto_3").setTime(QTime(15, 0));
    lista(28).setItemIndex(-1);
    EXPECT_FALSE(c->bt_promijeniClick());
    EXPECT_TRUE(c->poruke().last().contains(S("tjedni raspored")));
    lista(28).setItemIndex(1);
    EXPECT_TRUE(c->bt_promijeniClick());
    EXPECT_EQ(m->sg_auto().cell(2, 3), S("7:00"));
}

}  // namespace
