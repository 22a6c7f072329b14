/*
 * Drives the 2013 annual VAT page through its control registry: amounts are typed into numbered
 * fields and the computed fields are read back as formatted text. The tests that open a fixture
 * start from an empty registry, build the page on it so that the fields exist, and then open the
 * document. Saving is checked by comparing files line by line. The XML export has to pass the form
 * checks and the schema before its masked bytes are compared with the golden files.
 */
#include "forms/vat/pdvk_2013/pdvk_2013.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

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

QString polje(int n) {
    return QStringLiteral("pdvk_13_%1").arg(n);
}

const QString kFixture = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/pdvk_2013_windows.pka");

// The page as the user fills it: amounts are typed into their fields.
struct Pdvk2013 : UnosPdvTest {
    // The base class is constructed before the members, so its registry already exists when pdv is
    // built on it. The first text is the prefix of the numbered fields, the second the name of the
    // radio group that holds the mode.
    Pdvk2013() : UnosPdvTest(QStringLiteral("pdvk_13_"), QStringLiteral("rgAutomat_pdvk_2013")) {}
    StranicaPdvk2013 pdv{reg};
};

// A typed amount, in a mode, and what it gives in another field.
struct Slucaj {
    // The two int members are field numbers, not values; the two texts are amounts in Croatian
    // notation, such as "1.000,00".
    NacinIzracuna nacin;
    int upisano;
    const char* tekst;
    int izracunato;
    const char* ocekivano;
};

}  // namespace

TEST_F(Pdvk2013, HasEveryFieldOfTheFormAndItsPanels) {
    // The loop and the check of 106 together fix the numbering: 1 to 105 without a gap, and
    // nothing after it.
    for (int n = 1; n <= 105; ++n) EXPECT_NE(reg.find(polje(n)), nullptr) << n;
    EXPECT_EQ(reg.find(polje(106)), nullptr);
    EXPECT_EQ(TablicaPdvk2013().cvorovi(),
              (QStringList{QStringLiteral("Zaglavlje"), QStringLiteral("I. dio"),
                           QStringLiteral("II. dio"), QStringLiteral("III. dio"),
                           QStringLiteral("IV. dio"), QStringLiteral("Podnožje"),
                           QStringLiteral("Obrasci")}));
    EXPECT_EQ(TablicaPdvk2013().paneli[4].ime, QStringLiteral("pn_pdvk_13_4"));
    EXPECT_EQ(TablicaPdvk2013().paneli.back().ime, QStringLiteral("pn_pdvk_13_5"));
    EXPECT_EQ(pdv.nacin(), NacinIzracuna::Pdv);
    EXPECT_EQ(tekst(20).text(), QStringLiteral("2010."));
    EXPECT_EQ(reg.get<ButtonControl>(QStringLiteral("Button1")).caption(),
              QStringLiteral("Obriši"));
    for (const char* ime :
         {"cb_pu_pdvk_13", "cb_pdvk_13_ispostava", "cb_godina_pdvk_13", "cb_mjeseci_pdvk_13",
          "cb_pdvk_oib_zastupnik", "lb_pdv_IV_pdvk_13", "de_pdvk13", "pdvk_13_105a"})
        EXPECT_NE(reg.find(QLatin1String(ime)), nullptr) << ime;
    const OpisStranice o = OpisPdvk2013();
    EXPECT_EQ(o.dokument.filter, QStringLiteral("PKA (*.pka)|*.pka"));
    EXPECT_EQ(o.dokument.kodListe, QStringLiteral("PDVK_13"));
    EXPECT_TRUE(o.dokument.kodArhive.isEmpty());
    EXPECT_EQ(o.stablo, QStringLiteral("fc_pdvk_2013_07"));
    EXPECT_EQ(o.zaglavlje->servis.ime, polje(85));
}

