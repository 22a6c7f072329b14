/*
 * Tests the 2014/01 VAT return from typed amounts to the exported XML. The fixture tests type into
 * a page built on a registry and read the derived fields back, which pins the rates, the totals
 * and the number of updates. The remaining tests open a stored document on a page of their own,
 * then save it again, export it against the schema or run the checks on it. In each of them a
 * StranicaRedaka must be built on the registry before a control is looked up or a document is
 * opened, since it creates the controls.
 */
#include "forms/vat/pdv_2014_01/pdv_2014_01.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "common/xml/control_value_source.h"
#include "forms/vat/pdv_kontrole.h"
#include "forms/vat/pdv_xml.h"
#include "forms/vat/tests/unos_pdv.h"
#include "platform/base/clock.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

// Turns a field number into its control name: polje(94) is "pdv_14_94".
QString polje(int n) {
    return QStringLiteral("pdv_14_%1").arg(n);
}

// The page as the user fills it: amounts are typed into their fields.
struct Pdv2014 : UnosPdvTest {
    // The base is built before the member pdv, so reg is ready when the page adds its controls to
    // it. The prefix and the mode control's name must match those of the 2014 table.
    Pdv2014() : UnosPdvTest(QStringLiteral("pdv_14_"), QStringLiteral("rgAutomat_14")) {}
    StranicaRedaka pdv{TablicaPdv2014(), reg};
};

using Slucaj = SlucajIzracuna;

}  // namespace

TEST_F(Pdv2014, HasEveryFieldOfTheFormAndItsPanels) {
    for (int n = 1; n <= 112; ++n) EXPECT_NE(reg.find(polje(n)), nullptr) << n;
    // Pins 112 as the last number, so a field added by mistake fails here as well as a lost one.
    EXPECT_EQ(reg.find(polje(113)), nullptr);
    EXPECT_EQ(TablicaPdv2014().cvorovi(),
              (QStringList{QStringLiteral("Zaglavlje"), QStringLiteral("I. dio"),
                           QStringLiteral("II. dio"), QStringLiteral("III. dio"),
                           QStringLiteral("IV.-VI."), QStringLiteral("Podnožje"),
                           QStringLiteral("Obrasci")}));
    EXPECT_EQ(TablicaPdv2014().paneli.back().ime, QStringLiteral("pn_pdv_14_5"));
    EXPECT_EQ(pdv.nacin(), NacinIzracuna::Pdv);
    // The label of line IV shows its two operands even on an empty page.
    EXPECT_EQ(pdv.oznakaIV(), QStringLiteral("[0,00-0,00]"));
    // Compared with the clock instead of a fixed year, so the test holds in any year.
    EXPECT_EQ(tekst(20).text(), QString::number(Clock::today().year()) + u'.');
    // A stamp such as 2014-01-02T09:05:07 has 19 characters, so a new page already carries a full
    // date and time.
    EXPECT_EQ(tekst(92).text().size(), 19);
    EXPECT_EQ(reg.get(polje(87)).hint(),
              QStringLiteral("Broj mora biti u formatu:\r\n+3851xxxxxxx"));
    EXPECT_EQ(reg.get<ButtonControl>(QStringLiteral("Button3")).caption(),
              QStringLiteral("Obriši"));
    const OpisStranice o = OpisPdv2014();
    EXPECT_EQ(o.dokument.filter, QStringLiteral("PDD (*.pdd)|*.pdd"));
    EXPECT_EQ(o.dokument.kodListe, QStringLiteral("PDV_14"));
    EXPECT_EQ(o.dokument.kodArhive, QStringLiteral("PDV"));
    EXPECT_EQ(o.zaglavlje->servis.email, polje(89));
}

