#include "forms/vat/pdv_2013_07/pdv_2013_07.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/okvir_dokument.h"
#include "common/porezne_uprave.h"
#include "common/xml/control_value_source.h"
#include "forms/vat/pdv_kontrole.h"
#include "forms/vat/pdv_xml.h"
#include "forms/vat/tests/unos_pdv.h"
#include "platform/base/clock.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

QString polje(int n) {
    return QStringLiteral("pdv_13_%1").arg(n);
}

struct Pdv2013 : UnosPdvTest {
    Pdv2013() : UnosPdvTest(QStringLiteral("pdv_13_"), QStringLiteral("rgAutomat")) {}
    StranicaRedaka pdv{TablicaPdv2013(), reg};
};

}  // namespace

TEST_F(Pdv2013, HasEveryFieldOfTheFormAndItsPanels) {
    for (int n = 1; n <= 94; ++n) EXPECT_NE(reg.find(polje(n)), nullptr) << n;
    EXPECT_EQ(reg.find(polje(95)), nullptr);
    EXPECT_EQ(TablicaPdv2013().cvorovi(),
              (QStringList{QStringLiteral("Zaglavlje"), QStringLiteral("I. dio"),
                           QStringLiteral("II. dio"), QStringLiteral("III. dio"),
                           QStringLiteral("Podnožje"), QStringLiteral("Obrasci")}));
    EXPECT_EQ(TablicaPdv2013().paneli.back().ime, QStringLiteral("pn_pdv_13_4"));
    // Page 0 has no "Obriši" of the refund choice.
    EXPECT_EQ(reg.find(QStringLiteral("Button3")), nullptr);
    EXPECT_NE(reg.find(QStringLiteral("lb_pdv_IV")), nullptr);
    EXPECT_EQ(tekst(20).text(), QString::number(Clock::today().year()) + u'.');
    const OpisStranice o = OpisPdv2013();
    EXPECT_EQ(o.dokument.filter, QStringLiteral("PDA (*.pda)|*.pda"));
    EXPECT_EQ(o.dokument.kodListe, QStringLiteral("PDV_13"));
    EXPECT_EQ(o.dokument.kodArhive, QStringLiteral("PDV"));
    EXPECT_EQ(o.stablo, QStringLiteral("fc_pdv_2013_07"));
}

TEST_F(Pdv2013, PartIIHasTheRatesOf2013AndPartIIINone) {
    struct Slucaj {
        int osnovica;
        const char* tekst;
        int porez;
        const char* ocekivano;
    };
    const Slucaj slucajevi[] = {
        {35, "100,00", 36, "5,00"},   // II.1 5%
        {37, "200,00", 38, "20,00"},  // II.2 10%
        {39, "10,00", 40, "2,50"},    // II.3 25%
        {55, "30,00", 56, "3,00"},    // II.11 10%
        {57, "4,00", 58, "1,00"},     // II.12 25%
        {61, "50,00", 62, "0,00"},    // II.14 import: no rate
        {65, "200,00", 66, "0,00"},   // III.1: no rate
    };
    for (const Slucaj& s : slucajevi) {
        upisi(s.osnovica, QString::fromUtf8(s.tekst));
        EXPECT_EQ(prikaz(s.porez), QString::fromUtf8(s.ocekivano)) << s.osnovica;
    }
    EXPECT_EQ(prikaz(33), QStringLiteral("394,00"));
    EXPECT_EQ(prikaz(34), QStringLiteral("31,50"));
    EXPECT_EQ(prikaz(63), QStringLiteral("200,00"));
}

// Mode "Osnovicu": part II's bases follow their taxes; part III has no rates,
// and typing a tax there never changes a base.
TEST_F(Pdv2013, ModeOsnovicuChangesNoBaseOfPartIII) {
    nacin(NacinIzracuna::Osnovicu);
    upisi(38, QStringLiteral("10,00"));
    EXPECT_EQ(prikaz(37), QStringLiteral("100,00"));
    for (int n : {66, 68, 70, 72, 74, 76, 77}) upisi(n, QStringLiteral("10,00"));
    for (int n : {65, 67, 69, 71, 73, 75}) EXPECT_EQ(prikaz(n), QStringLiteral("0,00")) << n;
    EXPECT_EQ(prikaz(63), QStringLiteral("0,00"));
    EXPECT_EQ(prikaz(64), QStringLiteral("70,00"));
    EXPECT_EQ(prikaz(78), QStringLiteral("-60,00"));
    EXPECT_EQ(pdv.oznakaIV(), QStringLiteral("[-(70,00-10,00)]"));
    upisi(79, QStringLiteral("150,00"));
    EXPECT_EQ(prikaz(80), QStringLiteral("90,00"));
}

TEST_F(Pdv2013, TheTimeAloneLeavesTheStamp) {
    auto& datum = reg.get<DateControl>(QStringLiteral("ce_42a"));
    auto& vrijeme = reg.get<DateControl>(polje(91));
    vrijeme.setTime(QTime(9, 5, 7));
    datum.setDate(QDate(2013, 7, 2));
    EXPECT_EQ(tekst(90).text(), QStringLiteral("2. srpnja 2013."));
    EXPECT_EQ(tekst(92).text(), QStringLiteral("2013-07-02T09:05:07"));
    vrijeme.setTime(QTime(14, 30, 0));
    EXPECT_EQ(tekst(92).text(), QStringLiteral("2013-07-02T09:05:07"));
}