// The calculation modes on lines with a rate; part III has none.
TEST_F(Pdvk2013, TheModesComputeTheOtherFieldOfALine) {
    // The order of the cases matters, because they share one page and the amounts stay in it. The
    // 400,00 typed into 65 is what the two later cases on 66 expect to find unchanged, and 60,00
    // replaces the earlier 50,00.
    const Slucaj slucajevi[] = {
        {NacinIzracuna::Pdv, 37, "1.000,00", 38, "100,00"},     // II.2 10%
        {NacinIzracuna::Pdv, 35, "100,00", 36, "5,00"},         // II.1 5%
        {NacinIzracuna::Pdv, 57, "7,77", 58, "1,94"},           // II.12 25%: 1,9425
        {NacinIzracuna::Osnovicu, 40, "25,00", 39, "100,00"},   // II.3 25%
        {NacinIzracuna::Osnovicu, 52, "10,00", 51, "100,00"},   // II.9 10%
        {NacinIzracuna::Iskljuceno, 43, "200,00", 44, "0,00"},  // II.5, no calculation
        {NacinIzracuna::Pdv, 65, "400,00", 66, "0,00"},         // III.1 has no rate
        {NacinIzracuna::Osnovicu, 66, "50,00", 65, "400,00"},   // ... in any mode
        {NacinIzracuna::Pdv, 66, "60,00", 65, "400,00"},
    };
    for (const Slucaj& s : slucajevi) {
        nacin(s.nacin);
        upisi(s.upisano, QString::fromUtf8(s.tekst));
        EXPECT_EQ(prikaz(s.izracunato), QString::fromUtf8(s.ocekivano)) << s.upisano;
    }
    EXPECT_EQ(prikaz(33), QStringLiteral("1.507,77"));
    EXPECT_EQ(prikaz(34), QStringLiteral("141,94"));
    EXPECT_EQ(prikaz(63), QStringLiteral("400,00"));
    EXPECT_EQ(prikaz(64), QStringLiteral("60,00"));
    EXPECT_EQ(prikaz(21), QStringLiteral("1.507,77"));
}

// Lines IV and VI: output tax 300,00 against input tax 1.250,00.
TEST_F(Pdvk2013, LineIVWithItsLabelAndLineVI) {
    // Line IV is output tax less input tax, 300 - 1.250 = -950. A negative result puts the larger
    // amount first in the label, with a minus before the brackets. Line VI then adds field 79:
    // -950 + 1.000 = 50.
    upisi(42, QStringLiteral("300,00"));
    upisi(77, QStringLiteral("1.250,00"));
    EXPECT_EQ(prikaz(78), QStringLiteral("-950,00"));
    EXPECT_EQ(pdv.oznakaIV(), QStringLiteral("[-(1.250,00-300,00)]"));
    upisi(79, QStringLiteral("1.000,00"));
    EXPECT_EQ(prikaz(80), QStringLiteral("50,00"));
    // With 1.300 against 1.250 the difference turns positive, so the label has to drop its minus
    // sign and swap the two amounts.
    upisi(42, QStringLiteral("1.300,00"));
    EXPECT_EQ(pdv.oznakaIV(), QStringLiteral("[1.300,00-1.250,00]"));
}

// Parts I and VIII sum their lines; the check sum adds lines 1 to 3.
TEST_F(Pdvk2013, PartsIAndVIIISumTheirLines) {
    upisi(23, QStringLiteral("10,00"));
    upisi(32, QStringLiteral("5,00"));
    EXPECT_EQ(prikaz(22), QStringLiteral("15,00"));
    EXPECT_EQ(prikaz(21), QStringLiteral("15,00"));
    // Fields 96 and 101 bound the lines summed into 95, 100 + 20 = 120. The check sum in 104 then
    // adds 102 and 103: 120 + 3 + 0,50 = 123,50.
    upisi(96, QStringLiteral("100,00"));
    upisi(101, QStringLiteral("20,00"));
    upisi(102, QStringLiteral("3,00"));
    upisi(103, QStringLiteral("0,50"));
    EXPECT_EQ(prikaz(95), QStringLiteral("120,00"));
    EXPECT_EQ(prikaz(104), QStringLiteral("123,50"));
    reg.get<DateControl>(QStringLiteral("pdvk_13_105a")).setDate(QDate(2013, 7, 1));
    EXPECT_EQ(tekst(105).text(), QStringLiteral("1. srpnja 2013."));
}

