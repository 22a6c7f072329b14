/*
 * Tests the XML export from filled form to finished document. The fixture fixes the clock, builds
 * the form's engine on its own control registry and fills the taxpayer's data except the name,
 * which each test adds before calling izradi. Two tests check the result against the schema and
 * expected texts; the other two check that bad input stops the export and names its place.
 */
#include <gtest/gtest.h>

#include "common/datoteke.h"
#include "common/xml/control_value_source.h"
#include "forms/vat/opz_stat/opz_stat.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/greska_polja.h"
#include "platform/controls/controls.h"
#include "xml_support.h"

namespace veltrano {
// Declared for the last test, which registers the form to look up a field's caption.
void registriraj_opz_stat(RegistarObrazaca& r);
}

using namespace veltrano;
using namespace veltrano::opz_stat;

namespace {

using S = QString;

class OpzStatXml : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the engine is built, since its constructor writes date texts from the clock.
        Clock::setNowSource([] { return QDateTime(QDate(2024, 4, 15), QTime(10, 5, 0)); });
        motor = std::make_unique<ObrazacOpzStat>(kontrole);
        upisi(8, "94577403194");
        upisi(5, "Split");
        upisi(6, "Poljička cesta");
        upisi(7, "12");
        upisi(10, "ured@firma.hr");
        upisi(14, "Ivan");
        upisi(15, "Horvat");
        upisi(16, "+38521123456");
        kontrole.get<DateControl>(S("nadan")).setDate(QDate(2024, 3, 31));
        kontrole.get<DateControl>(S("datumNisuPl")).setDate(QDate(2024, 4, 15));
    }
    // The time source is global, so without the reset later tests would keep the fixed time.
    void TearDown() override { Clock::reset(); }
    void upisi(int n, const char* t) { kontrole.get<EditControl>(ob(n)).setText(S(t)); }
    void klik(const char* gumb) { kontrole.get<ButtonControl>(S::fromLatin1(gumb)).click(); }
    void celija(int stupac, int red, const char* t) {
        // Goes through editCell, because the form's edit handling computes columns 12 and 14 from
        // the amounts.
        motor->listRacuna().editCell(stupac, red, S(t));
    }
    // One customer with two invoices; no total is summed by its button.
    void jedanKupac() {
        Grid& k = motor->kupci();
        k.setCell(KOznaka, 1, S("1"));
        k.setCell(KPorezniBroj, 1, S("69435151530"));
        k.setCell(KNaziv, 1, S("Kupac & sin d.o.o."));
        k.setCurrentCell(KNaziv, 1);
        // The button adds to the customer selected just above. The first click makes an invoice
        // and its total row, the second puts an invoice before that row, so the invoices are rows
        // 0 and 1 and the total is row 2.
        klik("fcShapeBtn1");
        klik("fcShapeBtn1");
        const char* racuni[2][5] = {{"R-1/2024", "05.01.2024", "15.01.2024", "1000", "250"},
                                    {"R-2/2024", "10.02.2024", "25.02.2024", "400,50", "100.10"}};
        for (int r = 0; r < 2; ++r) {
            celija(RBroj, r, racuni[r][0]);
            celija(RDatum, r, racuni[r][1]);
            celija(RValuta, r, racuni[r][2]);
            celija(RIznos, r, racuni[r][3]);
            celija(RPdv, r, racuni[r][4]);
        }
        // Only the first invoice is partly paid: 1250.00 less 250 leaves 1000.00. The second keeps
        // 400.50 + 100.10 = 500.60, so 1500.60 is unpaid in all.
        celija(RPlaceno, 0, "250");
        motor->listIII().editCell(1, kRedIII, S("1.250,00"));
        motor->listIII().editCell(2, kRedIII, S("250"));
    }
    XmlDatoteka izradi() { return IzvozOpz(xml::ControlValueSource(kontrole)); }
    QStringList shema(const XmlDatoteka& d) {
        return test::schemaFindings(d.dokument.bytes(),
                                    test::schemaDir() + S("/ObrazacOPZ/v1-0/ObrazacOPZ-v1-0.xsd"));
    }

    // Declared before motor, which works on it, so that it is destroyed after motor.
    ControlRegistry kontrole;
    std::unique_ptr<ObrazacOpzStat> motor;
};

}  // namespace

