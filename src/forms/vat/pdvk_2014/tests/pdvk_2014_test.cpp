/*
 * Exercises the 2014 annual VAT page as typed input, as an opened document, as an XML export and
 * as a prepared print. The typed tests work on row numbers, with column 5 for the base and 6 for
 * the tax, and check that the partner amounts and the totals follow. The document, export and
 * print tests share one fixture file, which is opened after the page has created its controls. The
 * print tests run the preparation for real and check the temporary file, the pipeline and the
 * state left afterwards.
 */
#include "forms/vat/pdvk_2014/pdvk_2014.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/obrazac/opis_obrasca.h"
#include "common/okvir_dokument.h"
#include "common/xml/control_value_source.h"
#include "forms/vat/pdv_xml.h"
#include "forms/vat/tests/unos_pdv.h"
#include "platform/base/error.h"
#include "platform/report/report.h"
#include "platform/text/text.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

const QString kFixture = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/pdvk_2014_windows.pkb");

// Names the header and footer fields. The rows have series of their own, so a number such as 15
// means one thing here and another in stupac.
QString zaglavlje(int n) {
    return QStringLiteral("pdvk_14_%1").arg(n);
}

// The page as the user fills it: the amounts of row N are "pdvk_5_" + N and
// "pdvk_6_" + N.
struct Pdvk2014 : UnosPdvTest {
    Pdvk2014() : UnosPdvTest(QStringLiteral("pdvk_14_"), QStringLiteral("rgAutomat_pdvk_2014")) {}
    // Takes column 5 or 6; the label columns 1 to 4 are not amounts.
    AmountControl& stupac(int k, int n) {
        return reg.get<AmountControl>(QStringLiteral("pdvk_%1_%2").arg(k).arg(n));
    }
    // Typing goes through the control's own parsing, which reports whether it took the text. A
    // failed ASSERT leaves this helper and not the calling test, which runs on.
    void upisiU(int k, int n, const QString& t) {
        ASSERT_TRUE(stupac(k, n).setTypedText(t)) << k << "_" << n;
    }
    QString u(int k, int n) { return stupac(k, n).text(); }
    StranicaPdvk2014 pdv{reg};
};

}  // namespace

TEST_F(Pdvk2014, HasEveryFieldOfTheFormAndItsPanels) {
    for (int n = 1; n <= 95; ++n) {
        // The numbers 21 to 81 are unused in this series, because the amounts lie in the two
        // series of the rows.
        const bool postoji = n <= 20 || n >= 82;
        EXPECT_EQ(reg.find(zaglavlje(n)) != nullptr, postoji) << n;
    }
    EXPECT_EQ(reg.get(zaglavlje(95)).kind(), ControlKind::CheckBox);
    EXPECT_EQ(reg.get(zaglavlje(95)).hint(),
              QStringLiteral(
                  "Uključeno - datum se prenosi u XML\r\nIsključeno - datum se ne prenosi u XML"));
    // Row by row: which of the base and tax the form has.
    for (int n = 1; n <= kRedakaPdvk14; ++n) {
        // The base is missing from row 44 (III.15) to 47 (VI), returns in row 48 (VII), and then
        // exists in the amounts of part VIII. The tax covers parts II and III and lines IV to VI.
        const bool osnovica = n <= 43 || n == 48 || (n >= 51 && n <= 60);
        const bool porez = n >= 13 && n <= 47;
        // The search is for an amount control, so row 61 counts as having no base even though a
        // text field of that name exists.
        EXPECT_EQ(reg.find<AmountControl>(QStringLiteral("pdvk_5_%1").arg(n)) != nullptr, osnovica)
            << n;
        EXPECT_EQ(reg.find<AmountControl>(QStringLiteral("pdvk_6_%1").arg(n)) != nullptr, porez)
            << n;
    }
    EXPECT_EQ(reg.get(QStringLiteral("pdvk_5_61")).kind(), ControlKind::Edit);
    EXPECT_TRUE(reg.get(QStringLiteral("pdvk_5_61")).readOnly());
    // The row texts are controls of the registry.
    EXPECT_EQ(reg.get<LabelControl>(QStringLiteral("pdvk_1_2")).text(), QStringLiteral("I."));
    // Row 13 is the heading of part II, so row 15 is its second line. Its number is in column 2
    // and its text in column 3, while a sub-line such as row 52 has its text in column 4.
    EXPECT_EQ(reg.get<LabelControl>(QStringLiteral("pdvk_2_15")).text(), QStringLiteral("2."));
    EXPECT_EQ(reg.get<LabelControl>(QStringLiteral("pdvk_3_15")).text(),
              QStringLiteral("ISPORUKE DOBARA I USLUGA U RH PO STOPI 13%"));
    EXPECT_EQ(reg.get<LabelControl>(QStringLiteral("pdvk_4_52")).text(),
              QStringLiteral("NABAVA NEKRETNINA"));
    EXPECT_EQ(reg.find(QStringLiteral("pdvk_1_49")), nullptr);
    EXPECT_EQ(TablicaPdvk2014().cvorovi().size(), 7);
    EXPECT_EQ(TablicaPdvk2014().paneli.back().ime, QStringLiteral("pn_pdvk_14_5"));
    EXPECT_EQ(tekst(20).text(), QStringLiteral("2010."));
    const OpisStranice o = OpisPdvk2014();
    EXPECT_EQ(o.dokument.filter, QStringLiteral("PKB (*.pkb)|*.pkb"));
    EXPECT_EQ(o.dokument.kodListe, QStringLiteral("PDVK_14"));
    EXPECT_FALSE(o.kontrola.has_value());
}