TEST_F(Pdvk2013, FooterAndHeader) {
    // The two amounts exclude each other: typing into 83 puts 82 back to zero, and the value typed
    // last stays.
    upisi(82, QStringLiteral("50,00"));
    upisi(83, QStringLiteral("30,00"));
    EXPECT_EQ(prikaz(82), QStringLiteral("0,00"));
    EXPECT_EQ(prikaz(83), QStringLiteral("30,00"));
    auto& vrsta = reg.get<RadioGroupControl>(polje(94));
    // A choice is made first, so that the -1 after the click proves that the button cleared it.
    vrsta.setItemIndex(2);
    reg.get<ButtonControl>(QStringLiteral("Button1")).click();
    EXPECT_EQ(vrsta.itemIndex(), -1);

    tekst(85).setText(QStringLiteral("Ana"));
    tekst(86).setText(QStringLiteral("Kovačić"));
    EXPECT_EQ(tekst(93).text(), QStringLiteral("Ana Kovačić"));
    auto& vrijeme = reg.get<DateControl>(polje(91));
    // The time is set before the date because the stamp is built when the date is picked, from
    // both values. The single digits check the padding: 9:05:07 becomes 09:05:07.
    vrijeme.setTime(QTime(9, 5, 7));
    reg.get<DateControl>(QStringLiteral("de_pdvk13")).setDate(QDate(2014, 1, 2));
    EXPECT_EQ(tekst(90).text(), QStringLiteral("2. siječnja 2014."));
    EXPECT_EQ(tekst(92).text(), QStringLiteral("2014-01-02T09:05:07"));
    // On this page only picking the date rewrites the stamp.
    vrijeme.setTime(QTime(14, 30, 0));
    EXPECT_EQ(tekst(92).text(), QStringLiteral("2014-01-02T09:05:07"));

    // Field 8 takes a whole name and field 9 a first name, so filling 8 has to empty 9.
    tekst(9).setText(QStringLiteral("Ana"));
    tekst(8).setText(QStringLiteral("Zastupnik d.o.o."));
    EXPECT_TRUE(tekst(9).text().isEmpty());
    tekst(16).setText(QStringLiteral("ČAKOVEC"));
    EXPECT_EQ(tekst(17).text().size(), 4);

    // The year alone leaves the period; the month sets it within the year.
    auto& godine = reg.get<ComboControl>(QStringLiteral("cb_godina_pdvk_13"));
    auto& mjeseci = reg.get<ComboControl>(QStringLiteral("cb_mjeseci_pdvk_13"));
    // A start date other than the first of a month is set beforehand, so that a year choice that
    // touched the period would show.
    reg.get<DateControl>(polje(18)).setDate(QDate(2013, 5, 5));
    godine.userSelect(godine.indexOfText(QStringLiteral("2013.")));
    EXPECT_EQ(tekst(20).text(), QStringLiteral("2013."));
    EXPECT_EQ(reg.get<DateControl>(polje(18)).date(), QDate(2013, 5, 5));
    // The list index equals the month number here: 7 gives July, from the first to the last day of
    // the chosen year 2013.
    mjeseci.userSelect(7);
    EXPECT_EQ(reg.get<DateControl>(polje(18)).date(), QDate(2013, 7, 1));
    EXPECT_EQ(reg.get<DateControl>(polje(19)).date(), QDate(2013, 7, 31));
}

TEST(Pdvk2013Dokument, OpensADocumentOfTheWindowsProgram) {
    ControlRegistry reg;
    StranicaPdvk2013 pdv(reg);
    otvoriDokument(reg, OpisPdvk2013().dokument, kFixture);
    const auto t = [&](int n) { return reg.get<EditControl>(polje(n)).text(); };
    const auto a = [&](int n) { return reg.get<AmountControl>(polje(n)).text(); };
    EXPECT_EQ(t(1), QStringLiteral("Trgovina Šimić d.o.o."));
    EXPECT_EQ(t(5), QStringLiteral("Ulica Ćirila i Metoda"));
    EXPECT_EQ(reg.get<DateControl>(polje(19)).date(), QDate(2013, 12, 31));
    // These amounts depend on each other: 100,00 of tax less 50,00 of input tax gives the 50,00 in
    // field 80 and the text of the line IV label.
    EXPECT_EQ(a(38), QStringLiteral("100,00"));
    EXPECT_EQ(a(66), QStringLiteral("50,00"));
    EXPECT_EQ(a(80), QStringLiteral("50,00"));
    EXPECT_EQ(a(104), QStringLiteral("300,00"));
    EXPECT_EQ(pdv.oznakaIV(), QStringLiteral("[100,00-50,00]"));
    EXPECT_EQ(t(105), QStringLiteral("1. srpnja 2013."));
    EXPECT_EQ(t(93), QStringLiteral("Marija Šimić"));
    EXPECT_EQ(reg.get<RadioGroupControl>(polje(94)).itemIndex(), 0);
    // Saved again unchanged, it is the same file, line by line.
    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("isti.pka"));
    OpisPdvk2013().dokument.raspored.save(reg, put);
    // The third argument is one more than the 105 numbered fields.
    IstiRedci(kFixture, put, 105 + 1);
}