// Mode "PDV": a base gives its tax at the line's rate, and the part's totals
// follow.
TEST_F(Pdv2014, ABaseGivesItsTaxAtTheLinesRate) {
    // Field typed into, its text, the field worked out from it, and the expected text. In the
    // III.13 case 7,77 at 25% is 1,9425, which shows as 1,94.
    const Slucaj slucajevi[] = {
        {35, "100,00", 36, "5,00"},      // II.1 5%
        {37, "200,00", 38, "26,00"},     // II.2 13%
        {39, "10,00", 40, "2,50"},       // II.3 25%
        {94, "1.000,00", 95, "250,00"},  // II.13 25%, the line added in 2014
        {96, "200,00", 97, "26,00"},     // III.2 13%
        {110, "7,77", 111, "1,94"},      // III.13 25%: 1,9425
        {41, "300,00", 42, "0,00"},      // II.4 has no rate
    };
    // The entries pile up on one page, so the totals after the loop cover all seven of them.
    for (const Slucaj& s : slucajevi) {
        upisi(s.upisano, QString::fromUtf8(s.tekst));
        EXPECT_EQ(prikaz(s.izracunato), QString::fromUtf8(s.ocekivano)) << s.upisano;
    }
    // Bases of part II: 100 + 200 + 10 + 1.000 + 300 = 1.610. The 300 of II.4 counts here although
    // it gives no tax.
    EXPECT_EQ(prikaz(33), QStringLiteral("1.610,00"));
    // Taxes of part II: 5 + 26 + 2,50 + 250 + 0 = 283,50.
    EXPECT_EQ(prikaz(34), QStringLiteral("283,50"));
    // Part III has two bases, 200 + 7,77, and their taxes 26 + 1,94 give the 27,94 below.
    EXPECT_EQ(prikaz(63), QStringLiteral("207,77"));
    EXPECT_EQ(prikaz(64), QStringLiteral("27,94"));
    EXPECT_EQ(prikaz(21), QStringLiteral("1.610,00"));
}

TEST_F(Pdv2014, ModeOsnovicuGivesTheBaseFromTheTax) {
    nacin(NacinIzracuna::Osnovicu);
    // The calculation runs backwards: 25,00 / 0,25 = 100,00, and below 13,00 / 0,13 = 100,00.
    upisi(99, QStringLiteral("25,00"));  // III.3 25%
    EXPECT_EQ(prikaz(98), QStringLiteral("100,00"));
    upisi(38, QStringLiteral("13,00"));  // II.2 13%
    EXPECT_EQ(prikaz(37), QStringLiteral("100,00"));
    upisi(77, QStringLiteral("5,00"));  // III.15, corrections: a tax only
    // Line III.15 has no base field, so the base total stays at 100,00 while the tax total grows
    // from 25,00 to 30,00.
    EXPECT_EQ(prikaz(63), QStringLiteral("100,00"));
    EXPECT_EQ(prikaz(64), QStringLiteral("30,00"));
    // With the calculation off, a typed base leaves the tax beside it alone, yet the part's totals
    // still follow: 63 becomes 400,00.
    nacin(NacinIzracuna::Iskljuceno);
    upisi(98, QStringLiteral("400,00"));
    EXPECT_EQ(prikaz(99), QStringLiteral("25,00"));
    EXPECT_EQ(prikaz(63), QStringLiteral("400,00"));
}

// Lines IV and VI: IV = II. tax - III. tax with its label, VI = IV + V.
TEST_F(Pdv2014, LineVIFollowsLinesIVAndV) {
    upisi(66, QStringLiteral("100,00"));  // III.1: input tax only
    // No output tax yet, so IV is 0 - 100. For a negative result the label puts the larger amount
    // first and the minus outside the brackets.
    EXPECT_EQ(prikaz(78), QStringLiteral("-100,00"));
    EXPECT_EQ(pdv.oznakaIV(), QStringLiteral("[-(100,00-0,00)]"));
    upisi(79, QStringLiteral("150,00"));
    // -100 + 150 = 50. Once 300 of output tax is in, IV is 300 - 100 = 200 and VI is 200 + 150 =
    // 350.
    EXPECT_EQ(prikaz(80), QStringLiteral("50,00"));
    upisi(40, QStringLiteral("300,00"));
    EXPECT_EQ(prikaz(78), QStringLiteral("200,00"));
    EXPECT_EQ(pdv.oznakaIV(), QStringLiteral("[300,00-100,00]"));
    EXPECT_EQ(prikaz(80), QStringLiteral("350,00"));
}

