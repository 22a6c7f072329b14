#include "forms/profit/pd_dop/pd_dop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/datoteke.h"
#include "common/xml/control_value_source.h"
#include "common/zapis_polja/zapis_polja.h"
#include "forms/income/doh_2024/doh_osnovice_godine.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/text/text.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::pd_dop;
using S = QString;

namespace {

class PdDopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15)); });
        motor = std::make_unique<PdDop>(kontrole);
    }
    void TearDown() override { Clock::reset(); }
    SheetGrid& sg2() { return motor->sg_2(); }
    Grid& g1() { return motor->g1(); }
    Grid& g2() { return motor->g2(); }
    QString prikaz(int s, int r) { return sg2().displayText(s, r); }
    void upisi(int s, int r, const QString& t) { sg2().editCell(s, r, t); }
    void podatak(int r, const QString& t) {
        try {
            motor->sg_1().editCell(1, r, t);
        } catch (const Error&) {
        }
    }
    // Both activities from 1 March to 31 December 2024, profit 100.000,00 at 50 %.
    void primjer() {
        upisi(1, 2, S("01.03.2024"));
        upisi(3, 2, S("31.12.2024"));
        upisi(6, 2, S("01.03.2024"));
        upisi(9, 2, S("31.12.2024"));
        upisi(9, RedDobit, S("100000"));
        upisi(9, RedUdio, S("50"));
    }
    AmountControl& polje(int n) { return kontrole.get<AmountControl>(pd_dop::doh(n)); }
    ComboControl& combo(const char* ime) { return kontrole.get<ComboControl>(S::fromLatin1(ime)); }

    ControlRegistry kontrole;
    std::unique_ptr<PdDop> motor;
};

TEST_F(PdDopTest, TheChainFromTheProfitShareToTheContributions) {
    primjer();
    EXPECT_EQ(g2().cell(9, RedMjeseci), S("10"));
    EXPECT_EQ(g2().cell(9, RedMjeseciDruge), S("10"));
    const std::pair<int, const char*> ocekivano[] = {
        {13, "50.000,00"}, {14, "50.000,00"}, {15, "10.140,00"}, {16, "10.140,00"},
        {19, "760,50"},    {20, "253,50"},    {21, "760,50"},
    };
    for (const auto& [red, iznos] : ocekivano) EXPECT_EQ(prikaz(9, red), S(iznos)) << red;
    EXPECT_EQ(prikaz(7, 19), S("7,50"));
    EXPECT_EQ(prikaz(7, 20), S("2,50"));
    EXPECT_EQ(prikaz(7, 21), S("7,50"));
    EXPECT_EQ(prikaz(9, RedUdio), S("50,0000"));

    // No activity months: nothing of the other activity, no base.
    motor->Button10Click();
    EXPECT_EQ(g2().cell(9, RedMjeseci), S("0"));
    for (int red : {14, 16, 19, 20, 21}) EXPECT_EQ(prikaz(9, red), S("0,00")) << red;
}

TEST_F(PdDopTest, EqualRowsTakeTheProfitOfTheOtherActivity) {
    primjer();
    // 10 months of 12.168,00 / 12 give 10.140,00: a profit share that gives the same.
    upisi(9, RedDobit, S("20280"));
    EXPECT_EQ(prikaz(9, 14), S("10.140,00"));
    EXPECT_EQ(prikaz(9, 15), S("10.140,00"));
    EXPECT_EQ(prikaz(9, 16), S("10.140,00"));
}

TEST_F(PdDopTest, PickersPutTheirAmountsIntoTheRates) {
    primjer();
    auto& c9 = combo("cb_428_9");
    c9.userSelect(c9.indexOfText(
        S("5>iznimka (poljoprivrednik), osiguranik i individualne kapitalizirane štednje")));
    EXPECT_EQ(polje(2).text(), S("5,00"));
    EXPECT_EQ(prikaz(7, 19), S("5,00"));
    EXPECT_EQ(prikaz(9, 19), S("507,00"));
    auto& c11 = combo("cb_428_11");
    c11.userSelect(1);
    EXPECT_EQ(polje(4).text(), S("16,50"));
    EXPECT_EQ(prikaz(9, 21), S("1.673,10"));
    // "Odabrati..." holds no amount: the field stays.
    c11.userSelect(0);
    EXPECT_EQ(polje(4).text(), S("16,50"));
}