// The modes on parts II and III: the partner of a base is the tax of its row
// at the row's rate, and back.
TEST_F(Pdvk2014, TheModesComputeThePartnerOfTheRow) {
    struct Slucaj {
        NacinIzracuna nacin;
        int stupac, red;
        const char* tekst;
        int stupacIzracuna;
        const char* ocekivano;
    };
    // The cases share one page, so their amounts add up for the totals below. Each computes in the
    // direction of its mode: 1.000 at 13% gives 130, and back from a tax of 13 the base is 13 /
    // 0,13 = 100.
    const Slucaj slucajevi[] = {
        {NacinIzracuna::Pdv, 5, 15, "1.000,00", 6, "130,00"},     // II.2 13%
        {NacinIzracuna::Pdv, 5, 14, "100,00", 6, "5,00"},         // II.1 5%
        {NacinIzracuna::Osnovicu, 6, 16, "25,00", 5, "100,00"},   // II.3 25%
        {NacinIzracuna::Osnovicu, 6, 31, "13,00", 5, "100,00"},   // III.2 13%
        {NacinIzracuna::Pdv, 5, 42, "7,77", 6, "1,94"},           // III.13 25%
        {NacinIzracuna::Pdv, 5, 17, "300,00", 6, "0,00"},         // II.4: no rate
        {NacinIzracuna::Iskljuceno, 5, 30, "400,00", 6, "0,00"},  // III.1, no calculation
    };
    for (const Slucaj& s : slucajevi) {
        nacin(s.nacin);
        upisiU(s.stupac, s.red, QString::fromUtf8(s.tekst));
        EXPECT_EQ(u(s.stupacIzracuna, s.red), QString::fromUtf8(s.ocekivano)) << s.red;
    }
    EXPECT_EQ(u(5, 13), QStringLiteral("1.500,00"));
    EXPECT_EQ(u(6, 13), QStringLiteral("160,00"));
    EXPECT_EQ(u(5, 29), QStringLiteral("507,77"));
    EXPECT_EQ(u(6, 29), QStringLiteral("14,94"));
    EXPECT_EQ(u(5, 1), QStringLiteral("1.500,00"));
}