// A filled return saved and opened on a new page comes back field by field.
TEST(Pdvk2013Dokument, ASavedReturnOpensFieldByField) {
    ControlRegistry reg;
    StranicaPdvk2013 pdv(reg);
    const OpisStranice o = OpisPdvk2013();
    otvoriDokument(reg, o.dokument, kFixture);
    // The amount goes in as typed text, so the check sum follows it: 300,00 + 40,00 = 340,00,
    // which is read back below from the second registry.
    reg.get<AmountControl>(polje(99)).setTypedText(QStringLiteral("40,00"));
    reg.get<EditControl>(polje(9)).setText(QStringLiteral("Ivo"));
    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("povrat.pka"));
    o.dokument.raspored.save(reg, put);

    ControlRegistry drugi;
    StranicaPdvk2013 pdv2(drugi);
    otvoriDokument(drugi, o.dokument, put);
    EXPECT_EQ(drugi.get<AmountControl>(polje(104)).text(), QStringLiteral("340,00"));
    // The second page is saved in turn and the two files are compared, which covers the fields
    // that have no check of their own.
    const QString natrag = mapa.filePath(QStringLiteral("natrag.pka"));
    o.dokument.raspored.save(drugi, natrag);
    IstiRedci(put, natrag, 105 + 1);
}

namespace {

// The fixture's return with or without a representative, exported.
QByteArray izvezi(const std::function<void(ControlRegistry&)>& uredi = {}) {
    // Opens the fixture on a new page, applies the caller's changes, and returns the exported
    // bytes. The checks are EXPECT ones because a function that returns a value cannot use the
    // ASSERT macros, so a failed check still lets the comparison run.
    ControlRegistry reg;
    StranicaPdvk2013 pdv(reg);
    otvoriDokument(reg, OpisPdvk2013().dokument, kFixture);
    // The default argument is an empty std::function, and calling one throws, hence the test
    // before the call.
    if (uredi) uredi(reg);
    EXPECT_EQ(KontrolaPdv(3, xml::ControlValueSource(reg)), QStringList());
    const OpisStranice o = OpisPdvk2013();
    const XmlDatoteka d = o.xml->izradi(xml::ControlValueSource(reg));
    EXPECT_EQ(o.xml->nalaziSheme(d), QStringList());
    // The golden file goes through the same masking in zlatna, so the parts that change from run
    // to run cannot make the two differ.
    return test::maskVolatile(d.dokument.bytes());
}

// Compares an export with its golden file. If that file cannot be opened, the expected bytes are
// empty and the comparison fails as well.
void zlatna(const QByteArray& xml, const char* datoteka) {
    QFile f(QStringLiteral(VELTRANO_TEST_DIR "/fixtures/") + QLatin1String(datoteka));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datoteka;
    const QByteArray ocekivano = test::maskVolatile(f.readAll());
    EXPECT_EQ(xml, ocekivano) << datoteka;
    // On a difference the produced bytes are written to the working directory under the same name
    // plus ".actual", ready to be compared with the golden file.
    if (xml != ocekivano) {
        QFile stvarno(QLatin1String(datoteka) + QStringLiteral(".actual"));
        if (stvarno.open(QIODevice::WriteOnly)) stvarno.write(xml);
    }
}

}  // namespace

// The export meets the official schema, and matches its expected files with
// no representative and with one given by first name and surname, whose
// address goes with the name.
TEST(Pdvk2013Xml, MatchesItsExpectedFilesAndTheSchema) {
    zlatna(izvezi(), "PDVK_2013_07.xml");
    zlatna(izvezi([](ControlRegistry& reg) {
               const auto e = [&](int n, const char* t) {
                   reg.get<EditControl>(polje(n)).setText(QString::fromUtf8(t));
               };
               e(9, "Ivo");
               e(10, "Ivić");
               e(11, "Split");
               e(12, "Obala");
               e(13, "2");
               e(14, "94577403194");
           }),
           "PDVK_2013_07_zastupnik.xml");
}