// A firm's report of one customer with two invoices meets the schema, its
// customer and report totals summed though no button was pressed.
TEST_F(OpzStatXml, OneCustomerWithTwoInvoices) {
    upisi(1, "Čačić & Sin d.o.o.");
    jedanKupac();
    const XmlDatoteka d = izradi();
    EXPECT_EQ(shema(d), QStringList());
    // The export inserts a GUID, so volatile parts are masked before the comparison with the
    // stored file.
    const QByteArray bajtovi = test::maskVolatile(d.dokument.bytes());
    const QString put = S(VELTRANO_TEST_DIR "/opz_jedan_kupac.xml");
    EXPECT_EQ(S::fromUtf8(bajtovi), test::goldenText(bajtovi, put));
    const QString t = S::fromUtf8(bajtovi);
    EXPECT_EQ(t.count(S("<Kupac>")), 1);
    EXPECT_EQ(t.count(S("<Racun>")), 2);
    EXPECT_TRUE(
        t.contains(S("<K5>1400.50</K5><K6>350.10</K6><K7>1750.60</K7><K8>250.00</K8>"
                     "<K9>1500.60</K9>")))
        << t.toStdString();
    EXPECT_TRUE(
        t.contains(S("<NeplaceniIznosRacunaObrasca>1500.60</NeplaceniIznosRacunaObrasca>")));
    // The date is field 13, which follows the nadan edit set in SetUp.
    EXPECT_EQ(d.naziv,
              NazivDokumenta(S("ObrazacOPZSTAT"), S("Čačić & Sin d.o.o."), S("31.03.2024")));
}

// A person taxpayer is written by first name and surname; the empty fax
// goes.
TEST_F(OpzStatXml, APersonTaxpayer) {
    kontrole.get<CheckBoxControl>(ob(4)).setChecked(true);
    upisi(2, "Đurđa");
    upisi(3, "Šimić");
    jedanKupac();
    const XmlDatoteka d = izradi();
    EXPECT_EQ(shema(d), QStringList());
    const QString t = S::fromUtf8(d.dokument.bytes());
    EXPECT_TRUE(t.contains(S("<Ime>Đurđa</Ime>")));
    EXPECT_TRUE(t.contains(S("<Prezime>Šimić</Prezime>")));
    EXPECT_FALSE(t.contains(S("<Naziv>")));
    EXPECT_FALSE(t.contains(S("<Fax>")));
}

// An amount that is no number stops the export, naming its cell.
TEST_F(OpzStatXml, AnAmountThatIsNoNumberNamesItsCell) {
    upisi(1, "Firma d.o.o.");
    jedanKupac();
    // setCell bypasses the edit handling, so the raw text reaches the export; row index 1 is
    // reported as red 2.
    motor->racuni().setCell(RPlaceno, 1, S("12a"));
    try {
        izradi();
        FAIL() << "exported";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(S("red 2, stupac 13 (\"Plaćeni iznos računa\")")))
            << e.message().toStdString();
    }
}

// A date text left empty (a document saved so) stops the export naming its field.
TEST_F(OpzStatXml, AnEmptyDateNamesItsField) {
    upisi(1, "Firma d.o.o.");
    jedanKupac();
    upisi(28, "");
    try {
        izradi();
        FAIL() << "exported";
    } catch (const GreskaPolja& e) {
        // The exception carries the control's name, not its caption; the lines below check that
        // the registered form supplies the caption.
        EXPECT_EQ(e.kontrola(), ob(28));
    }
    RegistarObrazaca r;
    registriraj_opz_stat(r);
    ASSERT_NE(r.obrazac(kForma), nullptr);
    EXPECT_TRUE(
        nazivPolja(r.obrazac(kForma)->stranice[0], ob(28)).startsWith(S("Nisu naplaćeni do")))
        << nazivPolja(r.obrazac(kForma)->stranice[0], ob(28)).toStdString();
}