TEST_F(Pdvk2014, LineIVWithItsLabelAndLineVI) {
    // Rows 28 and 44 are the last lines of parts II and III. Their taxes reach line IV through the
    // part totals, 300 - 1.250 = -950.
    upisiU(6, 28, QStringLiteral("300,00"));
    upisiU(6, 44, QStringLiteral("1.250,00"));
    EXPECT_EQ(u(6, 45), QStringLiteral("-950,00"));
    EXPECT_EQ(pdv.oznakaIV(), QStringLiteral("[-(1.250,00-300,00)]"));
    EXPECT_EQ(reg.get<LabelControl>(QStringLiteral("lb_pdv_IV_pdvk_14")).text(),
              QStringLiteral("[-(1.250,00-300,00)]"));
    // Line V is added to line IV, so -950 + 1.000 leaves 50 in line VI.
    upisiU(6, 46, QStringLiteral("1.000,00"));
    EXPECT_EQ(u(6, 47), QStringLiteral("50,00"));
}

TEST_F(Pdvk2014, PartsIAndVIIIAndTheActivityDate) {
    // Rows 3 and 12 are the first and last lines of part I, so the sum has to span the whole part
    // to give 15.
    upisiU(5, 3, QStringLiteral("10,00"));
    upisiU(5, 12, QStringLiteral("5,00"));
    EXPECT_EQ(u(5, 2), QStringLiteral("15,00"));
    EXPECT_EQ(u(5, 1), QStringLiteral("15,00"));
    // Rows 52 and 57 bound the sub-lines of row 51: 100 + 20 = 120. Row 60 adds rows 58 and 59 to
    // that, 120 + 3 + 0,50 = 123,50, and does not count the sub-lines again.
    upisiU(5, 52, QStringLiteral("100,00"));
    upisiU(5, 57, QStringLiteral("20,00"));
    upisiU(5, 58, QStringLiteral("3,00"));
    upisiU(5, 59, QStringLiteral("0,50"));
    EXPECT_EQ(u(5, 51), QStringLiteral("120,00"));
    EXPECT_EQ(u(5, 60), QStringLiteral("123,50"));
    reg.get<DateControl>(QStringLiteral("dt_pdvk_5_61")).setDate(QDate(2014, 7, 1));
    EXPECT_EQ(reg.get<EditControl>(QStringLiteral("pdvk_5_61")).text(),
              QStringLiteral("2014-07-01"));
}

TEST_F(Pdvk2014, FooterAndHeader) {
    // Typing the second amount sets the first back to zero, so the two never stand together.
    upisi(82, QStringLiteral("50,00"));
    upisi(83, QStringLiteral("30,00"));
    EXPECT_EQ(prikaz(82), QStringLiteral("0,00"));
    EXPECT_EQ(prikaz(83), QStringLiteral("30,00"));
    auto& vrsta = reg.get<RadioGroupControl>(zaglavlje(94));
    // The choice is made first, so that the -1 after the click shows that the button cleared it.
    vrsta.setItemIndex(1);
    reg.get<ButtonControl>(QStringLiteral("Button4")).click();
    EXPECT_EQ(vrsta.itemIndex(), -1);

    auto& vrijeme = reg.get<DateControl>(zaglavlje(91));
    // The date picked next has to join this time in the stamp, which is why the time is set first.
    vrijeme.setTime(QTime(9, 5, 7));
    reg.get<DateControl>(QStringLiteral("dt_pdvk_14_90")).setDate(QDate(2015, 2, 2));
    EXPECT_EQ(tekst(90).text(), QStringLiteral("2. veljače 2015."));
    EXPECT_EQ(tekst(92).text(), QStringLiteral("2015-02-02T09:05:07"));
    // Here the time alone rewrites the stamp.
    vrijeme.setTime(QTime(14, 30, 0));
    EXPECT_EQ(tekst(92).text(), QStringLiteral("2015-02-02T14:30:00"));
    tekst(85).setText(QStringLiteral("Ana"));
    tekst(86).setText(QStringLiteral("Kovačić"));
    EXPECT_EQ(tekst(93).text(), QStringLiteral("Ana Kovačić"));

    // The year sets the whole year; a month then narrows it.
    auto& godine = reg.get<ComboControl>(QStringLiteral("cb_godina_pdvk_14"));
    auto& mjeseci = reg.get<ComboControl>(QStringLiteral("cb_mjeseci_pdvk_14"));
    godine.userSelect(godine.indexOfText(QStringLiteral("2014.")));
    EXPECT_EQ(tekst(20).text(), QStringLiteral("2014."));
    EXPECT_EQ(reg.get<DateControl>(zaglavlje(18)).date(), QDate(2014, 1, 1));
    EXPECT_EQ(reg.get<DateControl>(zaglavlje(19)).date(), QDate(2014, 12, 31));
    // Index 2 is February, and 2014 is not a leap year, so the period ends on the 28th.
    mjeseci.userSelect(2);
    EXPECT_EQ(reg.get<DateControl>(zaglavlje(19)).date(), QDate(2014, 2, 28));
    // A year text that is not a number gives a message and changes nothing.
    tekst(20).setText(QStringLiteral("dvije tisuće"));
    // The month is applied to the year text, so a text without a number stops the choice before
    // the period changes.
    EXPECT_THROW(mjeseci.userSelect(3), Error);
    EXPECT_EQ(reg.get<DateControl>(zaglavlje(19)).date(), QDate(2014, 2, 28));
}

