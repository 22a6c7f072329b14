#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "forms/income/po_sd/po_sd.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::po_sd;

namespace {

using S = QString;

// Every numbered field's shown state and every cell of the three grids.
QStringList stanje(const ControlRegistry& k) {
    QStringList l;
    for (int n = 1; n <= 64; ++n) {
        const Control* c = k.find(polje(n));
        if (!c) continue;
        if (const auto* e = k.find<EditControl>(polje(n))) l << e->text();
        if (const auto* a = k.find<AmountControl>(polje(n))) l << a->text();
        if (const auto* b = k.find<CheckBoxControl>(polje(n))) l << S(b->checked() ? "DA" : "NE");
        if (const auto* s = k.find<SpinEditControl>(polje(n))) l << QString::number(s->value());
    }
    for (const QString& g : {kRazdoblja, kPorez, kPrilozi}) {
        const Grid& grid = k.get<GridControl>(g).grid();
        for (int r = 0; r < grid.rowCount(); ++r)
            // A cell of 0,00 is not written and reads back empty.
            for (int c = 0; c < grid.colCount(); ++c)
                l << (grid.cell(c, r) == S("0,00") ? QString() : grid.cell(c, r));
    }
    return l;
}

class PoSdDokumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2026, 3, 10), QTime(9, 30, 5)); });
        motor = std::make_unique<PoSd>(k);
    }
    void TearDown() override { Clock::reset(); }

    // A report of 2024, made in 2026.
    void ispuni() {
        k.get<SpinEditControl>(polje(1)).setValue(2024);
        k.get<EditControl>(polje(33)).setText(S("Kovač"));
        k.get<EditControl>(polje(35)).setText(S("5/2"));
        k.get<EditControl>(polje(6)).setText(S("Trg $ 1"));
        k.get<AmountControl>(polje(7)).setText(S("1.234,5"));
        k.get<AmountControl>(polje(54)).setText(S("18765.5"));
        k.get<CheckBoxControl>(polje(48)).setChecked(true);
        motor->razdoblja().editCell(0, 2, S("01.01.2024"));
        motor->razdoblja().editCell(1, 2, S("30.06.2024"));
        motor->porez().editCell(2, VII_4, S("600"));
        motor->prilozi().editCell(1, 1, S("Knjiga prometa & blagajna"));
    }

    ControlRegistry k;
    std::unique_ptr<PoSd> motor;
};

TEST_F(PoSdDokumentTest, LinesOfTheDocument) {
    ispuni();
    const QStringList l = ZapisPoSd(k);
    EXPECT_EQ(l.value(0), S("po_sd_1/2024"));
    for (const char* redak :
         {"po_sd_7/1234,5", "po_sd_54/18765,5", "po_sd_55/20000", "po_sd_9/", "po_sd_52/6",
          "po_sd_48/DA", "po_sd_47/NE", "po_sd_35/5/2", "po_sd_42/10.03.2026",
          "po_sd_50$0$2$01.01.2024", "po_sd_51$2$3$600", "po_sd_51$2$0$360,00", "po_sd_63$0$1$1.",
          "po_sd_63$1$1$Knjiga prometa & blagajna"})
        EXPECT_TRUE(l.contains(S(redak))) << redak << "\n" << l.join(u'\n').toStdString();
    // Empty texts and empty or zero cells write nothing.
    EXPECT_FALSE(
        std::ranges::any_of(l, [](const QString& r) { return r.startsWith(S("po_sd_2/")); }));
    EXPECT_FALSE(
        std::ranges::any_of(l, [](const QString& r) { return r.startsWith(S("po_sd_51$2$4$")); }));
}

TEST_F(PoSdDokumentTest, SavedAndReopenedFieldByField) {
    ispuni();
    const QStringList prije = stanje(k);
    QTemporaryDir mapa;
    const QString put = mapa.filePath(S("Kovač.pse"));
    const OpisDokumenta opis = OpisDokumentaPoSd();
    opis.pisi(k, put);

    ControlRegistry drugi;
    PoSd drugiMotor(drugi);
    opis.citaj(drugi, put);
    EXPECT_FALSE(drugi.get<CheckBoxControl>(kAutomatika).checked());
    const QStringList poslije = stanje(drugi);
    ASSERT_EQ(poslije.size(), prije.size());
    for (qsizetype i = 0; i < prije.size(); ++i)
        EXPECT_EQ(poslije[i], prije[i]) << i << ": " << prije[i].toStdString();
    EXPECT_EQ(drugi.get<EditControl>(polje(35)).text(), S("5/2"));
    EXPECT_EQ(drugi.get<EditControl>(polje(6)).text(), S("Trg $ 1"));
    // The file is the Windows program's: CP1250 with CR LF.
    const QByteArray bajtovi = text::readFile(put);
    EXPECT_TRUE(bajtovi.contains("po_sd_33/Kova\xe8\r\n"));
}

