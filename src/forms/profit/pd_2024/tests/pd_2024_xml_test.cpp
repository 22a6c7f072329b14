#include "forms/profit/pd_2024/pd_2024_xml.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <functional>
#include <utility>

#include "common/nalazi.h"
#include "common/usluge.h"
#include "common/xml/control_value_source.h"
#include "forms/profit/pd_2024/pd_2024.h"
#include "forms/profit/pd_2024/pd_2024_kontrola.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::pd;

namespace {

QString ob(int n) {
    return QStringLiteral("ob_") + QString::number(n);
}

class PdXml : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2025, 3, 31), QTime(10, 15, 0)); });
        // Document names in the order form, taxpayer, year.
        dokIme = std::exchange(postavkeUsluga().DokIme, 0);
        novi();
    }
    void TearDown() override {
        motor.reset();
        postavkeUsluga().DokIme = dokIme;
        Clock::reset();
    }
    void novi() {
        motor.reset();
        registar = std::make_unique<ControlRegistry>();
        motor = std::make_unique<Pd2024>(*registar);
    }

    EditControl& edit(int n) { return registar->get<EditControl>(ob(n)); }
    CheckBoxControl& kvacica(int n) { return registar->get<CheckBoxControl>(ob(n)); }
    void upisi(SheetGrid& s, int stupac, int red, const QString& tekst) {
        ASSERT_TRUE(s.editCell(stupac, red, tekst)) << stupac << "/" << red;
    }

    // The basic data that pass the check, a company's.
    void osnovni() {
        edit(6).setText(QStringLiteral("Č&Ž <d.o.o.>"));
        edit(7).setText(QStringLiteral("69435151530"));
        edit(11).setText(QStringLiteral("Zagreb"));
        edit(12).setText(QStringLiteral("Ilica"));
        edit(13).setText(QStringLiteral("12a"));
        edit(14).setText(QStringLiteral("7"));
        edit(17).setText(QStringLiteral("Ana Horvat"));
        edit(3).setText(QStringLiteral("3433"));
        motor->NkdUPolja(QStringLiteral("6920"), QStringLiteral("Računovodstvene djelatnosti"));
    }
    // A return with a profit, a carried loss, a loss table and donations.
    void iznosi() {
        registar->get<AmountControl>(ob(18)).setText(QStringLiteral("300,00"));
        upisi(motor->sg_obrazac(), 2, 2, QStringLiteral("250000"));
        upisi(motor->sg_obrazac(), 2, 3, QStringLiteral("198765,43"));
        upisi(motor->sg_obrazac(), 2, 8, QStringLiteral("1200"));
        upisi(motor->sg_obrazac(), 2, 73, QStringLiteral("2500"));
        upisi(motor->sg_obrazac_2(), 2, 10, QStringLiteral("300"));
        upisi(motor->sgRashodiDar(), 4, 1, QStringLiteral("1250"));
    }
    XmlDatoteka izradi() { return XmlIzradi(xml::ControlValueSource(*registar)); }
    QString elementi(const QByteArray& bajtovi, const QString& ime) {
        QXmlStreamReader r(bajtovi);
        QStringList out;
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == ime)
                out << r.readElementText(QXmlStreamReader::IncludeChildElements);
        EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
        return out.join(u'|');
    }
    void usporedi(const XmlDatoteka& d, const char* zlatna) {
        const QByteArray dobiveno = test::maskVolatile(d.dokument.bytes());
        const QString put = QStringLiteral(VELTRANO_TEST_DIR "/") + QString::fromUtf8(zlatna);
        EXPECT_EQ(QString::fromUtf8(dobiveno), test::goldenText(dobiveno, put)) << zlatna;
        EXPECT_EQ(test::wellFormedFindings(d.dokument.bytes()), QStringList());
    }

    std::unique_ptr<ControlRegistry> registar;
    std::unique_ptr<Pd2024> motor;
    int dokIme = 0;
};

}  // namespace