// Clearing the amounts leaves the mode on "Isključeno" and every amount of
// the rows at zero; the texts stay.
TEST_F(Pdvk2014, ClearingTheAmounts) {
    // Amounts are put in first in part II and in part VIII, so that both the engine's rows and the
    // page's own rows have something to clear.
    upisiU(5, 15, QStringLiteral("1.000,00"));
    upisiU(5, 54, QStringLiteral("10,00"));
    tekst(1).setText(QStringLiteral("Firma d.o.o."));
    // Called through the page description, so the wiring of the function is checked along with its
    // effect.
    OpisPdvk2014().brisiIznose(reg);
    EXPECT_EQ(pdv.nacin(), NacinIzracuna::Iskljuceno);
    // A mix of totals (1, 13, 51, 60) and typed lines (15, 54); the tax check below adds lines IV
    // and VI.
    for (int n : {1, 13, 15, 51, 54, 60}) EXPECT_EQ(u(5, n), QStringLiteral("0,00")) << n;
    for (int n : {13, 15, 45, 47}) EXPECT_EQ(u(6, n), QStringLiteral("0,00")) << n;
    EXPECT_EQ(tekst(1).text(), QStringLiteral("Firma d.o.o."));
}

// Opening a document first puts the mode on "Isključeno", so that the saved
// taxes are read as they were; the totals follow the lines.
TEST(Pdvk2014Dokument, OpensADocumentOfTheWindowsProgram) {
    ControlRegistry reg;
    StranicaPdvk2014 pdv(reg);
    const OpisStranice o = OpisPdvk2014();
    // The hook is called on its own first, so that the mode is seen right after it and before the
    // document brings in values.
    o.dokument.prijeOtvaranja(reg);
    EXPECT_EQ(pdv.nacin(), NacinIzracuna::Iskljuceno);
    otvoriDokument(reg, o.dokument, kFixture);
    const auto a = [&](const char* ime) {
        return reg.get<AmountControl>(QLatin1String(ime)).text();
    };
    EXPECT_EQ(reg.get<EditControl>(zaglavlje(1)).text(), QStringLiteral("Obrt Đurđević, Čakovec"));
    EXPECT_EQ(a("pdvk_6_15"), QStringLiteral("130,00"));
    EXPECT_EQ(a("pdvk_6_31"), QStringLiteral("26,00"));
    // Line VI follows from the two taxes above, 130 - 26 = 104.
    EXPECT_EQ(a("pdvk_6_47"), QStringLiteral("104,00"));
    EXPECT_EQ(a("pdvk_5_60"), QStringLiteral("500,00"));
    EXPECT_EQ(pdv.oznakaIV(), QStringLiteral("[130,00-26,00]"));
    EXPECT_EQ(reg.get<EditControl>(QStringLiteral("pdvk_5_61")).text(),
              QStringLiteral("2014-07-01"));
    EXPECT_TRUE(reg.get<CheckBoxControl>(zaglavlje(95)).checked());
}

