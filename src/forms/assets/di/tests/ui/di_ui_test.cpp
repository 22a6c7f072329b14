#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "app/settings/postavke.h"
#include "common/arhiva.h"
#include "common/klijent.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/okvir_prozor.h"
#include "forms/assets/di/di.h"
#include "platform/controls/controls.h"
#include "program_test.h"

using namespace veltrano;
using namespace veltrano::di;

namespace {

using S = QString;

struct ProzorDi : test::ProgramTest {
    QTemporaryDir mapa;

    void SetUp() override {
        ProgramTest::SetUp();
        postavke().postaviTekst(S("de_Podaci"), mapa.path());
    }
    void TearDown() override {
        postaviHandlerDijaloga(nullptr);
        postaviOdabirKlijenta(nullptr);
        ProgramTest::TearDown();
    }
};

TKlijent klijent() {
    TKlijent k;
    k.stupci = QStringList(TKlijent::BrojStupaca, QString());
    k.stupci[TKlijent::Naziv] = S("Obrt Čačić");
    k.stupci[TKlijent::Mjesto] = S("Žminj");
    k.stupci[TKlijent::Ulica] = S("Ulica 5/1");
    k.stupci[TKlijent::Oib] = S(" 94577403194 ");
    k.stupci[TKlijent::Vrsta] = TKlijent::Drustvo();
    return k;
}

}  // namespace

TEST_F(ProzorDi, ListFromTheCatalogueTakesAClientTwoAssetsTotalsAndReopensFromTheArchive) {
    ProzorObrasca* w = otvori(S("DI"), S("fr_obrazac_di"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(w->windowTitle(), S("Obrazac DI"));
    ControlRegistry& k = w->kontrole();

    const TKlijent c = klijent();
    postaviOdabirKlijenta([&](QWidget*) { return std::optional<TKlijent>(c); });
    w->bt_klijentiClick();
    EXPECT_EQ(k.get<EditControl>(S("di_1")).text(), S("Obrt Čačić"));
    EXPECT_EQ(k.get<EditControl>(S("di_6")).text(), S("Ulica 5/1"));
    EXPECT_EQ(k.get<EditControl>(S("di_8")).text(), S("94577403194"));

    auto& godina = k.get<ComboControl>(S("ppo_1_godina"));
    godina.userSelect(godina.indexOfText(S("2023")));
    const auto ubaci = [&](const QString& naziv, long double iznos) {
        k.get<EditControl>(S("sg_di_1")).setText(naziv);
        k.get<DateControl>(S("sg_di_2b")).setText(S("15.03.2023"));
        k.get<AmountControl>(S("sg_di_3")).setValue(iznos);
        k.get<AmountControl>(S("sg_di_4")).setValue(iznos);
        k.get<ComboControl>(S("sg_di_9")).userSelect(5);
        k.get<ButtonControl>(S("bt_ubaci222")).click();
    };
    ubaci(S("Stroj"), 12000);
    ubaci(S("Auto"), 800);
    k.get<ButtonControl>(S("bt_ukupno")).click();
    Grid& g = k.get<GridControl>(S("sg_DI")).grid();
    ASSERT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.cell(StNabavna, 4), S("12.800,000"));
    EXPECT_EQ(k.get<GridControl>(S("sg_DI")).displayText(StNabavna, 4), S("12.800,00"));

    const QString put = mapa.filePath(S("popis.din"));
    QStringList ponudjeno;
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        if (spremanje) ponudjeno << d.FileName;
        return put;
    });
    w->bt_spremiClick();
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    ASSERT_EQ(ponudjeno.size(), 1);
    EXPECT_TRUE(ponudjeno[0].contains(S("Obrazac DI"))) << ponudjeno[0].toStdString();
    EXPECT_TRUE(arhivaObrazaca().UArhivi(put));

    w->bt_noviClick();
    EXPECT_EQ(k.get<EditControl>(S("di_1")).text(), QString());
    EXPECT_EQ(g.rowCount(), 3);

    ASSERT_TRUE(otvoriIzArhive(put)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(k.get<EditControl>(S("di_1")).text(), S("Obrt Čačić"));
    EXPECT_EQ(k.get<EditControl>(S("di_13")).text(), S("2023"));
    ASSERT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.cell(StNaziv, 3), S("Auto"));
    EXPECT_EQ(g.cell(StNaziv, 4), S("UKUPNO"));
}