TEST_F(PoSdDokumentTest, WindowsDocumentOpensAndOlderTaxLinesStayEmpty) {
    QTemporaryDir mapa;
    const QString put = mapa.filePath(S("stari.pse"));
    const auto pisi = [&put](const QByteArray& b) {
        QFile f(put);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    };
    pisi(
        "po_sd_1/2024\r\npo_sd_2/Ivan\r\npo_sd_33/\x8aimi\xe6\r\npo_sd_7/20000\r\npo_sd_9/\r\n"
        "po_sd_52/12\r\npo_sd_56/4590\r\npo_sd_59/4590\r\npo_sd_49/DA\r\n"
        "po_sd_50$0$2$1.1.2024\r\npo_sd_50$1$2$31.12.2024\r\npo_sd_51$2$0$550,80\r\n"
        "po_sd_51$2$X$1\r\npo_sd_63$1$2$Popis\r\n");
    OpisDokumentaPoSd().citaj(k, put);
    EXPECT_EQ(k.get<EditControl>(polje(33)).text(), S("Šimić"));
    EXPECT_EQ(k.get<AmountControl>(polje(7)).text(), S("20.000,00"));
    EXPECT_EQ(k.get<AmountControl>(polje(56)).text(), S("4.590,00"));
    EXPECT_TRUE(k.get<CheckBoxControl>(polje(49)).checked());
    EXPECT_EQ(motor->razdoblja().grid().cell(0, 2), S("01.01.2024"));
    EXPECT_EQ(motor->porez().displayText(2, VII_1), S("550,80"));
    EXPECT_EQ(motor->prilozi().grid().cell(1, 2), S("Popis"));

    pisi("po_sd_1/2023\r\npo_sd_2/Ivan\r\npo_sd_51$2$0$550,80\r\npo_sd_63$1$2$Popis\r\n");
    OpisDokumentaPoSd().citaj(k, put);
    EXPECT_EQ(k.get<SpinEditControl>(polje(1)).value(), 2023);
    EXPECT_EQ(motor->porez().grid().cell(2, VII_1), QString());
    EXPECT_EQ(motor->prilozi().grid().cell(1, 2), S("Popis"));
    EXPECT_EQ(k.get<EditControl>(polje(33)).text(), QString());
}

TEST_F(PoSdDokumentTest, DamagedDocumentNamesItsLineAndChangesNothing) {
    ispuni();
    const QStringList prije = stanje(k);
    const struct {
        QStringList linije;
        const char* redak;
    } slucajevi[] = {
        {{S("po_sd_1/2024"), S("po_sd_2/Ana"), S("po_sd_7/dvadeset")}, "3. retku"},
        {{S("po_sd_1/2024"), S("po_sd_50$9$2$01.01.2024")}, "2. retku"},
        {{S("po_sd_1/2024"), S("po_sd_50$0$2$32.13.2024")}, "2. retku"},
        {{S("po_sd_2/Ana")}, "1. retku"},
    };
    for (const auto& c : slucajevi) {
        try {
            CitajPoSd(k, c.linije, S("ana.pse"));
            ADD_FAILURE() << "opened " << c.linije.join(u'|').toStdString();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(S(c.redak))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(S("ana.pse")));
        }
        EXPECT_EQ(stanje(k), prije);
    }
    // A date cell that is no date stops the save.
    motor->razdoblja().grid().setCell(0, 3, S("sutra"));
    EXPECT_THROW(ZapisPoSd(k), Error);
}

TEST_F(PoSdDokumentTest, NewKeepsTheYearAndResetsThePeriod) {
    ispuni();
    k.get<SpinEditControl>(polje(1)).setValue(2025);
    k.get<DateControl>(S("de_po_sd_60")).setDate(QDate(2024, 5, 1));
    NoviPoSd(k);
    EXPECT_EQ(k.get<SpinEditControl>(polje(1)).value(), 2025);
    EXPECT_EQ(k.get<EditControl>(polje(33)).text(), QString());
    EXPECT_FALSE(k.get<CheckBoxControl>(polje(48)).checked());
    EXPECT_EQ(k.get<EditControl>(polje(60)).text(), S("1. siječnja 2025."));
    EXPECT_EQ(motor->razdoblja().grid().cell(0, 2), QString());
    EXPECT_EQ(motor->razdoblja().grid().cell(0, 1), S("Datum od"));
    EXPECT_EQ(motor->porez().grid().cell(2, VII_4), QString());
    EXPECT_EQ(motor->porez().grid().cell(1, VII_4), S("Ukupno uplaćeni paušalni porez na dohodak"));
    EXPECT_FALSE(k.get<EditControl>(polje(44)).text().isEmpty());
    // New again, the pickers showing the default period already: its words
    // and months are written all the same.
    NoviPoSd(k);
    EXPECT_EQ(k.get<EditControl>(polje(61)).text(), S("31. prosinca 2025."));
    EXPECT_EQ(k.get<AmountControl>(polje(52)).text(), S("12"));
}

}  // namespace