TEST_F(Pdv2014, OneKeystrokeCascadesOnceThroughEveryDerivedLine) {
    // These entries come before the signals are connected, so the counters see the last keystroke
    // alone.
    upisi(23, QStringLiteral("40,00"));
    upisi(66, QStringLiteral("30,00"));
    upisi(79, QStringLiteral("5,00"));
    std::map<int, int> promjene;
    // n is captured by value because it changes with each turn of the loop, while the map is
    // shared by reference.
    for (int n : {21, 22, 33, 34, 37, 38, 63, 64, 78, 80})
        QObject::connect(&iznos(n), &Control::updated, [&promjene, n] { ++promjene[n]; });
    int oznake = 0;
    QObject::connect(&pdv, &StranicaRedaka::prikazPromijenjen, [&] { ++oznake; });

    upisi(37, QStringLiteral("1.000"));

    // 1.000 at 13% is 130; field 21 is 40 + 1.000, line IV is 130 - 30 = 100 and line VI is 100 +
    // 5 = 105.
    EXPECT_EQ(prikaz(38), QStringLiteral("130,00"));
    EXPECT_EQ(prikaz(21), QStringLiteral("1.040,00"));
    EXPECT_EQ(prikaz(78), QStringLiteral("100,00"));
    EXPECT_EQ(prikaz(80), QStringLiteral("105,00"));
    EXPECT_EQ(pdv.oznakaIV(), QStringLiteral("[130,00-30,00]"));
    // Fields 22, 63 and 64 are watched too but must be missing from the map: their values do not
    // change, so they send no signal. The others fire once, even where both the base and the tax
    // lead to them.
    EXPECT_EQ(promjene,
              (std::map<int, int>{{21, 1}, {33, 1}, {34, 1}, {37, 1}, {38, 1}, {78, 1}, {80, 1}}));
    EXPECT_EQ(oznake, 1);
}

TEST_F(Pdv2014, FooterAndHeader) {
    tekst(85).setText(QStringLiteral("Ana"));
    tekst(86).setText(QStringLiteral("Kovačić"));
    // Field 93 is put together from the first name in 85 and the surname in 86.
    EXPECT_EQ(tekst(93).text(), QStringLiteral("Ana Kovačić"));
    auto& datum = reg.get<DateControl>(QStringLiteral("pdv_14_90_de"));
    auto& vrijeme = reg.get<DateControl>(polje(91));
    // The time is set before the date, so the stamp below shows that setting the date keeps the
    // chosen time.
    vrijeme.setTime(QTime(9, 5, 7));
    datum.setDate(QDate(2014, 1, 2));
    EXPECT_EQ(tekst(90).text(), QStringLiteral("2. siječnja 2014."));
    EXPECT_EQ(tekst(92).text(), QStringLiteral("2014-01-02T09:05:07"));
    // On this page the time alone rewrites the stamp.
    vrijeme.setTime(QTime(14, 30, 0));
    EXPECT_EQ(tekst(92).text(), QStringLiteral("2014-01-02T14:30:00"));

    // The refund amounts exclude each other: typing into 83 resets 82 to zero. The order of the
    // two entries decides which one stays.
    upisi(82, QStringLiteral("10,00"));
    upisi(83, QStringLiteral("20,00"));
    EXPECT_EQ(prikaz(82), QStringLiteral("0,00"));
    EXPECT_EQ(prikaz(83), QStringLiteral("20,00"));
    auto& vrsta = reg.get<RadioGroupControl>(polje(112));
    vrsta.setItemIndex(1);
    // The button takes back the choice of refund kind; -1 means that nothing is selected.
    reg.get<ButtonControl>(QStringLiteral("Button3")).click();
    EXPECT_EQ(vrsta.itemIndex(), -1);

    // A company name empties the person's name, for the taxpayer (1 and 2) and for the
    // representative (8 and 9). The person must be typed first for the clearing to show.
    tekst(2).setText(QStringLiteral("Ivan"));
    tekst(1).setText(QStringLiteral("Firma d.o.o."));
    EXPECT_TRUE(tekst(2).text().isEmpty());
    tekst(9).setText(QStringLiteral("Ana"));
    tekst(8).setText(QStringLiteral("Zastupnik d.o.o."));
    EXPECT_TRUE(tekst(9).text().isEmpty());

    auto& godine = reg.get<ComboControl>(QStringLiteral("cb_godina_14"));
    auto& mjeseci = reg.get<ComboControl>(QStringLiteral("cb_mjeseci_14"));
    // The year has to be chosen before the month, as the last day depends on both: February 2014
    // ends on the 28th.
    godine.userSelect(godine.indexOfText(QStringLiteral("2014.")));
    mjeseci.userSelect(2);
    EXPECT_EQ(reg.get<DateControl>(polje(19)).text(), QStringLiteral("28.02.2014"));
    // With 2051 as the year a month no longer moves the period, so field 19 keeps the February
    // date.
    tekst(20).setText(QStringLiteral("2051."));
    mjeseci.userSelect(3);
    EXPECT_EQ(reg.get<DateControl>(polje(19)).text(), QStringLiteral("28.02.2014"));
}