TEST(Pdvk2014Dokument, ASavedReturnOpensFieldByField) {
    ControlRegistry reg;
    StranicaPdvk2014 pdv(reg);
    const OpisStranice o = OpisPdvk2014();
    otvoriDokument(reg, o.dokument, kFixture);
    // Row 40 has the rate 5%, so this typing changes the tax as well as the base, and both have to
    // survive the saving.
    reg.get<AmountControl>(QStringLiteral("pdvk_5_40")).setTypedText(QStringLiteral("40,00"));
    reg.get<EditControl>(zaglavlje(8)).setText(QStringLiteral("Zastupnik d.o.o."));
    QTemporaryDir mapa;
    const QString put = mapa.filePath(QStringLiteral("povrat.pkb"));
    o.dokument.raspored.save(reg, put);

    ControlRegistry drugi;
    StranicaPdvk2014 pdv2(drugi);
    // The mode is switched off on the second page before the file is read, so the 2,00 found there
    // at the end is the saved value and not a new calculation.
    o.dokument.prijeOtvaranja(drugi);
    otvoriDokument(drugi, o.dokument, put);
    const QString natrag = mapa.filePath(QStringLiteral("natrag.pkb"));
    o.dokument.raspored.save(drugi, natrag);
    // The 124 matches the numbered fields: 34 in the header and footer, 54 bases, 35 taxes and the
    // text of the activity date.
    IstiRedci(put, natrag, 124 + 1);
    // Typed in mode "PDV", the base of III.11 gave its tax at 5%.
    EXPECT_EQ(drugi.get<AmountControl>(QStringLiteral("pdvk_6_40")).text(), QStringLiteral("2,00"));
}

namespace {

// Opens the fixture on a new page, applies the caller's changes if there are any, and returns the
// masked export once the schema check has run. The page has no form check of its own, so none is
// called here.
QByteArray izvezi(const std::function<void(ControlRegistry&)>& uredi = {}) {
    ControlRegistry reg;
    StranicaPdvk2014 pdv(reg);
    const OpisStranice o = OpisPdvk2014();
    otvoriDokument(reg, o.dokument, kFixture);
    if (uredi) uredi(reg);
    const XmlDatoteka d = o.xml->izradi(xml::ControlValueSource(reg));
    EXPECT_EQ(o.xml->nalaziSheme(d), QStringList());
    return test::maskVolatile(d.dokument.bytes());
}

// Both sides are masked before the comparison. A golden file that does not open counts as empty
// and so fails the comparison too.
void zlatna(const QByteArray& xml, const char* datoteka) {
    QFile f(QStringLiteral(VELTRANO_TEST_DIR "/fixtures/") + QLatin1String(datoteka));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datoteka;
    const QByteArray ocekivano = test::maskVolatile(f.readAll());
    EXPECT_EQ(xml, ocekivano) << datoteka;
    if (xml != ocekivano) {
        // The name has no folder, so the produced bytes land in the working directory.
        QFile stvarno(QLatin1String(datoteka) + QStringLiteral(".actual"));
        if (stvarno.open(QIODevice::WriteOnly)) stvarno.write(xml);
    }
}

}  // namespace

// Golden files: the fixture as it is (no representative, the activity date
// asked for), with a representative by first name and surname and the box
// unchecked, which leaves no Podatak850.
TEST(Pdvk2014Xml, MatchesItsExpectedFilesAndTheSchema) {
    const QByteArray bezZastupnika = izvezi();
    EXPECT_FALSE(bezZastupnika.contains("<Zastupnik>"));
    EXPECT_TRUE(bezZastupnika.contains("<Podatak850>2014-07-01</Podatak850>"));
    zlatna(bezZastupnika, "PDVK_2014_01.xml");
    const QByteArray zastupnik = izvezi([](ControlRegistry& reg) {
        const auto e = [&](int n, const char* t) {
            reg.get<EditControl>(zaglavlje(n)).setText(QString::fromUtf8(t));
        };
        e(9, "Ivo");
        e(10, "Ivić");
        e(11, "Split");
        e(12, "Obala");
        e(13, "2");
        e(14, "94577403194");
        // The date itself stays filled in; unchecking the box alone has to keep it out of the
        // export.
        reg.get<CheckBoxControl>(zaglavlje(95)).setChecked(false);
    });
    // Searched without the angle brackets, so an empty element of that name would be found as
    // well.
    EXPECT_FALSE(zastupnik.contains("Podatak850"));
    // The export joins fields 9 and 10 into one name with a space.
    EXPECT_TRUE(zastupnik.contains("<Zastupnik><Naziv>Ivo Ivić</Naziv>"));
    zlatna(zastupnik, "PDVK_2014_01_zastupnik.xml");
}

