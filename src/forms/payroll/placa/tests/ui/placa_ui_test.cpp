#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include "forms/payroll/placa/ui/placa_prozor.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

using namespace veltrano;

namespace {

template <class T>
T* dijete(QWidget* w, const char* ime) {
    T* c = w->findChild<T*>(QString::fromLatin1(ime));
    EXPECT_TRUE(c) << ime;
    return c;
}

TEST(PlacaProzor, ComputesASalaryOf2025FromANetWithTheDialogsCoefficient) {
    Clock::setNowSource([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
    Tfr_placa& w = fr_placa();
    w.show();
    dijete<QSpinBox>(&w, "rx_godina")->setValue(2025);
    EXPECT_EQ(fr_stope().motor().godina(), 2025);
    auto* gradovi = dijete<QComboBox>(&w, "cbGradPrirez");
    const int zagreb = gradovi->findText(QStringLiteral("Zagreb"), Qt::MatchStartsWith);
    ASSERT_GE(zagreb, 0);
    gradovi->setCurrentIndex(zagreb);
    Q_EMIT gradovi->activated(zagreb);
    EXPECT_EQ(w.motor().kontrole().get<AmountControl>(QStringLiteral("ce_stopa_niza")).text(),
              QStringLiteral("23,00"));

    // The dialog: two children ticked, "Izračunaj", "DA".
    QTimer::singleShot(0, [] {
        Tfr_stope& d = fr_stope();
        auto* djeca = dijete<QTreeWidget>(&d, "tv_djeca");
        djeca->topLevelItem(0)->setCheckState(0, Qt::Checked);
        djeca->topLevelItem(1)->setCheckState(0, Qt::Checked);
        dijete<QPushButton>(&d, "Button1")->click();
        dijete<QPushButton>(&d, "bt_da")->click();
    });
    dijete<QPushButton>(&w, "SpeedButton1")->click();
    EXPECT_EQ(w.motor().kontrole().get<AmountControl>(QStringLiteral("ce_stopa_OO")).text(),
              QStringLiteral("2,20"));

    w.motor().kontrole().get<ComboControl>(QStringLiteral("cb_MIO")).setItemIndex(0);
    w.motor()
        .kontrole()
        .get<AmountControl>(QStringLiteral("ce_svota"))
        .setText(QStringLiteral("1535.60"));
    dijete<QPushButton>(&w, "Button1")->click();
    QTableView* grid = w.sg_izracun();
    ASSERT_TRUE(grid);
    const QAbstractItemModel* m = grid->model();
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("2.000,00 EUR"));
    EXPECT_TRUE(m->data(m->index(0, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(w.motor().rezultat().Bruto, 2000.0L);  // the walk keeps decimal grosses

    QTimer::singleShot(0, [&w] { dijete<QPushButton>(&w, "bt_da")->click(); });
    EXPECT_TRUE(w.FormModal());
    EXPECT_EQ(w.motor().rezultat().Neto, 1535.60L);
    Clock::reset();
}

}  // namespace
