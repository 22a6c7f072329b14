#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "forms/profit/pd_ipo/pd_ipo.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::pd_ipo;

namespace {

// The text of the first element of that name, as a reader of the file sees it.
QString prvi(const QByteArray& dokument, const QString& ime) {
    QXmlStreamReader r(dokument);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == ime)
            return r.readElementText();
    return QStringLiteral("<nema>");
}

class PdIpoXml : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 31), QTime(10, 15, 30)); });
        motor = std::make_unique<PdIpo>(kontrole);
    }
    void TearDown() override { Clock::reset(); }
    EditControl& polje(int n) { return kontrole.get<EditControl>(ob(n)); }
    QString tijelo() {
        xml::XmlPredlozak d(QStringLiteral("<Tijelo></Tijelo>"));
        d.ReplaceText(QStringLiteral("<Tijelo></Tijelo>"), motor->XmlTijelo());
        return d.text().trimmed();
    }

    ControlRegistry kontrole;
    std::unique_ptr<PdIpo> motor;
};

}  // namespace

TEST_F(PdIpoXml, ANewReportGivesFourEmptyBlocks) {
    EXPECT_EQ(tijelo(),
              QStringLiteral("<Tijelo><Podaci><Podaci1><Osobe /></Podaci1><Podaci2><Osobe "
                             "/></Podaci2><Podaci3><Osobe /></Podaci3><Podaci4><Osobe "
                             "/></Podaci4></Podaci></Tijelo>"));
    EXPECT_TRUE(motor->XmlIzostavljeno().isEmpty());
}

TEST_F(PdIpoXml, AmountsDatesAndTotalsTakeTheirXmlForm) {
    SheetGrid& t = motor->tablica(0);
    t.editCell(1, 5, QStringLiteral("Zajmodavac & Sin <d.o.o.> Čćšđž"));
    t.editCell(2, 5, QStringLiteral("Hrvatska"));
    t.editCell(3, 7, QStringLiteral("-"));
    t.editCell(5, 5, QStringLiteral("01.02.2023"));
    t.editCell(6, 5, QStringLiteral("1.000,00"));
    t.editCell(6, 6, QStringLiteral("500"));
    t.editCell(7, 5, QStringLiteral("1234,5"));
    t.editCell(5, 6, QStringLiteral("15.03.2023"));
    const QString b = tijelo();
    EXPECT_TRUE(
        b.startsWith(QStringLiteral("<Tijelo><Podaci><Podaci1><Osobe><Osoba><O1>1</O1><O2>")));
    EXPECT_TRUE(b.contains(QStringLiteral("<O6>Hrvatska</O6>")));
    EXPECT_TRUE(b.contains(QStringLiteral("<O10>0.00</O10><O11>-</O11><O12>0.00</O12>")));
    EXPECT_TRUE(b.contains(QStringLiteral("<Obveza><Ob1>2023-02-01</Ob1><Ob2>1000.00</Ob2>")));
    EXPECT_TRUE(b.contains(QStringLiteral("<Ob3>1234.5</Ob3>"))) << b.toStdString();
    EXPECT_TRUE(b.contains(QStringLiteral("<Ukupno><S1>1500.000</S1><S2>1234.500</S2>")))
        << b.toStdString();
    EXPECT_TRUE(b.contains(QStringLiteral("<Sveukupno><S1>1500.000</S1>")));
    EXPECT_TRUE(b.contains(QStringLiteral("<Ob1>2023-03-15</Ob1>")));
    EXPECT_TRUE(b.contains(QStringLiteral("<Podaci2><Osobe /></Podaci2>")));

    // The template's document: well-formed, the hostile name read back whole.
    polje(1).setText(QStringLiteral("Obveznik & <Ž>"));
    polje(13).setText(QStringLiteral("Ana"));
    polje(14).setText(QStringLiteral("Kovač"));
    kontrole.get<DateControl>(ob(11)).setDate(QDate(2023, 1, 1));
    kontrole.get<DateControl>(ob(12)).setDate(QDate(2023, 12, 31));
    const xml::XmlPredlozak d =
        motor->XmlDokument(xml::XmlPredlozak::ucitaj(QStringLiteral("ObrazacPD_IPO_2016.xml")));
    const QByteArray bajtovi = d.bytes();
    EXPECT_EQ(test::wellFormedFindings(bajtovi), QStringList());
    const QString put = QStringLiteral(VELTRANO_TEST_DIR "/pd_ipo.xml");
    const QByteArray maskirano = test::maskVolatile(bajtovi);
    EXPECT_EQ(QString::fromUtf8(maskirano), test::goldenText(maskirano, put));
    EXPECT_EQ(prvi(bajtovi, QStringLiteral("Naziv")), QStringLiteral("Obveznik & <Ž>"));
    EXPECT_EQ(prvi(bajtovi, QStringLiteral("O2")),
              QStringLiteral("Zajmodavac & Sin <d.o.o.> Čćšđž"));
    EXPECT_EQ(prvi(bajtovi, QStringLiteral("DatumOd")), QStringLiteral("2023-01-01"));
    EXPECT_FALSE(bajtovi.contains("<Email>")) << "empty e-mails go";
    EXPECT_TRUE(motor->nazivXml().contains(QStringLiteral("Obrazac PDIPO")));
    EXPECT_TRUE(motor->nazivXml().contains(QStringLiteral("2023")));
}

TEST_F(PdIpoXml, ARowWithoutADateEndsThePersonsTransactionsAndIsNamed) {
    SheetGrid& t = motor->tablica(0);
    t.editCell(5, 5, QStringLiteral("01.02.2023"));
    t.editCell(6, 5, QStringLiteral("100"));
    t.editCell(6, 6, QStringLiteral("200"));  // the second row has no date
    const QString b = tijelo();
    EXPECT_EQ(b.count(QStringLiteral("<Obveza>")), 1);
    const QStringList izostavljeno = motor->XmlIzostavljeno();
    ASSERT_EQ(izostavljeno.size(), 1);
    EXPECT_TRUE(izostavljeno[0].contains(QStringLiteral("I.1., redni broj 1")));

    // A table whose first date is missing writes no persons, and says so.
    motor->tablica(1).editCell(1, 5, QStringLiteral("Dužnik"));
    EXPECT_TRUE(tijelo().contains(QStringLiteral("<Podaci2><Osobe /></Podaci2>")));
    EXPECT_EQ(motor->XmlIzostavljeno().size(), 2);

    motor->tablica(2).grid().setCell(4, 5, QStringLiteral("Roba"));
    EXPECT_TRUE(tijelo().contains(QStringLiteral("<Obveza><Ob1>Roba</Ob1><Ob2>0.00</Ob2>")));

    t.grid().setCell(5, 5, QStringLiteral("31.02.2023"));
    EXPECT_THROW(tijelo(), Error);
}

TEST_F(PdIpoXml, APersonsFileNameTakesFirstNameAndSurname) {
    kontrole.get<CheckBoxControl>(ob(4)).setChecked(true);
    polje(2).setText(QStringLiteral("Ivo"));
    polje(3).setText(QStringLiteral("Ivić"));
    kontrole.get<DateControl>(ob(12)).setDate(QDate(2023, 12, 31));
    EXPECT_TRUE(motor->nazivXml().contains(QStringLiteral("Ivo_Ivi")))
        << motor->nazivXml().toStdString();
    EXPECT_TRUE(motor->nazivXml().contains(QStringLiteral("2023")));
}
