#include "forms/assets/di/di_xml.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_obveznik.h"
#include "common/usluge.h"
#include "common/xml/control_value_source.h"
#include "forms/assets/di/di.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "xml_support.h"

namespace veltrano {
void registriraj_di(RegistarObrazaca& r);
}

using namespace veltrano;
using namespace veltrano::di;

namespace {

using S = QString;

class DiXml : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2024, 2, 15), QTime(9, 30, 0)); });
        dokIme = std::exchange(postavkeUsluga().DokIme, 0);
        novi();
    }
    void novi() {
        motor.reset();
        kr = std::make_unique<ControlRegistry>();
        motor = std::make_unique<ObrazacDi>(*kr);
    }
    void TearDown() override {
        postavkeUsluga().DokIme = dokIme;
        Clock::reset();
    }

    EditControl& edit(const char* ime) { return kr->get<EditControl>(S(ime)); }
    Grid& g() { return motor->grid(); }

    // A header that passes every check: a company, the year 2023.
    void zaglavlje(const QString& naziv = S("Obrt Čačić")) {
        edit("di_1").setText(naziv);
        edit("di_5").setText(S("Žminj"));
        edit("di_6").setText(S("Ulica"));
        edit("di_7").setText(S("5/1"));
        edit("di_8").setText(S("94577403194"));
        edit("di_9").setText(S("+38552123456"));
        edit("di_10").setText(S("obrt@primjer.hr"));
        edit("di_22").setText(S("9511"));
        edit("di_23").setText(S("0418"));
        edit("di_14").setText(S("Ana"));
        edit("di_15").setText(S("Kovač"));
        edit("di_16").setText(S("+38552123457"));
        auto& godina = kr->get<ComboControl>(S("ppo_1_godina"));
        godina.userSelect(godina.indexOfText(S("2023")));
        kr->get<CheckBoxControl>(S("cb_kontrola")).setChecked(true);
    }
    // One asset computed and appended.
    void ubaci(const QString& naziv, const char* datum, long double nabavna, int aop = 5) {
        edit("sg_di_1").setText(naziv);
        edit("sg_di_2a").setText(S("R-") + QString::number(g().rowCount()));
        kr->get<DateControl>(S("sg_di_2b")).setText(S(datum));
        kr->get<AmountControl>(S("sg_di_3")).setValue(nabavna);
        kr->get<AmountControl>(S("sg_di_4")).setValue(nabavna);
        kr->get<ComboControl>(S("sg_di_9")).userSelect(aop);
        kr->get<SpinEditControl>(S("sg_di_5")).setValue(AopVijek(AopStavke()[aop]));
        motor->Button2Click();
        motor->bt_ubaci222Click();
    }
    void popis() {
        ubaci(S("Stroj"), "01.01.2023", 12000);
        ubaci(S("Računalo"), "01.01.2023", 2812.44L, 8);
    }
    QStringList nalazi() { return KontrolaUnosa(xml::ControlValueSource(*kr)); }
    XmlDatoteka izradi() { return IzradiXmlDi(xml::ControlValueSource(*kr)); }
    void usporedi(const XmlDatoteka& d, const char* zlatna) {
        const QByteArray dobiveno = test::maskVolatile(d.dokument.bytes());
        const QString put = QStringLiteral(VELTRANO_TEST_DIR "/") + QString::fromUtf8(zlatna);
        EXPECT_EQ(QString::fromUtf8(dobiveno), test::goldenText(dobiveno, put)) << zlatna;
    }
    void valjan(const XmlDatoteka& d) {
        EXPECT_EQ(test::schemaFindings(d.dokument.bytes(),
                                       test::schemaDir() + S("/ObrazacDI/v2-0/ObrazacDI-v2-0.xsd")),
                  QStringList());
    }

    std::unique_ptr<ControlRegistry> kr;
    std::unique_ptr<ObrazacDi> motor;
    int dokIme = 0;
};

}  // namespace

TEST_F(DiXml, ACompanysListIsWrittenAndMeetsTheSchema) {
    zaglavlje();
    popis();
    motor->bt_ukupnoClick();
    ASSERT_EQ(nalazi(), QStringList());
    const XmlDatoteka d = izradi();
    EXPECT_EQ(d.naziv, S("Obrazac DI_Obrt Cacic_2023"));
    usporedi(d, "di_drustvo.xml");
    valjan(d);
}