TEST_F(PdXml, TheCheckListsTheFindingsOfTheBasicDataInOrder) {
    // A new return has its period and time of making, and nothing else.
    EXPECT_EQ(KontrolaObrasca(*registar),
              (QStringList{
                  QStringLiteral("Osnovni podaci, polje \"OIB\", nije dobar broj"),
                  QStringLiteral("Osnovni podaci, polje \"Naziv\""),
                  QStringLiteral("Osnovni podaci, polje \"Naselje\""),
                  QStringLiteral("Osnovni podaci, polje \"Ulica\""),
                  QStringLiteral("Osnovni podaci, polje \"Šifra djelatnosti\""),
                  QStringLiteral("Osnovni podaci, polje \"Sastavio\""),
              }));
    osnovni();
    EXPECT_EQ(KontrolaObrasca(*registar), QStringList());

    struct Slucaj {
        const char* naziv;
        std::function<void()> promjena;
        QStringList nalazi;
    };
    const std::vector<Slucaj> slucajevi = {
        {"no period",
         [&] {
             motor->bt_noviClick();
             osnovni();
         },
         {QStringLiteral("Osnovni podaci, polje \"Datum\" \"od\""),
          QStringLiteral("Osnovni podaci, polje \"Datum\" \"do\""),
          QStringLiteral("Osnovni podaci, polje \"Nadnevak i vrijeme izrade\"")}},
        {"a person without a surname",
         [&] {
             kvacica(10).setChecked(true);
             edit(8).setText(QStringLiteral("Ana"));
         },
         {QStringLiteral("Osnovni podaci, polje \"Prezime\"")}},
        {"a person named in full",
         [&] {
             kvacica(10).setChecked(true);
             edit(8).setText(QStringLiteral("Ana"));
             edit(9).setText(QStringLiteral("Horvat"));
         },
         {}},
        {"a one-letter place, a wrong OIB, a code of three and one compiler's letter",
         [&] {
             edit(11).setText(QStringLiteral("Z"));
             edit(7).setText(QStringLiteral("69435151531"));
             edit(21).setText(QStringLiteral("692"));
             edit(17).setText(QStringLiteral("A"));
         },
         {QStringLiteral("Osnovni podaci, polje \"OIB\", nije dobar broj"),
          QStringLiteral("Osnovni podaci, polje \"Naselje\""),
          QStringLiteral("Osnovni podaci, polje \"Šifra djelatnosti\""),
          QStringLiteral("Osnovni podaci, polje \"Sastavio\"")}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        novi();
        osnovni();
        s.promjena();
        EXPECT_EQ(KontrolaObrasca(*registar), s.nalazi);
    }

    // In the message list each finding stands above 24 hyphens; a clean
    // return gives the single message.
    novi();
    osnovni();
    Nalazi popis;
    NalaziUPopis(KontrolaObrasca(*registar), popis);
    EXPECT_EQ(popis.tekst(), QStringLiteral("Kontrola nije našla grešku."));
    edit(17).setText(QString());
    NalaziUPopis(KontrolaObrasca(*registar), popis);
    EXPECT_EQ(popis.redovi(), (QStringList{QStringLiteral("Osnovni podaci, polje \"Sastavio\""),
                                           QStringLiteral("------------------------")}));
}

TEST_F(PdXml, ACompanysReturnMatchesItsGoldenFile) {
    osnovni();
    iznosi();
    const XmlDatoteka d = izradi();
    usporedi(d, "pd_2024_drustvo.xml");
    const QByteArray b = d.dokument.bytes();
    // The name reads back whole, its letters as UTF-8.
    EXPECT_EQ(elementi(b, QStringLiteral("Naziv")), QStringLiteral("Č&Ž <d.o.o.>"));
    EXPECT_TRUE(b.contains(QByteArray("\xC4\x8C&amp;\xC5\xBD &lt;d.o.o.&gt;")));
    EXPECT_FALSE(b.contains("<Ime>"));
    EXPECT_FALSE(b.contains("<Oznaka>"));
    EXPECT_TRUE(b.contains("<Primatelji/>"));
    EXPECT_EQ(elementi(b, QStringLiteral("DatumOd")), QStringLiteral("2024-01-01"));
    EXPECT_EQ(elementi(b, QStringLiteral("DatumDo")), QStringLiteral("2024-12-31"));
    // The tax of line 44. carries its grid row, 52.
    EXPECT_EQ(elementi(b, QStringLiteral("Podatak44")), QStringLiteral("5213.46"));
    EXPECT_EQ(d.naziv, QStringLiteral("Obrazac PD_C i Z _doo__2024"));
}

TEST_F(PdXml, APersonsReturnMatchesItsGoldenFile) {
    osnovni();
    kvacica(10).setChecked(true);
    edit(8).setText(QStringLiteral("Ana"));
    edit(9).setText(QStringLiteral("Horvat-Đurić"));
    kvacica(23).setChecked(true);
    iznosi();
    SheetGrid& x = motor->sgRashodiDar();
    upisi(x, 1, 7, QStringLiteral("Udruga \"Sunce\""));
    upisi(x, 2, 7, QStringLiteral("12345678903"));
    upisi(x, 4, 7, QStringLiteral("100"));
    upisi(x, 4, 8, QStringLiteral("40"));
    upisi(x, 1, 9, QStringLiteral("Dom & vrt"));
    upisi(x, 2, 9, QStringLiteral("98765432106"));
    upisi(x, 4, 9, QStringLiteral("60,5"));
    const XmlDatoteka d = izradi();
    usporedi(d, "pd_2024_osoba.xml");
    const QByteArray b = d.dokument.bytes();
    EXPECT_FALSE(b.contains("<Naziv>"));
    EXPECT_EQ(elementi(b, QStringLiteral("Ime")), QStringLiteral("Ana"));
    EXPECT_EQ(elementi(b, QStringLiteral("Prezime")), QStringLiteral("Horvat-Đurić"));
    EXPECT_TRUE(b.contains("</Razdoblje><Oznaka>L</Oznaka>"));
    // Rows 7 and 9 in order; row 8 has an amount but no name.
    EXPECT_EQ(elementi(b, QStringLiteral("NazivPrimatelja")),
              QStringLiteral("Udruga \"Sunce\"|Dom & vrt"));
    EXPECT_EQ(elementi(b, QStringLiteral("IznosDarovanja")), QStringLiteral("100.00|60.50"));
    EXPECT_EQ(elementi(b, QStringLiteral("Darovanja3")), QStringLiteral("200.50"));
    EXPECT_EQ(d.naziv, QStringLiteral("Obrazac PD_Horvat-Duric Ana_2024"));
}

TEST_F(PdXml, TwoExportsDifferInTheIdentifierOnly) {
    osnovni();
    const QByteArray a = izradi().dokument.bytes();
    const QByteArray b = izradi().dokument.bytes();
    EXPECT_NE(a, b);
    EXPECT_EQ(test::maskVolatile(a), test::maskVolatile(b));
    EXPECT_FALSE(a.contains("sguidubaci"));
}

TEST_F(PdXml, AnEmptyPeriodOrACellWithoutAnAmountMakesNoDocument) {
    osnovni();
    motor->bt_noviClick();
    try {
        izradi();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"Datum\" \"od\"")))
            << e.message().toStdString();
    }
    novi();
    edit(5).setText(QStringLiteral("31.12"));
    try {
        izradi();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"Datum\" \"do\"")))
            << e.message().toStdString();
    }
    novi();
    motor->sg_obrazac_2().grid().setCell(5, 9, QStringLiteral("pet"));
    try {
        izradi();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("redak 9, stupac 5")))
            << e.message().toStdString();
    }
}