TEST_F(PdDopTest, TheAnnualBaseFollowsTheYear) {
    const std::pair<const char*, const char*> godine[] = {
        {"2023", "10.664,04"}, {"2024", "12.168,00"}, {"2025", "14.024,40"}};
    for (const auto& [godina, osnovica] : godine) {
        podatak(RedGodina, S(godina));
        EXPECT_EQ(polje(1).text(), S(osnovica)) << godina;
    }
    EXPECT_EQ(g2().cell(0, 0),
              S("Izvješće o obvezi doprinosa s osnove obavljanja druge djelatnosti za 2025 "
                "godinu"));
    // A year the table lacks leaves the base as it is and says so.
    polje(1).setText(S("13.000,00"));
    EXPECT_THROW(motor->sg_1().editCell(1, RedGodina, S("2031")), Error);
    EXPECT_EQ(polje(1).text(), S("13.000,00"));
    // The picker offers the table's years up to this year, as the income-tax return's does.
    const QStringList stavke = doh::stavkeOsnovica();
    EXPECT_EQ(stavke.first(), S("Odabrati..."));
    EXPECT_EQ(stavke.last(), S("2026>15.545,40"));
    EXPECT_TRUE(stavke.contains(S("2023>10.664,04")));
    auto& c7 = combo("cb_428_7");
    EXPECT_EQ(static_cast<qsizetype>(c7.items().size()), stavke.size());
    c7.userSelect(c7.indexOfText(S("2024>12.168,00")));
    EXPECT_EQ(polje(1).text(), S("12.168,00"));
}

TEST_F(PdDopTest, NumbersAreTypedEitherWay) {
    primjer();
    for (const char* udio : {"50.5", "50,5"}) {
        upisi(9, RedUdio, S("1"));
        upisi(9, RedUdio, S(udio));
        EXPECT_EQ(prikaz(9, RedUdio), S("50,5000")) << udio;
        EXPECT_EQ(prikaz(9, 13), S("50.500,00")) << udio;
    }
    for (const char* dobit : {"100000.50", "100.000,50"}) {
        upisi(9, RedDobit, S("1"));
        upisi(9, RedDobit, S(dobit));
        EXPECT_EQ(prikaz(9, RedDobit), S("100.000,50")) << dobit;
    }
    for (const char* stopa : {"7.5", "7,5"}) {
        polje(2).setText(S("1"));
        polje(2).setText(S(stopa));
        EXPECT_EQ(prikaz(7, 19), S("7,50")) << stopa;
    }
    const QString prije = prikaz(9, 13);
    try {
        upisi(9, RedDobit, S("sto"));
        ADD_FAILURE() << "a text that is no number was taken";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(S("redak 11, stupac 9"))) << e.message().toStdString();
    }
    EXPECT_EQ(prikaz(9, 13), prije);
}

TEST_F(PdDopTest, TheProfitComesFromASavedProfitTaxReturn) {
    QTemporaryDir dir;
    const QString s_dobiti = dir.filePath(S("dobit.pdo"));
    TZapisPolja z;
    z.Naziv = S("sg_obrazac");
    z.Red = 4;
    z.Stupac = 2;
    z.Celija = S("84.321,17");
    TZapisPolja drugi = z;
    drugi.Red = 5;
    drugi.Celija = S("1,00");
    zapis_polja::spremi(s_dobiti, {drugi, z});
    primjer();
    motor->PDO_u_PD_DOP(s_dobiti);
    EXPECT_EQ(prikaz(9, RedDobit), S("84.321,17"));
    EXPECT_EQ(prikaz(9, 13), S("42.160,59"));

    // Without that record the profit stays and the form is computed again.
    const QString bez = dir.filePath(S("bez.pdo"));
    zapis_polja::spremi(bez, {drugi});
    upisi(9, RedUdio, S("100"));
    g2().setCell(9, 13, QString());
    motor->PDO_u_PD_DOP(bez);
    EXPECT_EQ(prikaz(9, RedDobit), S("84.321,17"));
    EXPECT_EQ(prikaz(9, 13), S("84.321,17"));
}