namespace {

// The page's print with the fixture's return: the report of its layout,
// filled as before printing.
struct IspisPdvk14 : ::testing::Test {
    // The body runs after all the members are built, although they are declared below it. Their
    // order counts: the page needs the registry, and the report is made last, from the
    // description.
    IspisPdvk14() {
        otvoriDokument(reg, o.dokument, kFixture);
        r = o.ispis->izvjestaj();
    }
    ControlRegistry reg;
    StranicaPdvk2014 pdv{reg};
    OpisStranice o = OpisPdvk2014();
    std::unique_ptr<report::Report> r;
};

}  // namespace

// 61 rows of six cells; row 49 empty; the crossed-out cells whatever the
// fields hold.
TEST_F(IspisPdvk14, ThePrintFileRows) {
    // Row 44 has its base crossed out and its tax printed, so a typed tax shows that only the one
    // cell is replaced.
    reg.get<AmountControl>(QStringLiteral("pdvk_6_44")).setTypedText(QStringLiteral("7,00"));
    const QList<QStringList> redci = RedciIspisaPdvk14(reg);
    ASSERT_EQ(redci.size(), 61);
    for (const QStringList& red : redci) EXPECT_EQ(red.size(), 6);
    // Index 48 is row 49, the blank one: it keeps six empty cells and is not dropped, so the rows
    // after it stay at their numbers.
    EXPECT_EQ(redci[48], QStringList(6, QString()));
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(redci[n - 1][5], QStringLiteral("XX XXX")) << n;
    for (int n = 44; n <= 47; ++n) EXPECT_EQ(redci[n - 1][4], QStringLiteral("XX XXX")) << n;
    EXPECT_EQ(redci[43][5], QStringLiteral("7,00"));
    EXPECT_EQ(redci[0][0].left(14), QStringLiteral("OBRAČUN PDV-a "));
    EXPECT_EQ(redci[0][4], QStringLiteral("1.000,00"));
    EXPECT_EQ(redci[14],
              (QStringList{QString(), QStringLiteral("2."),
                           QStringLiteral("ISPORUKE DOBARA I USLUGA U RH PO STOPI 13%"), QString(),
                           QStringLiteral("1.000,00"), QStringLiteral("130,00")}));
    EXPECT_EQ(redci[51][2], QStringLiteral("1.1."));
    EXPECT_EQ(redci[60][4], QStringLiteral("2014-07-01"));
    EXPECT_EQ(redci[12][5], QStringLiteral("130,00"));
    // An amount of zero prints as "0,00", which tells it apart from a column that the row does not
    // have.
    EXPECT_EQ(redci[2][4], QStringLiteral("0,00"));
    // Checked over all 61 rows, so a row that is bold by mistake fails as much as one that is
    // missing.
    for (int n = 1; n <= 61; ++n)
        EXPECT_EQ(PodebljanRedPdvk14(n),
                  QList<int>({1, 2, 13, 29, 45, 46, 47, 48, 50, 51, 58, 59, 60, 61}).contains(n))
            << n;
}