TEST_F(DiXml, APersonGetsFirstNameAndSurname) {
    zaglavlje();
    kr->get<CheckBoxControl>(S("di_4")).setChecked(true);
    edit("di_2").setText(S("Ivo"));
    edit("di_3").setText(S("Đurić"));
    popis();
    motor->bt_ukupnoClick();
    const XmlDatoteka d = izradi();
    EXPECT_EQ(d.naziv, S("Obrazac DI_Ivo_Duric_2023"));
    usporedi(d, "di_osoba.xml");
    valjan(d);
}

TEST_F(DiXml, AnEmptyListHasNoItemsAndZeroTotals) {
    zaglavlje();
    const XmlDatoteka d = izradi();
    usporedi(d, "di_prazan.xml");
    valjan(d);
}

TEST_F(DiXml, AListWithoutTotalsRowExportsEveryAssetAndItsSums) {
    zaglavlje();
    popis();
    ASSERT_FALSE(ImaRedUkupno(g()));
    EXPECT_TRUE(nalazi().contains(S("U zadnjem redu nema \"UKUPNO\"")));
    const XmlDatoteka d = izradi();
    usporedi(d, "di_bez_ukupno.xml");
    valjan(d);
}

TEST_F(DiXml, ValuesAreEscapedAsTheyGoIn) {
    zaglavlje(S("Č&Ž <d.o.o.>"));
    ubaci(S("Alat & <pribor>"), "15.03.2023", 1000, 11);
    motor->bt_ukupnoClick();
    const XmlDatoteka d = izradi();
    usporedi(d, "di_znakovi.xml");
    valjan(d);
    EXPECT_TRUE(d.dokument.bytes().contains("<Naziv>\xC4\x8C&amp;\xC5\xBD &lt;d.o.o.&gt;</Naziv>"));
}

TEST_F(DiXml, KunaToEuroKeepsThreeDecimalsInTheGridAndCentsInTheDocument) {
    zaglavlje();
    ubaci(S("Stroj"), "15.03.2023", 75.35L);
    int pitano = 0;
    motor->postaviPitanje([&](const QString&) { return ++pitano == 1; });
    ASSERT_TRUE(motor->Button5Click());
    EXPECT_EQ(g().cell(StNabavna, 2), S("10,001"));
    EXPECT_EQ(kr->get<GridControl>(S("sg_DI")).displayText(StNabavna, 2), S("10,00"));
    EXPECT_FALSE(motor->Button5Click());  // declined: nothing divides again
    EXPECT_EQ(g().cell(StNabavna, 2), S("10,001"));
    motor->bt_ukupnoClick();
    EXPECT_TRUE(izradi().dokument.bytes().contains("<NabavnaVrijednost>10.00</NabavnaVrijednost>"));
    EXPECT_TRUE(
        izradi().dokument.bytes().contains("<UkNabavnaVrijednost>10.00</UkNabavnaVrijednost>"));
}

