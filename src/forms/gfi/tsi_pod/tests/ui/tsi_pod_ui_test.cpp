#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>

#include "common/arhiva.h"
#include "common/klijent.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/radna_knjiga_ui.h"
#include "forms/gfi/tsi_pod/ui/tsi_pod_prozor.h"
#include "korisnik.h"
#include "platform/controls/controls.h"
#include "platform/grid/ui/sheet_view.h"
#include "platform/sheets/workbook.h"
#include "platform/text/text.h"
#include "program_test.h"

using namespace veltrano;
using namespace veltrano::tsi;

namespace {

class TsiProzor : public test::ProgramTest {
protected:
    void TearDown() override {
        postaviHandlerDijaloga({});
        postaviOdabirKlijenta({});
        postaviOtvaranjeRadneKnjige({});
        test::ProgramTest::TearDown();
    }
    QTemporaryDir mapa;
};

}  // namespace

// The catalogue row opens the window; a client fills the header, typed
// figures sum, and the report saves with its archive row and reopens.
TEST_F(TsiProzor, HasItsOwnMenus) {
    auto* p =
        qobject_cast<Tfr_tsi_pod*>(otvori(QStringLiteral("TSI-POD"), QStringLiteral("fr_tsi_pod")));
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    QStringList naslovi;
    for (QAction* a : p->menuBar()->actions()) naslovi << a->text();
    EXPECT_EQ(naslovi, (QStringList{"&Obrazac", "&Navigacija", "&Pomoć"}));
    QStringList stavke;
    for (QAction* a : p->MainMenu1()->actions()) stavke << a->objectName();
    EXPECT_EQ(stavke, (QStringList{"miNovi", "miOtvori", "miSpremi", "miKlijenti", "miServis",
                                   "miFina", "miIzlaz"}));
    EXPECT_NE(p->findChild<QAction*>(QStringLiteral("miDolje")), nullptr);
    EXPECT_NE(p->findChild<QAction*>(QStringLiteral("miGore")), nullptr);
}

TEST_F(TsiProzor, OpensTakesAClientTypesSavesAndReopens) {
    auto* p =
        qobject_cast<Tfr_tsi_pod*>(otvori(QStringLiteral("TSI-POD"), QStringLiteral("fr_tsi_pod")));
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    postaviOdabirKlijenta([](QWidget*) {
        TKlijent k;
        k.stupci = QStringList(TKlijent::BrojStupaca, QString());
        k.stupci[TKlijent::Naziv] = QStringLiteral("Šišmiš d.o.o.");
        k.stupci[TKlijent::Oib] = QStringLiteral("12345678901");
        return std::optional<TKlijent>(k);
    });
    p->klik(Radnja::Klijenti);
    auto* naziv = p->findChild<QLineEdit*>(QStringLiteral("ed_tsi_pod_3"));
    ASSERT_NE(naziv, nullptr);
    EXPECT_EQ(naziv->text(), QStringLiteral("Šišmiš d.o.o."));

    // The figures are typed on the page "Podaci", which its tab opens.
    test::klikniKarticu(p->tabovi(), QStringLiteral("Podaci"));
    test::upisiUCeliju(p->pogled(), 12, 5, QStringLiteral("100"));
    test::upisiUCeliju(p->pogled(), 13, 5, QStringLiteral("50"));
    EXPECT_EQ(p->motor().grid().cell(5, 11), QStringLiteral("150"));
    EXPECT_EQ(p->pogled()->model()->index(18, 5).data().toString(), QStringLiteral("150"));

    test::klikniKarticu(p->tabovi(), QStringLiteral("Referentna"));
    test::upisi(p->findChild<QLineEdit*>(QStringLiteral("ed_tsi_pod_7")),
                QStringLiteral("2013-06"));
    EXPECT_EQ(p->motor().polje(7).text(), QStringLiteral("2013-06"));
    const QString put = putOvogSustava(mapa.filePath(QStringLiteral("tsi.tsi")));
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        EXPECT_TRUE(spremanje);
        EXPECT_EQ(d.Filter, QStringLiteral("TSI (*.tsi)|*.tsi"));
        EXPECT_TRUE(d.FileName.contains(QStringLiteral("TSI-POD"))) << d.FileName.toStdString();
        return put;
    });
    p->klik(Radnja::Spremi);
    ASSERT_TRUE(QFileInfo(put).isFile()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(p->windowTitle(), put);
    const int red = redArhive(put);
    ASSERT_GT(red, 0);
    p->klik(Radnja::Spremi);
    EXPECT_EQ(redArhive(put), red) << "one archive row per file";

    p->klik(Radnja::Novi);
    EXPECT_EQ(naziv->text(), QString());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Obrazac TSI-POD - Novi"));
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        EXPECT_FALSE(spremanje);
        EXPECT_EQ(d.FilterIndex, 2);
        return put;
    });
    p->klik(Radnja::Otvori);
    EXPECT_EQ(naziv->text(), QStringLiteral("Šišmiš d.o.o."));
    EXPECT_EQ(p->motor().grid().cell(5, 12), QStringLiteral("100"));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();

    // The export offers the report's name, adds the workbook's extension
    // and hands the written workbook to the spreadsheet program.
    const QString izvoz = putOvogSustava(mapa.filePath(QStringLiteral("tsi_fina")));
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        EXPECT_TRUE(spremanje);
        EXPECT_EQ(d.Filter, QStringLiteral("Excel (*.xlsx)|*.xlsx"));
        EXPECT_TRUE(d.FileName.contains(QStringLiteral("TSI-POD"))) << d.FileName.toStdString();
        return izvoz;
    });
    QString otvoreno;
    postaviOtvaranjeRadneKnjige([&](const QString& f) {
        otvoreno = f;
        return true;
    });
    p->klik(Radnja::Fina);
    ASSERT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(otvoreno, izvoz + QStringLiteral(".xlsx"));
    const sheets::Workbook wb = sheets::Workbook::read(otvoreno);
    EXPECT_EQ(wb.sheet(QStringLiteral("Podaci"))->cell(QStringLiteral("H29")),
              QStringLiteral("100"));
    EXPECT_EQ(wb.sheet(QStringLiteral("Podaci"))->cell(QStringLiteral("B5")),
              QStringLiteral("Šišmiš d.o.o."));
}