// Before printing: the file in the report's own temporary folder read by
// the pipeline, the labels, bold rows per record; after it, nothing left.
TEST_F(IspisPdvk14, PreparesThePipelineAndLeavesNothingBehind) {
    o.ispis->pripremi(*r, reg);
    report::SubReport* sr = r->subReport(QStringLiteral("sr_pdvk_14"));
    ASSERT_NE(sr, nullptr);
    EXPECT_TRUE(sr->visible);
    ASSERT_TRUE(sr->pipeline && sr->pipeline->isText());
    const QString put = sr->pipeline->fileName();
    EXPECT_TRUE(QFile::exists(put));
    // The file must not land in the working directory of the program.
    EXPECT_NE(QFileInfo(put).absolutePath(), QDir::currentPath());
    // Read as code page 1250, with one line for each row, the blank row included.
    EXPECT_EQ(text::readCp1250Lines(put).size(), 61);
    EXPECT_EQ(sr->pipeline->recordCount(), 61);
    const int prvi = sr->pipeline->firstRecord();
    // Fourteen records after the first is row 15, whose sixth column is the tax of line II.2.
    EXPECT_EQ(sr->pipeline->value(prvi + 14, QStringLiteral("pl_pdvk14_p_6")),
              QStringLiteral("130,00"));
    EXPECT_EQ(r->text(QStringLiteral("pp_pdvk14_1")),
              QStringLiteral("Obrt Đurđević, Čakovec / Čakovec / Ulica žrtava fašizma 5/1"));
    EXPECT_EQ(r->text(QStringLiteral("pp_pdvk14_18")), QStringLiteral("1.1."));
    EXPECT_EQ(r->text(QStringLiteral("pp_pdvk14_19")), QStringLiteral("31.12."));
    EXPECT_EQ(r->text(QStringLiteral("pp_pdvk14_85")), QStringLiteral("Ana Kovačić"));
    EXPECT_TRUE(r->item(QStringLiteral("lb_cb_pov_pdvk14"))->checked);
    EXPECT_FALSE(r->item(QStringLiteral("lb_cb_pre_pdvk14"))->checked);
    ASSERT_TRUE(sr->onRecord);
    // The callback is called by hand for a bold row, a plain one and a bold one again, so
    // switching off is tested too. Ending on a bold row gives the check after the print something
    // to reset.
    for (const auto& [red, podebljano] : {std::pair{1, true}, {3, false}, {45, true}}) {
        sr->onRecord(prvi + red - 1);
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(r->item(QStringLiteral("rp_pdvk_14_kol_%1").arg(k))->font.bold, podebljano)
                << red;
    }
    // Ending the print runs the clean-up: the temporary file goes and the columns lose their bold.
    r->finishPrint();
    EXPECT_FALSE(QFile::exists(put));
    EXPECT_FALSE(r->item(QStringLiteral("rp_pdvk_14_kol_1"))->font.bold);
}

// A print file that cannot be written stops the print with the page's
// message, and so does a layout without the rows' pipeline.
TEST_F(IspisPdvk14, APrintFileThatCannotBeWrittenStopsThePrint) {
    // Kept so that the variable can be put back for the tests that run later in the same process.
    const QByteArray tmp = qgetenv("TMPDIR");
    // The temporary folder is a file: no folder can be made in it.
    QTemporaryDir mapa;
    const QString datoteka = mapa.filePath(QStringLiteral("datoteka"));
    QFile(datoteka).open(QIODevice::WriteOnly);
    qputenv("TMPDIR", QFile::encodeName(datoteka));
    try {
        o.ispis->pripremi(*r, reg);
        // Reached only when the preparation does not throw, which is itself the failure.
        ADD_FAILURE() << "printed without its file";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Greška. Ispis PDV-K nije moguć."));
    }
    qputenv("TMPDIR", tmp);
    // qgetenv gives an empty value for an unset variable, so in that case it is removed again and
    // not left set to nothing.
    if (tmp.isEmpty()) qunsetenv("TMPDIR");

    // A report with the sub-report but no pipeline fails at the first check, before a file is
    // written.
    report::Report bez;
    bez.addSubReport(QStringLiteral("sr_pdvk_14"));
    EXPECT_THROW(o.ispis->pripremi(bez, reg), Error);
}
