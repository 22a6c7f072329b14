#include "forms/income/inodoh/inodoh_xml.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/datoteke.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/xml/control_value_source.h"
#include "forms/income/inodoh/inodoh.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/greska_polja.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::inodoh;
using S = QString;

namespace {

class InodohXml : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15)); });
        motor = std::make_unique<Inodoh>(kontrole, nullptr);
        upisi(1, S("Split"));
        upisi(2, S("Split"));
        upisi(3, S("2020"));
        upisi(7, S("94577403194"));
        upisi(11, S("Žminj"));
        upisi(12, S("Ulica 5$a"));
        upisi(13, S("7"));
        upisi(17, S("Đurđa Šimić"));
        upisi(21, S("Split"));
    }
    void TearDown() override { Clock::reset(); }
    void upisi(int n, const QString& t) { kontrole.get<EditControl>(ob(n)).setText(t); }
    void klik(const char* gumb) { kontrole.get<ButtonControl>(S::fromLatin1(gumb)).click(); }
    Grid& g() { return motor->grid(); }
    XmlDatoteka izradi() { return XmlIzradi(xml::ControlValueSource(kontrole)); }
    void usporedi(const XmlDatoteka& d, const char* zlatna) {
        const QByteArray bajtovi = d.dokument.bytes();
        EXPECT_EQ(test::wellFormedFindings(bajtovi), QStringList());
        EXPECT_TRUE(QString::fromUtf8(bajtovi).toUtf8() == bajtovi) << "not valid UTF-8";
        const QByteArray dobiveno = test::maskVolatile(bajtovi);
        const QString put = QStringLiteral(VELTRANO_TEST_DIR "/") + QString::fromUtf8(zlatna);
        EXPECT_EQ(QString::fromUtf8(dobiveno), test::goldenText(dobiveno, put)) << zlatna;
    }

    ControlRegistry kontrole;
    std::unique_ptr<Inodoh> motor;
};

}  // namespace

// A firm's report of three receipts: eleven accounts write nine, a recipient
// without accounts nine empty ones, a municipality's five-character code
// "191", a recipient row without a number is left out; the documents listed,
// three notes joined by "; ".
TEST_F(InodohXml, FirmReportWithItsReceiptsDocumentsAndNotes) {
    upisi(6, S("Čačić & Sin d.o.o."));
    upisi(22, S("+38521123456"));
    klik("fcShapeBtn5");
    klik("fcShapeBtn5");
    QStringList racuni;
    for (int n = 1; n <= 11; ++n) racuni << S("AT%1").arg(n);
    const struct {
        int red;
        const char* ime;
        const char* rezidentnost;
        QString racuni;
    } primatelji[] = {{3, "Hans Müller", "040", racuni.join(S("; "))},
                      {5, "Jana Novák", "20001", QString()},
                      {7, "Bez broja", "203", S("CZ1")}};
    for (const auto& p : primatelji) {
        g().setCell(1, p.red, S::fromUtf8(p.ime));
        g().setCell(kStupacRezidentnosti, p.red, S::fromUtf8(p.rezidentnost));
        g().setCell(kStupacRacuna, p.red, p.racuni);
        g().setCell(1, p.red + 1, S("Austrija"));
        g().setCell(2, p.red + 1, S("99040"));
        g().setCell(6, p.red + 1, S("15"));
        g().setCell(12, p.red + 1, S("DA"));
        g().setCell(14, p.red + 1, S("U"));
    }
    g().setCell(0, 7, QString());
    SheetGrid& sg = motor->sg_obrazac();
    ASSERT_TRUE(sg.editCell(7, 4, S("10000.5")));
    ASSERT_TRUE(sg.editCell(8, 4, S("2.000,25")));
    g().setCell(11, 4, S("1.200,00"));
    g().setCell(16, 4, S("-1.200,00"));
    Grid& isprave = kontrole.get<GridControl>(S("sg_popis_isprave")).grid();
    isprave.setRowCount(2);
    isprave.setCell(0, 0, S("Potvrda o plaćenom porezu"));
    Grid& napomene = kontrole.get<GridControl>(S("sg_napomena")).grid();
    napomene.setRowCount(4);
    for (int r : {0, 1, 3}) napomene.setCell(0, r, S("napomena %1").arg(r + 1));

    const XmlDatoteka d = izradi();
    usporedi(d, "xml/drustvo.xml");
    EXPECT_EQ(d.naziv, NazivDokumenta(S("Obrazac INODOH"), S("Čačić & Sin d.o.o."), S("2024")));
    const QString t = d.dokument.text();
    EXPECT_EQ(t.count(S("<Stavka>")), 2);
    EXPECT_FALSE(t.contains(S("Bez broja")));
    EXPECT_TRUE(t.contains(S("<BrojBankovnogRacunaPrimateljaPrimitka9>AT9<")));
    EXPECT_FALSE(t.contains(S("AT10")));
    EXPECT_EQ(t.count(QRegularExpression(S("<BrojBankovnogRacunaPrimateljaPrimitka\\d></"))), 9);
    EXPECT_TRUE(t.contains(S("<Napomene>napomena 1; napomena 2; napomena 4</Napomene>")));
}

