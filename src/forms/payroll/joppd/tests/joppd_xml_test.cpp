/*
 * Fills the JOPPD report engine field by field, exports it to XML and checks both the document and
 * its file name. izvezi() reads the engine's controls at the moment of the call, so a test sets
 * its fields and lines first. usporedi() then holds the document against the schema and against a
 * golden file, and single fragments are checked after it. Two further tests cover input that stops
 * the export with an Error, and schema findings told by the captions of the page's fields. The
 * clock and the DokIme setting are shared by the whole process, so the fixture sets them before
 * each test and puts them back after it.
 */
#include "forms/payroll/joppd/joppd_xml.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <utility>

#include "common/obrazac/opis_obrasca.h"
#include "common/usluge.h"
#include "common/xml/control_value_source.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/tests/joppd_primjer.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "xml_support.h"

using namespace veltrano;
using joppd::Joppd2015;

// Declared in the global namespace, where QString lives: GoogleTest finds PrintTo by the type's
// own namespace and prints failed comparisons through it.
void PrintTo(const QString& s, std::ostream* os);

namespace veltrano {
void registriraj_joppd(RegistarObrazaca& r);
}

namespace {

using joppd::test::redak;
using joppd::test::s;

// The report window's engine with page A filled as the user fills it; the
// lines go straight into the page-B table. The clock stands at 15 January
// 2025, 9:05:07.
class XmlJoppd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The setting outlives the test, so its old value is kept here for TearDown to put back;
        // otherwise a 0 would leak into tests that run later.
        dokIme = std::exchange(postavkeUsluga().DokIme, 0);
        // Set before the engine is created, so that whatever reads the time from here on gets the
        // same moment. The golden files and the expected file names depend on it.
        Clock::setNowSource([] { return QDateTime(QDate(2025, 1, 15), QTime(9, 5, 7)); });
        j = std::make_unique<Joppd2015>(QString(), dir.path());
        j->FormCreate(QDate(2025, 1, 15));
    }
    void TearDown() override {
        postavkeUsluga().DokIme = dokIme;
        Clock::reset();
    }

    void u(const char* polje, const QString& tekst) { j->upisi(s(polje), tekst); }
    void u(const char* polje, const char* tekst) { u(polje, s(tekst)); }
    void tvrtka(const char* naziv = "Veltrano d.o.o.") { joppd::test::tvrtka(*j, naziv); }
    void retci(const QList<QStringList>& r) { joppd::test::retci(*j, r); }
    // The fixture has the same name as the export function, so the call must be qualified with
    // joppd:: to reach the function.
    XmlDatoteka izvezi() { return joppd::XmlJoppd(xml::ControlValueSource(j->kontrole())); }

    // The document meets the schema and, its identifier masked, equals the
    // golden file, which meets it too (VELTRANO_GOLDEN=1 writes it anew).
    void usporedi(const XmlDatoteka& d, const char* zlatna) {
        const QByteArray bajtovi = d.dokument.bytes();
        EXPECT_EQ(
            test::schemaFindings(bajtovi, test::schemaDir() + s("/") + joppd::IzvozJoppd().shema),
            QStringList())
            << zlatna;
        // The export's own check must agree with the test helper's: both are expected to find
        // nothing in the same document.
        EXPECT_EQ(joppd::IzvozJoppd().nalaziSheme(d), QStringList()) << zlatna;
        // The identifier is masked by one of the same shape, so that the
        // golden file meets the schema as well; the clock is fixed.
        QString maskirano = QString::fromUtf8(bajtovi);
        // Only the identifier itself is captured, while [^>]* allows attributes on its element.
        // Replacing group 1 therefore leaves the tags and the rest of the document as exported.
        static const QRegularExpression guid(s(
            "<Identifikator[^>]*>([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})<"));
        const QRegularExpressionMatch m = guid.match(maskirano);
        EXPECT_TRUE(m.hasMatch()) << zlatna;
        maskirano.replace(m.capturedStart(1), m.capturedLength(1),
                          s("00000000-0000-0000-0000-000000000000"));
        const QByteArray dobiveno = maskirano.toUtf8();
        const QString put = s(VELTRANO_TEST_DIR "/xml/") + s(zlatna);
        EXPECT_EQ(QString::fromUtf8(dobiveno), test::goldenText(dobiveno, put)) << zlatna;
        EXPECT_EQ(
            test::schemaFindings(dobiveno, test::schemaDir() + s("/") + joppd::IzvozJoppd().shema),
            QStringList())
            << zlatna;
    }

    // Declared before the engine and so destroyed after it: the folder is still there while the
    // engine goes.
    QTemporaryDir dir;
    int dokIme = 0;
    std::unique_ptr<Joppd2015> j;
};

}  // namespace

