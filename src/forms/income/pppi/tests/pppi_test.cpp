#include "forms/income/pppi/pppi.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/klijent.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/report/report.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::pppi;

namespace {

using S = QString;

class Pppi : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2026, 3, 10), QTime(9, 30, 0)); });
        motor = std::make_unique<ObrazacPppi>(k);
    }
    void TearDown() override { Clock::reset(); }

    AmountControl& a(int n) { return k.get<AmountControl>(polje(n)); }
    EditControl& e(int n) { return k.get<EditControl>(polje(n)); }
    QString t(int n) { return a(n).text(); }

    ControlRegistry k;
    std::unique_ptr<ObrazacPppi> motor;
};

TEST_F(Pppi, TotalsFollowTheirLines) {
    struct Upis {
        int polje;
        const char* iznos;
    };
    // Disposals (II.4), write-offs and entertainment (III.4, III.5) are no
    // part of the totals.
    for (const Upis& u :
         {Upis{15, "1.000,00"}, Upis{16, "2000"}, Upis{17, "300.00"}, Upis{18, "500,00"},
          Upis{20, "150"}, Upis{22, "400"}, Upis{23, "600,00"}, Upis{25, "999"}, Upis{26, "11"},
          Upis{28, "100"}, Upis{29, "50.00"}, Upis{35, "10"}, Upis{40, "20"}, Upis{36, "30"},
          Upis{37, "40"}, Upis{38, "50"}, Upis{39, "60.5"}})
        a(u.polje).setText(S(u.iznos));
    EXPECT_EQ(t(21), S("3.150,00"));
    EXPECT_EQ(t(30), S("850,00"));
    EXPECT_EQ(t(31), S("2.300,00"));
    EXPECT_EQ(t(34), S("210,50"));
    // A loss shows with its sign.
    a(22).setText(S("5000"));
    EXPECT_EQ(t(31), S("-2.300,00"));
}

TEST_F(Pppi, BothStylesOfTypingGiveTheSameAmount) {
    for (const char* tekst : {"1000.5", "1.000,50", "1000,5"}) {
        a(15).setText(S(tekst));
        EXPECT_EQ(t(15), S("1.000,50")) << tekst;
        EXPECT_EQ(t(21), S("1.000,50")) << tekst;
    }
    EXPECT_THROW(a(15).setText(S("tisuću")), Error);
    EXPECT_EQ(t(15), S("1.000,50"));
}

TEST_F(Pppi, TheYearStaysEmptyUntilOneIsChosen) {
    auto& godina = k.get<ComboControl>(kGodina);
    EXPECT_EQ(godina.itemIndex(), 0);
    EXPECT_EQ(e(13).text(), QString());
    // The name's year part is empty, wherever the settings put it.
    EXPECT_TRUE(NazivDokumentaPppi(k).split(u'_').contains(QString()));
    godina.userSelect(godina.indexOfText(S("2024")));
    EXPECT_EQ(e(13).text(), S("2024"));
    e(1).setText(S("Obrt Čačić"));
    const QStringList dijelovi = NazivDokumentaPppi(k).split(u'_');
    for (const char* dio : {"Obrazac P-PPI", "Obrt Cacic", "2024"})
        EXPECT_TRUE(dijelovi.contains(S(dio))) << dio;
    // The date in words follows the picker.
    k.get<DateControl>(kNadnevak).setDate(QDate(2025, 1, 2));
    EXPECT_EQ(e(14).text(), S("2. siječnja 2025."));
}

TEST_F(Pppi, ClientsFillAPersonOrACompany) {
    TKlijent c;
    c.stupci = QStringList(TKlijent::BrojStupaca, QString());
    c.stupci[TKlijent::Naziv] = S("Obrt Čačić");
    c.stupci[TKlijent::Ime] = S("Ana");
    c.stupci[TKlijent::Prezime] = S("Čačić");
    c.stupci[TKlijent::Oib] = S(" 69435151530 ");
    c.stupci[TKlijent::Ulica] = S("Ilica");
    c.stupci[TKlijent::Broj] = S("5/1");
    c.stupci[TKlijent::Mjesto] = S("Zagreb");
    c.stupci[TKlijent::Vrsta] = TKlijent::Osoba();
    Klijent(k, c);
    EXPECT_EQ(e(1).text(), S("Ana"));
    EXPECT_EQ(e(2).text(), S("Čačić"));
    EXPECT_EQ(e(8).text(), S("69435151530"));
    c.stupci[TKlijent::Vrsta] = TKlijent::Drustvo();
    Klijent(k, c);
    EXPECT_EQ(e(1).text(), S("Obrt Čačić"));
    EXPECT_EQ(e(2).text(), S("Čačić"));
}