TEST_F(PdDopTest, BasicDataEdits) {
    podatak(RedIme, S("Ana"));
    podatak(RedPrezime, S("Horvat"));
    EXPECT_EQ(g1().cell(1, RedSastavio), S("Ana Horvat"));
    EXPECT_THROW(motor->sg_1().editCell(1, RedEmail, S("ana@")), Error);
    EXPECT_EQ(g1().cell(1, RedEmail), S("ana@"));
    EXPECT_THROW(motor->sg_1().editCell(1, RedOibNositelja, S("12345678901")), Error);
    EXPECT_EQ(g1().cell(1, RedDatum), S("02.03.2026"));
    EXPECT_EQ(g1().cell(1, RedVrijeme), S("09:30:15"));

    TKlijent c;
    c.stupci = QStringList(TKlijent::BrojStupaca, QString());
    c.stupci[TKlijent::Ime] = S("Ivo");
    c.stupci[TKlijent::Prezime] = S("Ivić");
    c.stupci[TKlijent::Oib] = S(" 94577403194 ");
    KlijentUPodatke(kontrole, c);
    EXPECT_EQ(g1().cell(1, RedNositelj), S("Ivo Ivić"));
    EXPECT_EQ(g1().cell(1, RedOibNositelja), S("94577403194"));
    kontrole.get<RadioGroupControl>(S("rgBaza")).setItemIndex(1);
    KlijentUPodatke(kontrole, c);
    EXPECT_EQ(g1().cell(1, RedObveznik), S("Ivo Ivić"));
    EXPECT_EQ(kontrole.get<EditControl>(S("ed_obveznik")).text(), S("Ivo Ivić"));

    PodaciServisa p;
    p.voditelj = S(" Marija Ana Kovač ");
    p.pozivni = S("01");
    p.telefon = S("2345678");
    p.email = S("ured@primjer.hr");
    ServisUPodatke(kontrole, p);
    EXPECT_EQ(g1().cell(1, RedIme), S("Marija"));
    EXPECT_EQ(g1().cell(1, RedPrezime), S("Ana Kovač"));
    EXPECT_EQ(g1().cell(1, RedTelefon), S("+38512345678"));
    EXPECT_EQ(g1().cell(1, RedEmail), S("ured@primjer.hr"));
    EXPECT_EQ(g1().cell(1, RedSastavio), S("Ana Horvat"));
}

TEST_F(PdDopTest, DateButtonsUseTheReportsYear) {
    podatak(RedGodina, S("2024"));
    motor->Button9Click();
    EXPECT_EQ(g2().cell(1, 2), S("01.01.2024"));
    EXPECT_EQ(g2().cell(3, 2), S("31.12.2024"));
    EXPECT_EQ(g2().cell(9, RedMjeseci), S("12"));
    motor->Button1Click();
    EXPECT_EQ(g2().cell(9, RedMjeseciDruge), S("12"));
    motor->Button2Click();
    EXPECT_EQ(g2().cell(6, 2), S(""));
    EXPECT_EQ(g2().cell(9, RedMjeseciDruge), S("0"));
    // Without a year: last year by the clock.
    g1().setCell(1, RedGodina, QString());
    motor->Button1Click();
    EXPECT_EQ(g2().cell(6, 2), S("01.01.2025"));
}

// The document: amounts with a point, dates of the first and last rows
// short, "0,00" and empty cells not written; it opens back the same.
TEST_F(PdDopTest, TheDocumentSavesAndOpensBack) {
    primjer();
    upisi(1, 3, S("01.06.2024"));
    upisi(3, 3, S("30.06.2024"));
    podatak(RedObveznik, S("Obrt $Ana$"));
    podatak(RedGodina, S("2024"));
    upisi(9, RedUdio, S("50"));
    polje(1).setText(S("0"));
    const QStringList redci = PdhRedci(kontrole);
    EXPECT_EQ(redci.mid(0, 4), (QStringList{S("DOH_1$X$X$0.00"), S("DOH_2$X$X$7.50"),
                                            S("DOH_3$X$X$2.50"), S("DOH_4$X$X$7.50")}));
    EXPECT_TRUE(redci.contains(S("sg_2$1$2$1.3.2024"))) << redci.join(u'|').toStdString();
    EXPECT_TRUE(redci.contains(S("sg_2$1$3$01.06.2024")));
    EXPECT_TRUE(redci.contains(S("sg_1$1$4$Obrt $Ana$")));
    EXPECT_TRUE(redci.contains(S("sg_2$9$12$50,0000")));
    EXPECT_TRUE(redci.contains(S("sg_2$9$14$45.454,55")));
    for (const QString& r : redci) EXPECT_FALSE(r.endsWith(S("$0,00"))) << r.toStdString();

    QTemporaryDir dir;
    const QString put = dir.filePath(S("a.pdh"));
    PdhSpremi(kontrole, put);
    ControlRegistry k2;
    PdDop m2(k2);
    PdhOtvori(k2, put);
    m2.dokumentProcitan();
    EXPECT_EQ(PdhRedci(k2), redci);
    EXPECT_EQ(m2.g2().cell(1, 2), S("01.03.2024"));
    EXPECT_EQ(m2.g2().cell(9, 15), S(""));
    EXPECT_EQ(m2.g1().cell(1, RedObveznik), S("Obrt $Ana$"));
    EXPECT_EQ(k2.get<EditControl>(S("ed_obveznik")).text(), S("Obrt $Ana$"));

    // "Novi" empties the document's cells and keeps the rates.
    PdhIsprazni(k2);
    EXPECT_EQ(m2.g2().cell(9, RedDobit), S(""));
    EXPECT_EQ(m2.g1().cell(1, RedObveznik), S(""));
    EXPECT_EQ(k2.get<AmountControl>(pd_dop::doh(2)).text(), S("7,50"));
}

