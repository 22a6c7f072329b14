#include <gtest/gtest.h>

#include "common/datoteke.h"
#include "common/xml/control_value_source.h"
#include "forms/income/po_sd/po_sd.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::po_sd;

namespace {

using S = QString;

class PoSdXml : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2026, 3, 10), QTime(9, 30, 5)); });
        motor = std::make_unique<PoSd>(k);
        // A report of 2024, made in 2026.
        k.get<SpinEditControl>(polje(1)).setValue(2024);
        k.get<DateControl>(S("de_po_sd_60")).setDate(QDate(2024, 1, 1));
        k.get<DateControl>(S("de_po_sd_61")).setDate(QDate(2024, 12, 31));
        const auto upisi = [this](int n, const char* t) {
            k.get<EditControl>(polje(n)).setText(S::fromUtf8(t));
        };
        upisi(2, "Ana");
        upisi(33, "Šimić");
        upisi(3, "94577403194");
        upisi(4, "Split");
        upisi(34, "Obala");
        upisi(35, "5/2");
        upisi(5, "Frizerski obrt Ana & kći");
        upisi(46, "9602 - Frizerska djelatnost");
        upisi(38, "Split");
        upisi(39, "Split");
        upisi(40, "3402");
        upisi(45, "Đuro Kovač");
        k.get<AmountControl>(polje(7)).setText(S("1.234,56"));
        k.get<AmountControl>(polje(54)).setText(S("18765.44"));
        k.get<CheckBoxControl>(polje(48)).setChecked(true);
        motor->porez().editCell(2, VII_4, S("600,00"));
        motor->prilozi().editCell(1, 1, S("Knjiga prometa"));
        motor->prilozi().editCell(1, 6, S("Šesti prilog"));
    }
    void TearDown() override { Clock::reset(); }

    XmlDatoteka izvoz() { return IzvozPoSd(xml::ControlValueSource(k)); }

    ControlRegistry k;
    std::unique_ptr<PoSd> motor;
};

TEST_F(PoSdXml, GoldenDocument) {
    const XmlDatoteka d = izvoz();
    const QByteArray bajtovi = d.dokument.bytes();
    EXPECT_EQ(test::wellFormedFindings(bajtovi), QStringList());
    EXPECT_TRUE(QString::fromUtf8(bajtovi).toUtf8() == bajtovi) << "not valid UTF-8";
    EXPECT_TRUE(bajtovi.contains("\xc5\xa0imi\xc4\x87"));  // Šimić
    EXPECT_TRUE(bajtovi.contains("Ana &amp; k"));
    EXPECT_TRUE(bajtovi.contains("<Sifra>9602</Sifra>"));
    EXPECT_TRUE(bajtovi.contains("<PrimiciUGotovini>1234.56</PrimiciUGotovini>"));
    EXPECT_TRUE(bajtovi.contains("<BrojMjeseci>12</BrojMjeseci>"));
    EXPECT_TRUE(bajtovi.contains("<Godina>2024</Godina>"));
    EXPECT_FALSE(QString::fromUtf8(bajtovi).contains(S("po_sd_"))) << bajtovi.toStdString();
    EXPECT_FALSE(bajtovi.contains("sguidubaci"));
    const QByteArray dobiveno = test::maskVolatile(bajtovi);
    EXPECT_EQ(S::fromUtf8(dobiveno),
              test::goldenText(dobiveno, S(VELTRANO_TEST_DIR "/xml/po_sd.xml")));
    EXPECT_EQ(d.naziv, NazivDokumenta(S("Obrazac POSD"), S("Šimić Ana"), S("2024")));
    // The sixth attachment has no place in the document, and the user is told.
    EXPECT_FALSE(bajtovi.contains("Šesti"));
    EXPECT_TRUE(UpozorenjeIzvozaPoSd(xml::ControlValueSource(k)).contains(S("prilog 6.")));
}

TEST_F(PoSdXml, PeriodsBefore2019AfterTheFirstRowAreLeftOutWithAWarning) {
    SheetGrid& r = motor->razdoblja();
    r.editCell(0, 2, S("01.01.2018"));
    r.editCell(1, 2, S("30.06.2018"));
    r.editCell(0, 3, S("01.01.2018"));
    r.editCell(1, 3, S("31.03.2018"));
    r.editCell(2, 2, S("01.07.2024"));
    r.editCell(3, 2, S("31.12.2024"));
    const QString x = S::fromUtf8(izvoz().dokument.bytes());
    EXPECT_TRUE(
        x.contains(S("<RazdobljePojedinacneDjelatnosti><Razdoblje><DatumOd>2018-01-01"
                     "</DatumOd><DatumDo>2018-06-30</DatumDo></Razdoblje>"
                     "</RazdobljePojedinacneDjelatnosti>")))
        << x.toStdString();
    EXPECT_TRUE(x.contains(S("<RazdobljeZajednickeDjelatnosti><Razdoblje><DatumOd>2024-07-01")));
    const QString u = UpozorenjeIzvozaPoSd(xml::ControlValueSource(k));
    EXPECT_TRUE(u.contains(S("razdoblje 2. reda pojedinačne djelatnosti"))) << u.toStdString();
    EXPECT_FALSE(u.contains(S("zajedničke")));
}

}  // namespace