// A person filing, named with "ü", "&" and "<": the letters in UTF-8, the
// marks escaped; empty telephone, e-mail, documents and notes as empty elements.
TEST_F(InodohXml, PersonWithMarksInTheName) {
    kontrole.get<CheckBoxControl>(ob(10)).setChecked(true);
    upisi(8, S("Jürgen & Co"));
    upisi(9, S("<Müller>"));
    g().setCell(1, 3, S("Primatelj"));
    const XmlDatoteka d = izradi();
    usporedi(d, "xml/osoba.xml");
    const QByteArray b = d.dokument.bytes();
    EXPECT_TRUE(
        b.contains("<Ime>J\xC3\xBCrgen &amp; Co</Ime><Prezime>&lt;M\xC3\xBCller&gt;</Prezime>"));
    EXPECT_TRUE(b.contains("<Telefon />"));
    EXPECT_TRUE(b.contains("<PrilozeneIsprave />"));
    EXPECT_TRUE(b.contains("<Napomene />"));
    EXPECT_FALSE(b.contains("<Naziv>"));
}

// An amount that is no number stops the export naming the cell.
TEST_F(InodohXml, AmountThatIsNoNumberStopsTheExport) {
    upisi(6, S("Firma"));
    g().setCell(10, 4, S("abc"));
    try {
        izradi();
        FAIL() << "exported";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(S("redak 4, stupac 10"))) << e.message().toStdString();
    }
}

// A period that is not written or no date stops the export naming its field.
TEST_F(InodohXml, APeriodThatIsNoDateStopsTheExportNamingItsField) {
    upisi(6, S("Firma"));
    const OpisObrasca opis = opisProzora();
    const struct {
        int polje;
        const char* tekst;
        const char* naziv;
        const char* poruka;
    } slucajevi[] = {
        {4, "", "Razdoblje od", "datum nije upisan"},
        {5, "31.02.2020", "Razdoblje do", "nije ispravan datum"},
    };
    for (const auto& c : slucajevi) {
        upisi(4, S("01.01.2020"));
        upisi(5, S("31.12.2020"));
        upisi(c.polje, S::fromUtf8(c.tekst));
        try {
            izradi();
            FAIL() << "exported " << c.polje;
        } catch (const GreskaPolja& e) {
            EXPECT_EQ(e.kontrola(), ob(c.polje));
            EXPECT_EQ(nazivPolja(opis.stranice[0], e.kontrola()), S::fromUtf8(c.naziv));
            EXPECT_TRUE(e.message().contains(S::fromUtf8(c.poruka))) << e.message().toStdString();
        }
    }
}