TEST(Pdv2014Dokument, OpensADocumentOfTheWindowsProgram) {
    ControlRegistry reg;
    StranicaRedaka pdv(TablicaPdv2014(), reg);
    const OpisStranice o = OpisPdv2014();
    // The page must exist by now, because opening a document fills controls that are already in
    // the registry.
    otvoriDokument(reg, o.dokument,
                   QStringLiteral(VELTRANO_TEST_DIR "/fixtures/pdv_2014_01_windows.pdd"));
    const auto t = [&](int n) { return reg.get<EditControl>(polje(n)).text(); };
    const auto a = [&](int n) { return reg.get<AmountControl>(polje(n)).text(); };
    EXPECT_EQ(t(1), QStringLiteral("Obrt Đurđević, Čakovec"));
    EXPECT_EQ(t(5), QStringLiteral("Ulica žrtava fašizma"));
    EXPECT_EQ(t(17), QStringLiteral("0434"));
    EXPECT_EQ(reg.get<DateControl>(polje(19)).date(), QDate(2014, 1, 31));
    EXPECT_EQ(a(21), QStringLiteral("1.000,00"));
    EXPECT_EQ(a(38), QStringLiteral("130,00"));
    EXPECT_EQ(a(97), QStringLiteral("26,00"));
    EXPECT_EQ(a(64), QStringLiteral("26,00"));
    // Line VI from the document's amounts: 130,00 - 26,00 = 104,00, with the same sum in refund
    // field 82.
    EXPECT_EQ(a(80), QStringLiteral("104,00"));
    EXPECT_EQ(a(82), QStringLiteral("104,00"));
    EXPECT_EQ(pdv.oznakaIV(), QStringLiteral("[130,00-26,00]"));
    EXPECT_EQ(t(90), QStringLiteral("31. siječnja 2014."));
    EXPECT_EQ(t(92), QStringLiteral("2014-01-31T10:15:00"));
    EXPECT_EQ(t(93), QStringLiteral("Ana Kovačić"));
    EXPECT_EQ(reg.get<RadioGroupControl>(polje(112)).itemIndex(), 0);
}

// A filled return saved and opened on a new page comes back field by field.
TEST(Pdv2014Dokument, ASavedReturnOpensFieldByField) {
    ControlRegistry reg;
    StranicaRedaka pdv(TablicaPdv2014(), reg);
    const OpisStranice o = OpisPdv2014();
    otvoriDokument(reg, o.dokument,
                   QStringLiteral(VELTRANO_TEST_DIR "/fixtures/pdv_2014_01_windows.pdd"));
    // Changed after opening, so the saved file differs from the fixture and the test cannot pass
    // by reading the old values.
    reg.get<AmountControl>(polje(110)).setTypedText(QStringLiteral("40,00"));
    reg.get<EditControl>(polje(8)).setText(QStringLiteral("Zastupnik d.o.o."));
    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("povrat.pdd"));
    o.dokument.raspored.save(reg, put);

    // A separate registry, so that what the second page shows can have come from the saved file
    // alone.
    ControlRegistry drugi;
    StranicaRedaka pdv2(TablicaPdv2014(), drugi);
    otvoriDokument(drugi, o.dokument, put);
    // Each line of the document is a field: the opened page writes them all back the same.
    const QString natrag = mapa.filePath(QStringLiteral("natrag.pdd"));
    o.dokument.raspored.save(drugi, natrag);
    // 113 lines are expected, one more than the page has numbered fields.
    IstiRedci(put, natrag, 112 + 1);
    EXPECT_EQ(pdv2.oznakaIV(), pdv.oznakaIV());
}

namespace {

// A return of the Windows program opened on the page, then completed so that
// its checks pass.
void otvoriPrimjer(ControlRegistry& reg) {
    // The caller must have built the page on reg already. The document by itself does not pass the
    // checks; field 88 below supplies a number in the +385 form.
    otvoriDokument(reg, OpisPdv2014().dokument,
                   QStringLiteral(VELTRANO_TEST_DIR "/fixtures/pdv_2014_01_windows.pdd"));
    reg.get<EditControl>(polje(88)).setText(QStringLiteral("+38540123457"));
}

}  // namespace