TEST_F(DiXml, TheChecksFindEachFaultAlone) {
    zaglavlje();
    popis();
    motor->bt_ukupnoClick();
    ASSERT_EQ(nalazi(), QStringList());
    struct Slucaj {
        std::function<void()> pokvari;
        QString nalaz;
    };
    const std::vector<Slucaj> slucajevi = {
        {[&] { edit("di_13").setText({}); }, S("Nije upisana godina izvještaja.")},
        {[&] { edit("di_8").setText(S("1234567890")); }, S("Polje: ObveznikOIB")},
        {[&] { edit("di_26").setText(S("2024-02-15")); },
         S("Polje: Ostali podaci/Datum i vrijeme!!")},
        {[&] { edit("di_27").setText(S("A")); },
         S("Polje: Ostali podaci/Sastavio (Ime i prezime)!!")},
        {[&] { edit("di_14").setText(S("A")); }, S("Polje: ObracunSastavioIme")},
        {[&] { edit("di_15").setText(S("K")); }, S("Polje: ObracunSastavioPrezime")},
        {[&] { edit("di_22").setText(S("951")); }, S("Polje: ObveznikSifraDjelatnosti")},
        {[&] { edit("di_9").setText(S("+3850")); }, S("Polje: ObveznikTelefon")},
        {[&] { edit("di_16").setText(S("123")); }, S("Polje: ObracunSastavioTelefon")},
        {[&] { edit("di_17").setText(S("+38")); }, S("Polje: ObracunSastavioFax")},
        {[&] { edit("di_5").setText(S("Ž")); }, S("Polje: ObveznikAdresaMjesto")},
        {[&] { g().setCell(StNabavna, 2, S("12.000,01")); },
         S("Izračun nije dobar: UkNabavnaVrijednost")},
        {[&] { g().setCell(StKnjigovodstvena, 3, S("1,00")); },
         S("Izračun nije dobar: UkKnjigVrijednost")},
        {[&] { g().setCell(StOtpis, 3, S("1.407,00")); }, S("Izračun nije dobar: UkSvotaOtpisa")},
        {[&] { g().setCell(StKraj, 2, S("1,00")); },
         S("Izračun nije dobar: UkKnjigVrijedNaKrajuGodine")},
        {[&] { g().setCell(StIspravaBroj, 3, {}); }, S("Polje (red 2, kolona 3): Prazno.!!")},
        {[&] { g().setCell(StRedBr, 3, S("5.")); }, S("Polje (red 2): Redni broj nije dobar.)!!")},
        {[&] { g().setCell(StStopa, 2, S("50,000")); },
         S("Stopa otpisa: (red 1: [Iznos otpisa <> Nabavna vrijednost*stopa otpisa/100])!!")},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.nalaz.toStdString());
        novi();
        zaglavlje();
        popis();
        motor->bt_ukupnoClick();
        s.pokvari();
        EXPECT_EQ(nalazi(), QStringList{s.nalaz});
    }
    // With the box unticked nothing is checked.
    kr->get<CheckBoxControl>(S("cb_kontrola")).setChecked(false);
    EXPECT_EQ(nalazi(), QStringList());
}

// A fax or telephone left as its dialling prefix (the field puts "+385" in
// when the user passes it empty; "+3851" typed by hand) is written as none:
// the check passes it and the list validates.
TEST_F(DiXml, AFaxThatIsOnlyItsDiallingPrefixIsWrittenAsNone) {
    for (const char* fax : {"", "+3851", "+385 1"}) {
        SCOPED_TRACE(fax);
        novi();
        zaglavlje();
        popis();
        motor->bt_ukupnoClick();
        edit("di_17").setText(S(fax));
        edit("di_17").leave();
        edit("di_16").setText(S("+385"));
        ASSERT_EQ(nalazi(), QStringList());
        const XmlDatoteka d = izradi();
        valjan(d);
        EXPECT_FALSE(d.dokument.text().contains(S("<Fax>")));
        EXPECT_FALSE(d.dokument.text().contains(S("<Telefon>+385</Telefon>")));
        EXPECT_TRUE(d.dokument.text().contains(S("<Telefon>+38552123456</Telefon>")));
    }
}

// "Servis" of a service without a fax leaves the fax empty, and the list
// goes out without a Fax element; a refused list names the page's fields.
TEST_F(DiXml, ServiceWithoutAFaxWritesNoFaxAndFindingsNameTheFields) {
    RegistarObrazaca r;
    registriraj_di(r);
    const OpisStranice& o = r.obrazac(kForma)->stranice.front();
    ASSERT_TRUE(o.zaglavlje);
    zaglavlje();
    popis();
    motor->bt_ukupnoClick();
    PodaciServisa servis;
    servis.voditelj = S("Ana Kovač");
    servis.pozivni = S("01");
    servis.telefon = S("2345678");
    servis.godina = S("2023");
    OsnovnePostavkeUnos(*kr, o.zaglavlje->servis, servis);
    EXPECT_EQ(edit("di_16").text(), S("+38512345678"));
    EXPECT_EQ(edit("di_17").text(), QString());
    const XmlDatoteka d = izradi();
    valjan(d);
    EXPECT_FALSE(d.dokument.text().contains(S("<Fax>")));
    EXPECT_EQ(o.xml->nalaziSheme(d, &o), QStringList());

    edit("di_6").setText(QString());
    edit("di_8").setText(S("9457740319A"));
    edit("di_7").setText(QString(60, u'1'));
    EXPECT_EQ(
        o.xml->nalaziSheme(izradi(), &o),
        (QStringList{S("Polje \"OIB\": neispravan oblik."), S("Polje \"Ulica\": obavezan podatak."),
                     S("Polje \"Broj\": predugačak tekst.")}));
}