// The refund amounts show as every amount of the return, and one of them
// zeroes the other two.
TEST_F(Pdv2013, TheRefundAmountsShowInTheAmountFormat) {
    upisi(82, QStringLiteral("1234,5"));
    EXPECT_EQ(prikaz(82), QStringLiteral("1.234,50"));
    upisi(84, QStringLiteral("-1000000"));
    EXPECT_EQ(prikaz(84), QStringLiteral("-1.000.000,00"));
    EXPECT_EQ(prikaz(82), QStringLiteral("0,00"));
    EXPECT_EQ(prikaz(83), QStringLiteral("0,00"));
}

TEST_F(Pdv2013, TheBranchWritesItsNameAndCodeAtOnce) {
    auto& ured = reg.get<ComboControl>(QStringLiteral("cb_podrucni_ured"));
    auto& ispostava = reg.get<ComboControl>(QStringLiteral("cb_ispostava"));
    ured.userSelect(1);
    EXPECT_EQ(tekst(15).text(), PodrucniUredi().first());
    ASSERT_GT(ispostava.items().size(), 1u);
    ispostava.userSelect(1);
    EXPECT_EQ(tekst(16).text(), ispostava.items()[1].text);
    EXPECT_EQ(tekst(17).text(), IspostavaSifra(ispostava.items()[1].text));
    EXPECT_EQ(tekst(17).text().size(), 4);
}

TEST(Pdv2013Dokument, OpensADocumentOfTheWindowsProgramAndSavesItBack) {
    ControlRegistry reg;
    StranicaRedaka pdv(TablicaPdv2013(), reg);
    const OpisStranice o = OpisPdv2013();
    const QString izvor = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/pdv_2013_07_windows.pda");
    otvoriDokument(reg, o.dokument, izvor);
    const auto t = [&](int n) { return reg.get<EditControl>(polje(n)).text(); };
    const auto a = [&](int n) { return reg.get<AmountControl>(polje(n)).text(); };
    EXPECT_EQ(t(1), QStringLiteral("Obrt Đurđević, Čakovec"));
    EXPECT_EQ(reg.get<DateControl>(polje(18)).date(), QDate(2013, 7, 1));
    EXPECT_EQ(a(38), QStringLiteral("100,00"));
    EXPECT_EQ(a(64), QStringLiteral("40,00"));
    EXPECT_EQ(a(78), QStringLiteral("60,00"));
    EXPECT_EQ(a(80), QStringLiteral("50,00"));
    EXPECT_EQ(a(83), QStringLiteral("50,00"));
    EXPECT_EQ(pdv.oznakaIV(), QStringLiteral("[100,00-40,00]"));
    EXPECT_EQ(t(92), QStringLiteral("2013-07-31T10:15:00"));
    EXPECT_EQ(reg.get<RadioGroupControl>(polje(94)).itemIndex(), 1);

    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("povrat.pda"));
    o.dokument.raspored.save(reg, put);
    ControlRegistry drugi;
    StranicaRedaka pdv2(TablicaPdv2013(), drugi);
    otvoriDokument(drugi, o.dokument, put);
    // Each line of the document is a field: the opened page writes them all back the same.
    const QString natrag = mapa.filePath(QStringLiteral("natrag.pda"));
    o.dokument.raspored.save(drugi, natrag);
    IstiRedci(put, natrag, 94 + 1);
}

// The page's controls feed the export, which meets the schema of the July 2013
// return with and without a representative; the check passes it.
TEST(Pdv2013Xml, TheControlsFeedAnExportThatMeetsItsSchema) {
    for (const bool zastupnik : {false, true}) {
        ControlRegistry reg;
        StranicaRedaka pdv(TablicaPdv2013(), reg);
        otvoriDokument(reg, OpisPdv2013().dokument,
                       QStringLiteral(VELTRANO_TEST_DIR "/fixtures/pdv_2013_07_windows.pda"));
        reg.get<EditControl>(polje(88)).setText(QStringLiteral("+38540123457"));
        if (zastupnik) {
            reg.get<EditControl>(polje(9)).setText(QStringLiteral("Ivo"));
            reg.get<EditControl>(polje(10)).setText(QStringLiteral("Ivić"));
            reg.get<EditControl>(polje(11)).setText(QStringLiteral("Zagreb"));
            reg.get<EditControl>(polje(12)).setText(QStringLiteral("Ilica"));
            reg.get<EditControl>(polje(13)).setText(QStringLiteral("1"));
            reg.get<EditControl>(polje(14)).setText(QStringLiteral("94577403194"));
        }
        EXPECT_EQ(KontrolaPdv(0, xml::ControlValueSource(reg)), QStringList()) << zastupnik;
        const QByteArray dokument = XmlPdv2013(xml::ControlValueSource(reg)).dokument.bytes();
        EXPECT_TRUE(dokument.contains("<Predujam>50.00</Predujam>")) << zastupnik;
        EXPECT_TRUE(dokument.contains("<Podatak307>0.00</Podatak307>")) << zastupnik;
        EXPECT_TRUE(dokument.contains("<Podatak600>50.00</Podatak600>")) << zastupnik;
        EXPECT_EQ(dokument.contains("<Naziv>Ivo Ivić</Naziv>"), zastupnik);
        EXPECT_EQ(test::schemaFindings(
                      dokument,
                      test::schemaDir() + QStringLiteral("/ObrazacPDV/v7-0/ObrazacPDV-v7-0.xsd")),
                  QStringList())
            << zastupnik;
    }
}
