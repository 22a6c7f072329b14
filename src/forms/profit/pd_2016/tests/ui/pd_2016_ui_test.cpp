#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "common/klijent.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/okvir_prozor.h"
#include "forms/profit/pd_2016/pd_2016.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"
#include "program_test.h"

using namespace veltrano;

namespace {

using S = QString;

struct Pd2016Prozor : test::ProgramTest {
    QTemporaryDir mapa;

    void TearDown() override {
        postaviHandlerDijaloga(nullptr);
        postaviOdabirKlijenta(nullptr);
        ProgramTest::TearDown();
    }
};

TEST_F(Pd2016Prozor, FromTheCatalogueWithAClientSavedAndReopenedFromTheArchive) {
    ProzorObrasca* w = otvori(S("PD-2016"), S("fr_Dobit"));
    ASSERT_NE(w, nullptr) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(w->aktivnaStranica(), 0);
    ControlRegistry& k = w->kontrole();
    const auto tekst = [&k](int n) { return k.get<EditControl>(pd2016::db(n)).text(); };
    const auto iznos = [&k](int n) -> AmountControl& {
        return k.get<AmountControl>(pd2016::db(n));
    };

    TKlijent c;
    c.stupci = QStringList(TKlijent::BrojStupaca, QString());
    c.stupci[TKlijent::Naziv] = S("Čokolada d.o.o.");
    c.stupci[TKlijent::Oib] = S("69435151530");
    c.stupci[TKlijent::Mjesto] = S("Zagreb");
    c.stupci[TKlijent::Ziro1] = S("HR1723600001101234565");
    c.stupci[TKlijent::Sjediste1] = S("Zagreb");
    c.stupci[TKlijent::Ziro2] = S("2484008-1100000000");
    c.stupci[TKlijent::Sjediste2] = S("Zagreb");
    c.stupci[TKlijent::Vrsta] = S("Društvo");
    postaviOdabirKlijenta([&](QWidget*) { return std::optional<TKlijent>(c); });
    w->bt_klijentiClick();
    EXPECT_EQ(tekst(13), S("Čokolada d.o.o."));
    EXPECT_EQ(k.get<GridControl>(S("sg_racuni")).grid().rowCount(), 3);

    w->prikaziPanel(pd2016::DioI);
    iznos(51).setText(S("1234567.8"));
    EXPECT_EQ(iznos(135).text(), S("1.234.567,80"));
    EXPECT_EQ(iznos(181).text(), S("246.913,56"));

    const QString put = mapa.filePath(S("dobit.pdb"));
    QString ponudjeno;
    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) {
        ponudjeno = d.FileName;
        return put;
    });
    w->bt_spremi_kaoClick();
    ASSERT_TRUE(QFileInfo::exists(put)) << poruke.join(u'\n').toStdString();
    EXPECT_TRUE(ponudjeno.contains(S("Obrazac PD"))) << ponudjeno.toStdString();
    EXPECT_TRUE(ponudjeno.contains(S("2016"))) << ponudjeno.toStdString();
    EXPECT_GT(redArhive(put), 0);
    const QStringList linije = text::readCp1250Lines(put);
    EXPECT_TRUE(linije.contains(S("db_51,1.234.567,80")));
    EXPECT_TRUE(linije.contains(S("sg_racuni_broj_redova/3")));

    w->bt_noviClick();
    EXPECT_EQ(tekst(13), S(""));
    EXPECT_EQ(iznos(51).text(), S("0,00"));
    EXPECT_EQ(iznos(179).text(), S("20,00"));

    postaviHandlerDijaloga([&](bool, const DatotecniDijalog& d) { return d.FileName; });
    ASSERT_TRUE(otvoriIzArhive(put)) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(tekst(13), S("Čokolada d.o.o."));
    EXPECT_EQ(iznos(181).text(), S("246.913,56"));
    EXPECT_EQ(k.get<GridControl>(S("sg_racuni")).grid().rowCount(), 3);
    EXPECT_FALSE(w->imaIzmjena());
}

}  // namespace