TEST_F(PdDopTest, ADocumentOfTheWindowsProgramOpens) {
    PdhOtvori(kontrole, S(VELTRANO_TEST_DIR "/dokumenti/windows.pdh"));
    EXPECT_EQ(polje(1).text(), S("12.168,00"));
    EXPECT_EQ(g1().cell(1, RedObveznik), S("Šimić Đurđa"));
    EXPECT_EQ(g2().cell(1, 2), S("01.03.2024"));
    EXPECT_EQ(g2().cell(3, 6), S("31.12.2024"));
    EXPECT_EQ(prikaz(9, 21), S("760,50"));
}

TEST_F(PdDopTest, ADamagedDocumentOpensNothing) {
    primjer();
    const QStringList pokvareni[] = {
        {S("DOH_1$X$X$12168.00"), S("sg_2$9$11")},
        {S("DOH_1$X$X$dvanaest")},
        {S("sg_2$9$30$1,00")},
        {S("sg_2$4$2$1,00")},
        {S("sg_2$1$2$32.13.2024")},
        {S("sg_1$x$4$Ana")},
    };
    const QStringList prije = PdhRedci(kontrole);
    for (const QStringList& p : pokvareni) {
        EXPECT_THROW(PdhUcitaj(kontrole, p, S("b.pdh")), Error) << p.join(u'|').toStdString();
        EXPECT_EQ(PdhRedci(kontrole), prije);
    }
    // Lines of no component of the window are passed over.
    EXPECT_NO_THROW(PdhUcitaj(kontrole, {S("sg_9$1$1$a"), S("ed_x$X$X$1")}, S("c.pdh")));
}

TEST_F(PdDopTest, TheCheck) {
    const auto nalazi = [this] { return Kontrola(xml::ControlValueSource(kontrole)); };
    QStringList n = nalazi();
    EXPECT_TRUE(n.contains(S("Osnovni podaci, polje \"Email:\", obavezno popuniti")));
    EXPECT_TRUE(n.contains(S("Osnovni podaci, polje \"godina\", nije dobar broj")));
    EXPECT_TRUE(n.contains(S("Osnovni podaci, polje \"Sastavio\"")));
    EXPECT_FALSE(n.contains(S("Osnovni podaci, polje \"Nadnevak\"")));

    g1().setCell(1, RedOibNositelja, S("94577403194"));
    g1().setCell(1, RedOibObveznika, S("94577403194"));
    g1().setCell(1, RedGodina, S("2024"));
    g1().setCell(1, RedEmail, S("a@b.hr"));
    g1().setCell(1, RedSastavio, S("Ana Horvat"));
    EXPECT_EQ(nalazi(), QStringList());

    g2().setCell(1, 2, S("01.01.2024"));
    g2().setCell(3, 2, S("31.03.2024"));
    g2().setCell(1, 4, S("01.06.2024"));
    g2().setCell(3, 4, S("30.06.2024"));
    g2().setCell(6, 3, S("01.01.2024"));
    g2().setCell(9, 5, S("31.12.2024"));
    EXPECT_EQ(nalazi(),
              (QStringList{
                  S("Točka 1., Razdoblje djelatnosti (Od), prazno polje ispred zadnjeg datuma"),
                  S("Točka 1., Razdoblje djelatnosti (Do), prazno polje ispred zadnjeg datuma"),
                  S("Točka 2., Razdoblje obavljanja druge djelatnosti (Od), prazno polje "
                    "ispred zadnjeg datuma"),
                  S("Točka 2., Razdoblje obavljanja druge djelatnosti (Do), prazno polje "
                    "ispred zadnjeg datuma"),
                  S("Točka 2., Razdoblje obavljanja druge djelatnosti (Od), nedostaje datum"),
                  S("Točka 2., Razdoblje obavljanja druge djelatnosti (Do), nedostaje datum"),
              }));

    // A start of activity without its end, and an end without its start.
    g2().setCell(1, 3, S("01.04.2024"));
    g2().setCell(3, 5, S("31.12.2024"));
    EXPECT_EQ(nalazi(),
              (QStringList{
                  S("Točka 1., Razdoblje djelatnosti (Do), prazno polje ispred zadnjeg datuma"),
                  S("Točka 2., Razdoblje obavljanja druge djelatnosti (Od), prazno polje "
                    "ispred zadnjeg datuma"),
                  S("Točka 2., Razdoblje obavljanja druge djelatnosti (Do), prazno polje "
                    "ispred zadnjeg datuma"),
                  S("Točka 1., Razdoblje djelatnosti (Od), nedostaje datum"),
                  S("Točka 1., Razdoblje djelatnosti (Do), nedostaje datum"),
                  S("Točka 2., Razdoblje obavljanja druge djelatnosti (Od), nedostaje datum"),
                  S("Točka 2., Razdoblje obavljanja druge djelatnosti (Do), nedostaje datum"),
              }));
}