TEST_F(XmlJoppd, AFirmWithoutPayerAndTwoLines) {
    tvrtka();
    u("jpd_1_34", "1.234,56");
    u("jpd_1_40", "246,91");
    retci({redak(1, "12345678903", "Ivan Horvat", "1.234,56"),
           redak(2, "94577403194", "Petra Kos", "")});
    const XmlDatoteka d = izvezi();
    usporedi(d, "joppd_tvrtka.xml");
    const QString t = d.dokument.text();
    // An amount as shown goes in with a point; an empty cell is 0.00.
    EXPECT_TRUE(t.contains(s("<P101>2025-01-01</P101><P102>2025-01-31</P102><P11>1234.56</P11>")));
    EXPECT_TRUE(t.contains(s("<P5>Petra Kos</P5>")));
    EXPECT_TRUE(t.contains(s("<P11>0.00</P11><P12>0.00</P12>")));
    // None of the payer's fields was filled, so the payer's element must be absent, not present
    // and empty.
    EXPECT_FALSE(t.contains(s("ObveznikPlacanja")));
    // The full stops of "d.o.o." are dropped in the file name. 25015 is the year 25 and day 015 of
    // it, the 15th of January.
    EXPECT_EQ(d.naziv, s("Obrazac JOPPD_Veltrano doo_25015_1_15012025_"));
}

TEST_F(XmlJoppd, APersonWithAPayer) {
    tvrtka();
    // With this field emptied and 72 and 73 filled, the submitter goes out as a person, with Ime
    // and Prezime.
    u("jpd_1_4", "");
    u("jpd_1_72", "Marko");
    u("jpd_1_73", "Babić");
    u("jpd_1_8", "7");
    u("jpd_1_9", "Obveznik d.d.");
    u("jpd_1_10", "Split");
    u("jpd_1_17", "Riva");
    u("jpd_1_18", "1");
    u("jpd_1_11", "obveznik@primjer.hr");
    u("jpd_1_12", "12345678903");
    retci({redak(1, "94577403194", "Petra Kos", "500,00")});
    const XmlDatoteka d = izvezi();
    usporedi(d, "joppd_osoba_obveznik.xml");
    EXPECT_TRUE(d.dokument.text().contains(
        s("<PodnositeljIzvjesca>\r\n      <Ime>Marko</Ime><Prezime>Babić</Prezime>")));
    // A person's file name puts the surname first and writes ć as c: Babić, Marko becomes
    // Babic_Marko.
    EXPECT_EQ(d.naziv, s("Obrazac JOPPD_Babic_Marko_25015_1_15012025_"));
}

TEST_F(XmlJoppd, NoLinesGiveAnEmptyListAndEmptyCountsAreLeftOut) {
    tvrtka();
    // An emptied count removes its element altogether, unlike an empty amount cell in a line,
    // which is written as 0.00.
    u("jpd_1_13", "");
    u("jpd_1_14", "");
    const XmlDatoteka d = izvezi();
    usporedi(d, "joppd_bez_redaka.xml");
    EXPECT_TRUE(d.dokument.text().contains(s("<Primatelji />")));
    EXPECT_FALSE(d.dokument.text().contains(s("BrojOsoba")));
}