// The page's controls feed the export, which meets the 2014 schema with and
// without a representative.
TEST(Pdv2014Xml, TheControlsFeedAnExportThatMeetsItsSchema) {
    for (const bool zastupnik : {false, true}) {
        // A new registry for each pass, so the representative's data cannot leak into the other
        // case.
        ControlRegistry reg;
        StranicaRedaka pdv(TablicaPdv2014(), reg);
        otvoriPrimjer(reg);
        if (zastupnik) {
            reg.get<EditControl>(polje(8)).setText(QStringLiteral("Zastupnik d.o.o."));
            reg.get<EditControl>(polje(11)).setText(QStringLiteral("Zagreb"));
            reg.get<EditControl>(polje(12)).setText(QStringLiteral("Ilica"));
            reg.get<EditControl>(polje(13)).setText(QStringLiteral("1"));
            reg.get<EditControl>(polje(14)).setText(QStringLiteral("94577403194"));
        }
        const XmlIzvoz izvoz = XmlPdv2014(xml::ControlValueSource(reg));
        const QByteArray dokument = izvoz.dokument.bytes();
        // The page shows 104,00, but the XML needs a decimal point and no thousands separator.
        EXPECT_TRUE(dokument.contains("<Povrat>104.00</Povrat>")) << zastupnik;
        EXPECT_TRUE(dokument.contains(">130.00<")) << zastupnik;
        // The element must appear with a representative and be absent without one, not present and
        // empty.
        EXPECT_EQ(dokument.contains("<Zastupnik>"), zastupnik);
        EXPECT_EQ(izvoz.obveznik, QStringLiteral("Obrt Đurđević, Čakovec"));
        // An empty list means that the document meets the schema. It is the same schema path that
        // OpisPdv2014 gives its export.
        EXPECT_EQ(test::schemaFindings(
                      dokument,
                      test::schemaDir() + QStringLiteral("/ObrazacPDV/v8-0/ObrazacPDV-v8-0.xsd")),
                  QStringList())
            << zastupnik;
    }
}

// The check stops at the first finding, in the order of the form's footer and
// header.
TEST(Pdv2014Kontrola, StopsAtTheFirstFinding) {
    // Hides the file's alias of the same name; these cases hold a field, the text put into it and
    // the message expected. The number 12345678901 has the full eleven digits and is still
    // refused, so more than the length is checked.
    struct Slucaj {
        int polje;
        const char* tekst;
        const char* poruka;
    };
    const Slucaj slucajevi[] = {
        {92, "", "Greška: Podnožje/Ostali podaci/Datum i vrijeme. Nije upisano."},
        {93, "", "Greška: Podnožje/Ostali podaci/Sastavio. Nije upisano."},
        {17, "", "Greška: Zaglavlje/Šifra ispostave. Nije upisana."},
        {87, "040123456", "Greška: Podnožje/Obračun sastavio/Telefon i Fax. Nije dobar format."},
        {7, "12345678901", "Greška: OIB poreznog obveznika nije dobar."},
        {14, "1", "Greška: OIB poreznog zastupnika nije dobar."},
    };
    ControlRegistry reg;
    StranicaRedaka pdv(TablicaPdv2014(), reg);
    otvoriPrimjer(reg);
    // The completed example must pass first; otherwise the messages below could come from the
    // example and not from the changed field.
    EXPECT_EQ(KontrolaPdv(4, xml::ControlValueSource(reg)), QStringList());
    for (const Slucaj& s : slucajevi) {
        ControlRegistry r;
        StranicaRedaka p(TablicaPdv2014(), r);
        otvoriPrimjer(r);
        r.get<EditControl>(polje(s.polje)).setText(QString::fromUtf8(s.tekst));
        // A later finding stays unseen behind this one.
        r.get<EditControl>(polje(14)).setText(s.polje == 14 ? QStringLiteral("1")
                                                            : QStringLiteral("2"));
        // Comparing with a list of one message proves both which finding comes first and that the
        // check ends there.
        EXPECT_EQ(KontrolaPdv(4, xml::ControlValueSource(r)),
                  QStringList{QString::fromUtf8(s.poruka)})
            << s.polje;
    }
}