TEST_F(PdDopTest, TheXmlDocument) {
    primjer();
    upisi(1, 4, S("01.06.2024"));
    upisi(3, 4, S("30.06.2024"));
    g1().setCell(1, RedNositelj, S("Ana & Horvat"));
    g1().setCell(1, RedOibNositelja, S("94577403194"));
    g1().setCell(1, RedObveznik, S("Đuro Šimić"));
    g1().setCell(1, RedOibObveznika, S("94577403194"));
    g1().setCell(1, RedIme, S("Ana"));
    g1().setCell(1, RedPrezime, S("Horvat"));
    g1().setCell(1, RedEmail, S("a@b.hr"));
    g1().setCell(1, RedGodina, S("2024"));
    g1().setCell(1, RedSastavio, S("Ana Horvat"));
    const XmlDatoteka d = XmlIzradi(xml::ControlValueSource(kontrole));
    EXPECT_EQ(d.naziv, NazivDokumenta(S("Obrazac PD-DOP-"), S("Ana & Horvat"), S("2024")));
    const QByteArray bajtovi = d.dokument.bytes();
    EXPECT_EQ(test::wellFormedFindings(bajtovi), QStringList());
    const QByteArray dobiveno = test::maskVolatile(bajtovi);
    EXPECT_FALSE(dobiveno.contains("<Telefon>"));
    EXPECT_FALSE(dobiveno.contains("<Fax>"));
    const QString put = S(VELTRANO_TEST_DIR "/xml/pd_dop.xml");
    EXPECT_EQ(QString::fromUtf8(dobiveno), test::goldenText(dobiveno, put));

    // A period with a start and no end is refused, naming its row.
    g2().setCell(3, 4, QString());
    try {
        XmlIzradi(xml::ControlValueSource(kontrole));
        ADD_FAILURE() << "exported without the end of a period";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(S("Točka 1., 3. redak razdoblja")))
            << e.message().toStdString();
    }
}

// The print on one page, its labels from the grids' shown texts.
TEST_F(PdDopTest, ThePrintShowsTheForm) {
    primjer();
    g1().setCell(1, RedNositelj, S("Ana Kovač"));
    g1().setCell(1, RedGodina, S("2024"));
    const auto r = rpIspis();
    rpIspisBeforePrint(*r, kontrole);
    const report::Document d = report::prepare(*r, report::ApproximateMetrics());
    EXPECT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.text(S("ispis_1")), S("Ana Kovač"));
    EXPECT_EQ(d.text(S("ispis_13")),
              S("o obvezi doprinosa s osnove obavljanja druge djelatnosti za 2024. godinu"));
    EXPECT_EQ(d.text(S("ispis_1_2")), S("01.03.2024"));
    EXPECT_EQ(d.text(S("ispis_9_16")), S("10.140,00"));
    EXPECT_EQ(d.text(S("ispis_7_20")), S("2,50"));
    EXPECT_EQ(d.text(S("ispis_9_21")), S("760,50"));
    QStringList tekstovi;
    for (const report::Page& p : d.pages)
        for (const report::Element& e : p.elements) tekstovi << e.text();
    const QString svi = tekstovi.join(u'\n');
    for (const char* t : {"I Z V J E Š Ć E", "Vrsta doprinosa", "potpis obveznika doprinosa",
                          "4 Ako se djelatnost obavlja samostalno upisuje se 100%"})
        EXPECT_TRUE(svi.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(NazivPdf(kontrole),
              NazivDokumenta(S("Obrazac PD-DOP-"), S("Ana Kovač"), S("2024")) + S(".pdf"));
}

}  // namespace