TEST_F(XmlJoppd, EveryValueIsEscapedAndTheDocumentIsUtf8) {
    // Kind 11, which the 2024 code lists accept; names with Croatian and
    // other letters, markup and a placeholder's text.
    tvrtka("Đurđa & Šimić <d.o.o.> jpd_1_7");
    u("jpd_1_3", "11");
    // The value looks like the end of one element and the start of another, with a field's name in
    // between; it must come out as plain text, with only < and > escaped.
    u("jpd_1_15", "Ulica >jpd_1_16</ sguidubaci");
    u("jpd_1_67", "Đuro");
    u("jpd_1_68", "Kovačić-Jäger");
    retci({redak(1, "12345678903", "Müller & Söhne <d.o.o.>", "1,00"),
           redak(2, "94577403194", "Ćiro đak ä", "")});
    const XmlDatoteka d = izvezi();
    usporedi(d, "joppd_znakovi.xml");
    const QByteArray b = d.dokument.bytes();
    // Compared as bytes, so that the encoding itself is proved. The literal is split after \x91
    // because a hex escape takes in all hex digits that follow, and the "a" of the name would
    // become part of it.
    EXPECT_TRUE(
        b.contains("<Naziv>\xc4\x90ur\xc4\x91"
                   "a &amp; \xc5\xa0imi\xc4\x87 &lt;d.o.o.&gt; "
                   "jpd_1_7</Naziv>"));
    EXPECT_TRUE(b.contains("<Ulica>Ulica &gt;jpd_1_16&lt;/ sguidubaci</Ulica>"));
    EXPECT_TRUE(b.contains("<P5>M\xc3\xbcller &amp; S\xc3\xb6hne &lt;d.o.o.&gt;</P5>"));
    EXPECT_TRUE(b.contains("<VrstaIzvjesca>11</VrstaIzvjesca>"));
}

TEST_F(XmlJoppd, ACellThatIsNoAmountOrDateStopsTheExportNamingIt) {
    tvrtka();
    QStringList r = redak(1, "12345678903", "Ivan Horvat", "1,00");
    // Cell 20 is exported as P124 and cell 13 as P101; the error must name the element whose cell
    // could not be read.
    r[20] = s("dvadeset");
    retci({r});
    try {
        izvezi();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(s("P124"))) << e.message().toStdString();
    }
    // Emptied again, since an empty amount is accepted; the impossible date, the 32nd of January,
    // is then the one cell that can stop the export.
    r[20] = QString();
    r[13] = s("32.01.2025");
    retci({r});
    try {
        izvezi();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(s("P101"))) << e.message().toStdString();
    }
}

// A refused report names the page's fields and what is wrong with each, one
// finding of each kind.
TEST_F(XmlJoppd, SchemaFindingsNameTheFieldAndWhatIsWrong) {
    RegistarObrazaca r;
    registriraj_joppd(r);
    // The page's description is handed to nalaziSheme() below, so that the findings speak of
    // captions such as "III.1.2 Mjesto" rather than of XML elements.
    const OpisStranice& o = *r.obrazac(Joppd2015::kForma)->stranica(0);
    tvrtka();
    u("jpd_1_3", "99");
    u("jpd_1_5", "");
    u("jpd_1_6", "nije adresa");
    u("jpd_1_15", QString(200, u'x'));
    retci({redak(1, "12345678903", "Ivan Horvat", "1.234,56")});
    // The whole list is compared, so the order counts too: the street comes before the e-mail
    // address, although the test sets them the other way round.
    EXPECT_EQ(o.xml->nalaziSheme(izvezi(), &o),
              (QStringList{s("Polje \"II. Vrsta izvješća\": nedopuštena vrijednost."),
                           s("Polje \"III.1.2 Mjesto\": obavezan podatak."),
                           s("Polje \"Ulica / broj\": predugačak tekst."),
                           s("Polje \"III.1.3 Adresa e-pošte\": neispravan oblik.")}));
}