TEST_F(Pppi, TheDocumentComesBackWholeAndADamagedOneChangesNothing) {
    e(1).setText(S("Ana"));
    e(6).setText(S("Ulica 5/1"));
    a(16).setText(S("1234.56"));
    a(33).setText(S("3"));
    QTemporaryDir mapa;
    const QString put = mapa.filePath(S("p.ppi"));
    const OpisDokumenta d = OpisDokumentaPppi();
    d.raspored.save(k, put);
    const QStringList linije = text::readCp1250Lines(put);
    EXPECT_TRUE(linije.contains(S("ob_6/Ulica 5/1")));
    EXPECT_TRUE(linije.contains(S("ob_16/1.234,56")));
    EXPECT_TRUE(linije.contains(S("ob_33/3")));

    ControlRegistry druge;
    ObrazacPppi motor2(druge);
    d.raspored.open(druge, put);
    EXPECT_EQ(druge.get<EditControl>(polje(6)).text(), S("Ulica 5/1"));
    EXPECT_EQ(druge.get<AmountControl>(polje(16)).text(), S("1.234,56"));
    EXPECT_EQ(druge.get<AmountControl>(polje(21)).text(), S("1.234,56"));
    EXPECT_EQ(druge.get<AmountControl>(polje(33)).text(), S("3"));

    // A line named like a field but longer ("ob_150") is no field of the overview.
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ob_1/Marko\r\nob_15/100,00\r\nob_16/nije iznos\r\n");
    f.close();
    try {
        d.raspored.open(druge, put);
        FAIL() << "a damaged document was read";
    } catch (const Error& greska) {
        EXPECT_TRUE(greska.message().contains(put)) << greska.message().toStdString();
    }
    EXPECT_EQ(druge.get<EditControl>(polje(1)).text(), S("Ana"));
    EXPECT_EQ(druge.get<AmountControl>(polje(15)).text(), S("0,00"));
}

TEST_F(Pppi, ThePrintComposesTheTitleTheNameAndTheAddress) {
    e(1).setText(S("Ana"));
    e(2).setText(S("Čačić"));
    e(5).setText(S("Zagreb"));
    e(6).setText(S("Ilica"));
    e(7).setText(S("5"));
    a(16).setText(S("1234.5"));
    auto r = IzvjestajPppi();
    IspisPppi(*r, k);
    EXPECT_EQ(r->text(S("r_ob_1")), S("Ana Čačić"));
    EXPECT_EQ(r->text(S("r_ob_5")), S("Zagreb, Ilica 5"));
    EXPECT_EQ(r->text(S("r_ob_16")), S("1.234,50"));
    EXPECT_EQ(r->text(S("r_ob_15")), S("0,00"));
    // No year chosen: nothing between the fixed parts of the title.
    EXPECT_EQ(r->text(S("r_ob_13")),
              S("PREGLED POSLOVNIH PRIMITAKA I IZDATAKA OD SAMOSTALNE DJELATNOSTI OSTVARENIH U . "
                "GODINI"));
    for (int n : {8, 14, 21, 30, 31, 33, 34, 40})
        EXPECT_NE(r->item(S("r_ob_%1").arg(n)), nullptr) << n;
}

}  // namespace

namespace {

TEST_F(Pppi, AnOverviewOfTheWindowsProgramOpens) {
    OpisDokumentaPppi().raspored.open(k, S(VELTRANO_TEST_DIR) + S("/fixtures/pregled_windows.ppi"));
    EXPECT_EQ(e(2).text(), S("Čačić"));
    EXPECT_EQ(e(5).text(), S("Đakovo"));
    EXPECT_EQ(e(6).text(), S("Ulica 5/1"));
    EXPECT_EQ(e(13).text(), S("2024"));
    EXPECT_EQ(t(21), S("3.150,00"));
    EXPECT_EQ(t(30), S("850,00"));
    EXPECT_EQ(t(31), S("2.300,00"));
    EXPECT_EQ(t(33), S("2"));
}

}  // namespace
