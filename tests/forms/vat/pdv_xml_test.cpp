/*
 * Exports filled VAT pages to XML and checks the result against schemas, stored expected files and
 * single element texts. Builder functions fill a ValueTable with field texts in the form the
 * window shows them; a later write to a field replaces the earlier one, so a variant starts from a
 * base table and changes a few fields. kUzorci pairs the builders with page numbers and schemas
 * for the tests that go over whole documents, while other tests call one export directly and look
 * at single rules. The form registry behind izvozStranice is shared between tests and filled on
 * first use.
 */
#include "forms/vat/pdv_xml.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <stdexcept>

#include "common/obrazac/opis_obrasca.h"
#include "common/usluge.h"
#include "forms/vat/pdv_2023/pdv_2023_izvoz.h"
#include "forms/vat/pdv_stranica.h"
#include "platform/base/error.h"
#include "xml_support.h"

using namespace veltrano;
using veltrano::test::ValueTable;

namespace veltrano {
void registrirajSveObrasce(RegistarObrazaca& r);
}

namespace {

// A page's export as the VAT window's descriptor gives it.
const IzvozStranice& izvozStranice(int stranica) {
    // The registry is static because the caller receives a reference into it, which has to outlive
    // this call. The lookup of the VAT form keeps registration to one run: the first call finds no
    // form and registers, later calls find it. An unknown page and a page without an export both
    // end in the logic_error instead of a null dereference.
    static RegistarObrazaca r;
    if (!r.obrazac(vat::kFormaPdv)) registrirajSveObrasce(r);
    const OpisStranice* s = r.obrazac(vat::kFormaPdv)->stranica(stranica);
    if (!s || !s->xml) throw std::logic_error("no XML export on that page");
    return *s->xml;
}

// A page's XML as the VAT window exports it, through the page's descriptor.
XmlDatoteka izvoz(int stranica, const xml::ValueSource& polja) {
    return izvozStranice(stranica).izradi(polja);
}

// A distinct amount per field number, as the field shows it: 35 gives
// "35.035,35".
QString iznos(int n) {
    // The number itself gives the thousands, its three-digit form the units and its last two
    // digits the cents, so 5 gives "5.005,05" and 114 gives "114.114,14". Because each number has
    // its own amount, a value put into a neighbouring element changes the document visibly. The
    // pattern has room for one thousands separator, so n stays between 1 and 999.
    return QStringLiteral("%1.%2,%3")
        .arg(n)
        .arg(n, 3, 10, QChar(u'0'))
        .arg(n % 100, 2, 10, QChar(u'0'));
}

// Both ends of a range are filled: {21, 81} writes 61 fields and {99, 99} writes one. The gaps a
// caller leaves between ranges are fields it fills in another way or leaves out of the table.
void amounts(ValueTable& v, const QString& prefix,
             std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [from, to] : ranges)
        for (int n = from; n <= to; ++n) v.amount(prefix + QString::number(n), iznos(n));
}

// The header of fields 1 to 20 that every VAT page shares: a company without
// a representative, July 2023.
void zaglavlje(ValueTable& v, const QString& p) {
    const auto e = [&](int n, const QString& t) { v.edit(p + QString::number(n), t); };
    e(1, QStringLiteral("Dobra tvrtka d.o.o."));
    e(2, QString());
    e(3, QString());
    e(4, QStringLiteral("Zagreb"));
    e(5, QStringLiteral("Radnička cesta"));
    e(6, QStringLiteral("80a"));
    e(7, QStringLiteral("12345678903"));
    // Fields 8 to 14 belong to the representative. They are written as empty texts, so the table
    // has an entry for them and a variant with a representative replaces these entries afterwards.
    for (int n : {8, 9, 10, 11, 12, 13, 14}) e(n, QString());
    e(15, QStringLiteral("PODRUČNI URED ZAGREB"));
    e(16, QStringLiteral("ZAGREB-CENTAR"));
    e(17, QStringLiteral("3314"));
    // The period starts here: 01.07.2023 is what the tests expect back as QDate(2023, 7, 1), and
    // its month is the 7 at the end of the suggested file names.
    v.date(p + QStringLiteral("18"), QStringLiteral("01.07.2023"));
    v.date(p + QStringLiteral("19"), QStringLiteral("31.07.2023"));
    e(20, QStringLiteral("2023."));
}

// The footer of the monthly and annual returns before 2023 (fields 82 to 93)
// and their refund choice.
void podnozje(ValueTable& v, const QString& p, int izbor = 94) {
    const auto e = [&](int n, const QString& t) { v.edit(p + QString::number(n), t); };
    // Field 82 is the refund of the returns before 2023. 950,00 comes out as a Povrat element with
    // 950.00, 0,00 leaves the element out, and 0,01 still writes it.
    v.amount(p + QStringLiteral("82"), QStringLiteral("950,00"));
    v.amount(p + QStringLiteral("83"), QStringLiteral("0,00"));
    v.amount(p + QStringLiteral("84"), QString());
    e(85, QStringLiteral("Pero"));
    e(86, QStringLiteral("Perić"));
    e(87, QStringLiteral("+38516601456"));
    e(88, QString());
    e(89, QStringLiteral("pero@dobra.hr"));
    e(90, QStringLiteral("14. kolovoza 2023."));
    e(91, QStringLiteral("10:20:30"));
    e(92, QStringLiteral("2023-08-14T10:20:30"));
    e(93, QStringLiteral("Pero Perić"));
    // The refund choice has another field number in the 2014 return, where 94 to 111 are amounts
    // and the choice sits at 112; that is why the number is a parameter.
    v.radio(p + QString::number(izbor), 0, QStringLiteral("POVRAT"));
}

// A person as taxpayer, and a representative given by first name and surname.
void osobaSZastupnikom(ValueTable& v, const QString& p) {
    const auto e = [&](int n, const char16_t* t) {
        v.edit(p + QString::number(n), QString::fromUtf16(t));
    };
    // Run this after zaglavlje, which puts a company name in field 1: the name is emptied here and
    // the person goes into fields 2 and 3. Field 8 is still empty from the header, so the
    // representative's name can come from fields 9 and 10 only.
    e(1, u"");
    e(2, u"Ana");
    e(3, u"Horvat");
    e(9, u"Ivo");
    e(10, u"Ivić");
    e(11, u"Split");
    e(12, u"Obala");
    e(13, u"2");
    e(14, u"11111111119");
}

// The three helpers cover fields 1 to 94 without gap or overlap: the header takes 1 to 20, the
// amounts 21 to 81, the footer 82 to 93 and the refund choice 94.
ValueTable pdv2013() {
    ValueTable v;
    zaglavlje(v, "pdv_13_");
    amounts(v, "pdv_13_", {{21, 81}});
    podnozje(v, "pdv_13_");
    return v;
}

// The 2013 return filed by a representative company, with its address.
ValueTable pdv2013Zastupnik() {
    ValueTable v = pdv2013();
    // Fields 9 and 10 stay empty, so this variant takes the branch in which the representative's
    // name is the company name of field 8.
    v.edit("pdv_13_8", QStringLiteral("Zastupnik d.o.o."))
        .edit("pdv_13_11", QStringLiteral("Split"))
        .edit("pdv_13_12", QStringLiteral("Obala"))
        .edit("pdv_13_13", QStringLiteral("2"))
        .edit("pdv_13_14", QStringLiteral("11111111119"));
    return v;
}

ValueTable pdv2014() {
    ValueTable v;
    zaglavlje(v, "pdv_14_");
    // The second range starts at 94, which is the refund choice in the 2013 layout. The footer
    // therefore gets 112 as the number of the choice; with the default it would write a radio
    // choice over an amount.
    amounts(v, "pdv_14_", {{21, 81}, {94, 111}});
    podnozje(v, "pdv_14_", 112);
    return v;
}

ValueTable pdvk2013() {
    ValueTable v;
    zaglavlje(v, "pdvk_13_");
    // Field 94 is missing from the ranges because podnozje puts the refund choice there.
    amounts(v, "pdvk_13_", {{21, 81}, {95, 104}});
    podnozje(v, "pdvk_13_");
    v.edit("pdvk_13_105", QStringLiteral("1. srpnja 2023."));
    return v;
}

// The fields of this page are spread over three prefixes: header, footer and check box under
// pdvk_14_, the amounts under pdvk_5_ and pdvk_6_. Box 95 and the date in pdvk_5_61 belong
// together, since Podatak850 is written only with the box checked and the date filled.
ValueTable pdvk2014() {
    ValueTable v;
    zaglavlje(v, "pdvk_14_");
    podnozje(v, "pdvk_14_");
    v.check("pdvk_14_95", true);
    amounts(v, "pdvk_5_", {{1, 43}, {48, 48}, {51, 60}});
    amounts(v, "pdvk_6_", {{13, 47}});
    v.edit("pdvk_5_61", QStringLiteral("2023-03-15"));
    return v;
}

// PDV-S and ZP: the list grid with its heading row, and the totals row.
ValueTable lista(const QString& p, int iznosa, const QList<QStringList>& redovi) {
    ValueTable v;
    zaglavlje(v, p);
    const auto e = [&](int n, const QString& t) { v.edit(p + QString::number(n), t); };
    e(21, QStringLiteral("Pero"));
    e(22, QStringLiteral("Perić"));
    e(23, QStringLiteral("+38516601456"));
    e(24, QString());
    e(25, QStringLiteral("pero.peric@dobrafirma.hr"));
    e(26, QStringLiteral("14. kolovoza 2023."));
    e(27, QStringLiteral("10:20:30"));
    e(28, QStringLiteral("2023-08-14T10:20:30"));
    e(29, QStringLiteral("Pero Perić"));
    QStringList naslovi{QStringLiteral("Red. br."), QStringLiteral("Kôd države"),
                        QStringLiteral("PDV ID")};
    // The heading has three fixed columns and then iznosa amount columns: five cells for PDV-S
    // with 2 amounts, seven for ZP with 4.
    for (int i = 0; i < iznosa; ++i) naslovi << QStringLiteral("Vrijednost");
    // Row 0 of field 30 is the heading and the suppliers start at row 1. The totals in field 31
    // are a grid of a single row without a heading, so the two grids are not read from the same
    // row.
    v.grid(p + QStringLiteral("30"), QList<QStringList>{naslovi} + redovi);
    QStringList zbroj{QStringLiteral("Ukupna vrijednost"), QString(), QString()};
    // Totals start at iznos(40), which makes the second one 41.041,41. They are not the sums of
    // the rows, so a test can tell a total taken from this grid from one added up out of the
    // suppliers.
    for (int i = 0; i < iznosa; ++i) zbroj << iznos(40 + i);
    v.grid(p + QStringLiteral("31"), {zbroj});
    return v;
}

// The rows hold the running number, country, VAT identifier and four amounts. Between them they
// cover a negative amount, empty amounts, one cent, two thousands separators and an identifier
// that starts with a zero. PDV-S uses the same rows under a heading for two amounts, so its rows
// are two cells wider than its heading.
const QList<QStringList> kDobavljaci = {
    {"1", "AT", "U10223006", "1.000,00", "250,50", "0,00", "12,00"},
    {"2", "DE", "111111125", "-50,00", "", "", ""},
    {"3", "NL", "010000446B01", "0,01", "1.234.567,89", "3,00", "4,00"},
};

ValueTable pdvs() {
    return lista("pdvs_13_", 2, kDobavljaci);
}
ValueTable zp() {
    return lista("zp_13_", 4, kDobavljaci);
}

// The 2023 return of a company, with every part filled.
ValueTable pdv2023() {
    ValueTable v;
    zaglavlje(v, "pdv_15_");
    amounts(v, "pdv_15_", {{21, 95}, {99, 99}, {114, 115}, {117, 121}, {130, 131}, {148, 149}});
    v.amount("pdv_15_96", QStringLiteral("-950,00"));
    // Replaces the 99.099,99 that the range {99, 99} has just written, so this line has to stay
    // after the call of amounts.
    v.amount("pdv_15_99", QStringLiteral("85"));
    // Fields 100, 101 and 102 go with the choices 0, 1 and 2 of pdv_15_112. The base table chooses
    // 1, whose amount is 0,00, so its document has a Predujam of 0.00 and no Povrat although field
    // 100 holds 950,00.
    v.amount("pdv_15_100", QStringLiteral("950,00"));
    v.amount("pdv_15_101", QStringLiteral("0,00"));
    v.amount("pdv_15_102", QStringLiteral("0,00"));
    v.radio("pdv_15_112", 1, QStringLiteral("PREDUJAM"));
    // Index 0 comes out as true in Podatak660. No choice, index -1 in pdv2023Osoba, comes out as
    // false.
    v.radio("pdv_15_132", 0, QStringLiteral("DA"));
    v.edit("pdv_15_103", QStringLiteral("Pero"));
    v.edit("pdv_15_104", QStringLiteral("Perić"));
    v.edit("pdv_15_108", QStringLiteral("14. kolovoza 2023."));
    v.edit("pdv_15_109", QStringLiteral("10:20:30"));
    v.edit("pdv_15_110", QStringLiteral("2023-08-14T10:20:30"));
    v.edit("pdv_15_111", QStringLiteral("Pero Perić"));
    v.edit("pdv_15_133", QStringLiteral("98765432106"));
    v.edit("pdv_15_150", QString());
    // With these boxes cleared the base document has no representative, no employer of the
    // compiler and no note. The variants check just the boxes of the branches they are after.
    for (int n : {134, 135, 136, 137, 138, 140, 145, 147})
        v.check("pdv_15_" + QString::number(n), false);
    v.memo("pdv_15_146", QString());
    for (int n : {139, 141, 142, 143, 144}) v.edit("pdv_15_" + QString::number(n), QString());
    return v;
}

// Filled by the other branches of the 2023 named placeholders: a person as
// taxpayer with a VAT number, a representative and the compiler's employer,
// a refund to an account and a note.
ValueTable pdv2023Osoba() {
    ValueTable v = pdv2023();
    osobaSZastupnikom(v, "pdv_15_");
    v.check("pdv_15_135", true).check("pdv_15_134", true);
    // Box 136 switches the representative on, 140 the employer and 147 the note. Texts in the
    // fields behind an unchecked box do not bring the element back, so a variant has to set the
    // box as well as the fields.
    v.check("pdv_15_136", true).check("pdv_15_138", true).check("pdv_15_137", false);
    v.check("pdv_15_140", true).check("pdv_15_145", true);
    v.edit("pdv_15_141", QStringLiteral("22222222228"))
        .edit("pdv_15_144", QStringLiteral("Knjigovodstvo j.d.o.o."));
    v.radio("pdv_15_112", 0, QStringLiteral("POVRAT"));
    v.edit("pdv_15_150", QStringLiteral("HR1210010051863000160"));
    v.radio("pdv_15_132", -1, QString());
    // The memo text ends its lines with CR LF, as a multi-line control may give it. An XML reader
    // turns a literal CR LF into LF, which is why the test expects "Prvi red\nDrugi red\n".
    v.check("pdv_15_147", true).memo("pdv_15_146", QStringLiteral("Prvi red\r\nDrugi red\r\n"));
    return v;
}

// A 2014 return of a person with a representative named by first name and
// surname, and no refund.
ValueTable pdv2014Osoba() {
    ValueTable v = pdv2014();
    osobaSZastupnikom(v, "pdv_14_");
    // podnozje has already chosen POVRAT, so this shows that a zero amount drops the refund
    // element in spite of the choice.
    v.amount("pdv_14_82", QStringLiteral("0,00"));
    return v;
}

// The remaining branches: a company represented by a company with a VAT
// number and an address, a compiler employed by a person, and an
// assignment of the refund.
ValueTable pdv2023Zastupnik() {
    ValueTable v = pdv2023();
    v.check("pdv_15_136", true).check("pdv_15_137", true).check("pdv_15_138", false);
    v.edit("pdv_15_8", QStringLiteral("Porezni zastupnik d.o.o."))
        .edit("pdv_15_139", QStringLiteral("11111111119"))
        .edit("pdv_15_11", QStringLiteral("Rijeka"))
        .edit("pdv_15_12", QStringLiteral("Korzo"))
        .edit("pdv_15_13", QStringLiteral("1"));
    // With box 145 cleared the employer is a person, named by fields 142 and 143. pdv2023Osoba
    // checks the box and names a company in field 144 instead.
    v.check("pdv_15_140", true).check("pdv_15_145", false);
    v.edit("pdv_15_141", QStringLiteral("22222222226"))
        .edit("pdv_15_142", QStringLiteral("Iva"))
        .edit("pdv_15_143", QStringLiteral("Šimić"));
    v.radio("pdv_15_112", 2, QStringLiteral("USTUP POVRATA"));
    // The amount of choice 2 is filled here because the base table has 0,00 in it.
    v.amount("pdv_15_102", QStringLiteral("950,00"));
    v.radio("pdv_15_132", 1, QStringLiteral("NE"));
    return v;
}

ValueTable pdvsZastupnik() {
    ValueTable v = pdvs();
    // The company name is filled on purpose, although the PDV-S document is expected to carry the
    // identifier alone.
    v.edit("pdvs_13_8", QStringLiteral("Porezni zastupnik d.o.o."))
        .edit("pdvs_13_14", QStringLiteral("11111111119"));
    return v;
}

QString schema(const char* path) {
    return test::schemaDir() + u'/' + QLatin1String(path);
}

// What no filled document may still hold: a numbered or named placeholder, or
// the identifier's.
void expectNoPlaceholder(const QString& xml) {
    // A numbered placeholder is matched as a whole element text, between ">" and "<", with an
    // optional x in front. The prefixes pdvk_5 and pdvk_6 are listed because the 2014 PDV-K keeps
    // its amounts under them; a layout with a new prefix needs it added here, or its leftovers go
    // unnoticed.
    static const QRegularExpression left(
        QStringLiteral(">x?(pdv_1[345]|pdvs_13|zp_13|pdvk_1[34]|pdvk_[56])_\\d+<|sguidubaci"));
    const auto m = left.match(xml);
    EXPECT_FALSE(m.hasMatch()) << m.captured().toStdString();
}

// One sample document: a label for the failure trace, the page that exports it, a builder and the
// schema path below the schema folder. The builder is a function pointer, so each use gets a fresh
// table and a test cannot disturb the next one.
struct Uzorak {
    const char* opis;
    int stranica;
    ValueTable (*polja)();
    const char* shema;  // nullptr: no official schema at hand, well-formed only
};

// The samples cover pages 0 to 4, 8 and 10. Pages 5 to 7 have no export, and a row for one of them
// would make izvozStranice throw.
const Uzorak kUzorci[] = {
    {"PDV 2013-07", 0, pdv2013, "ObrazacPDV/v7-0/ObrazacPDV-v7-0.xsd"},
    {"PDV 2013-07 with a representative", 0, pdv2013Zastupnik,
     "ObrazacPDV/v7-0/ObrazacPDV-v7-0.xsd"},
    {"PDV-S", 1, pdvs, "ObrazacPDVS/v1-0/ObrazacPDVS-v1-0.xsd"},
    {"PDV-S with a representative", 1, pdvsZastupnik, "ObrazacPDVS/v1-0/ObrazacPDVS-v1-0.xsd"},
    {"ZP", 2, zp, "ObrazacZP/v1-0/ObrazacZP-v1-0.xsd"},
    {"PDV-K 2013-07", 3, pdvk2013, "ObrazacPDVK/v6-0/ObrazacPDVK-v6-0.xsd"},
    {"PDV 2014-01", 4, pdv2014, "ObrazacPDV/v8-0/ObrazacPDV-v8-0.xsd"},
    {"PDV 2014-01 of a person with a representative", 4, pdv2014Osoba,
     "ObrazacPDV/v8-0/ObrazacPDV-v8-0.xsd"},
    {"PDV-K 2014-01", 8, pdvk2014, "ObrazacPDVK/v7-0/ObrazacPDVK-v7-0.xsd"},
    {"PDV 2023", 10, pdv2023, "ObrazacPDV/v10-0/ObrazacPDV-v10-0.xsd"},
    {"PDV 2023 of a person with everything", 10, pdv2023Osoba,
     "ObrazacPDV/v10-0/ObrazacPDV-v10-0.xsd"},
    {"PDV 2023 with a representative company", 10, pdv2023Zastupnik,
     "ObrazacPDV/v10-0/ObrazacPDV-v10-0.xsd"},
};

// Element texts of a document by element name, in document order.
QStringList elementTexts(const QByteArray& xml, const QString& name) {
    // Comparison is by local name, so a namespace prefix makes no difference. readElementText
    // raises a reader error when it meets a child element, so the name has to be that of an
    // element holding text alone; a parent such as Zastupnik would fail the error check below.
    QXmlStreamReader r(xml);
    QStringList out;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == name)
            out << r.readElementText();
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

}  // namespace

TEST(PdvXml, EveryTemplateFilledFromSampleValuesMeetsItsSchema) {
    for (const Uzorak& u : kUzorci) {
        SCOPED_TRACE(u.opis);
        const QByteArray xml = izvoz(u.stranica, u.polja()).dokument.bytes();
        // This check adds to the schema check: a placeholder left in a free-text element can be a
        // perfectly valid string there.
        expectNoPlaceholder(QString::fromUtf8(xml));
        const QStringList findings =
            u.shema ? test::schemaFindings(xml, schema(u.shema)) : test::wellFormedFindings(xml);
        EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
    }
}

// The window validates before it writes: each page names the schema its
// document meets, or says why it has none, and a right document passes.
TEST(PdvXml, EachPageValidatesItsDocumentAgainstItsOwnSchema) {
    for (const Uzorak& u : kUzorci) {
        SCOPED_TRACE(u.opis);
        const IzvozStranice& x = izvozStranice(u.stranica);
        // A page without a schema has to give a reason instead, and the comparisons below have
        // nothing to work on.
        if (x.shema.isEmpty()) {
            EXPECT_FALSE(x.bezSheme.isEmpty());
            continue;
        }
        EXPECT_EQ(x.shema, QLatin1String(u.shema));
        const QStringList nalazi = x.nalaziSheme(x.izradi(u.polja()));
        EXPECT_TRUE(nalazi.isEmpty()) << nalazi.join(u'\n').toStdString();
    }
}

TEST(PdvXml, TheReturns2023MatchTheirExpectedFiles) {
    const struct {
        ValueTable (*polja)();
        const char* datoteka;
    } kSlucajevi[] = {
        {pdv2023, "Obrazac_PDV_2023.xml"},
        {pdv2023Osoba, "Obrazac_PDV_2023_osoba.xml"},
        {pdv2023Zastupnik, "Obrazac_PDV_2023_zastupnik.xml"},
    };
    for (const auto& s : kSlucajevi) {
        SCOPED_TRACE(s.datoteka);
        // The identifier is new in each export, so both sides are masked before they are compared.
        const QByteArray xml = test::maskVolatile(vat::Xml_pdv_15(s.polja()).dokument.bytes());
        QFile f(QStringLiteral(VELTRANO_TEST_DIR "/") + QLatin1String(s.datoteka));
        // An expectation and not an assertion: when the file cannot be opened, ocekivano stays
        // empty, the comparison fails and the block below still writes the actual document, from
        // which a first expected file can be made.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray ocekivano = test::maskVolatile(f.readAll());
        EXPECT_EQ(xml, ocekivano);
        if (xml != ocekivano) {
            // What the export wrote, beside the test, to compare by eye.
            QFile stvarno(QLatin1String(s.datoteka) + QStringLiteral(".actual"));
            if (stvarno.open(QIODevice::WriteOnly)) stvarno.write(xml);
        }
    }
}

TEST(PdvXml, TheSuggestedNameEndsInTheMonthOfThePeriod) {
    // The order of the name parts is a setting shared by the whole process. It is put back at the
    // end, and the checks between are expectations, since a failed assertion would leave the
    // function before the last line.
    const int redoslijed = postavkeUsluga().DokIme;
    postavkeUsluga().DokIme = 0;
    // With order 0 the title comes first, then the taxpayer and the year. The dots of "d.o.o." are
    // dropped, and July is a plain 7 without a leading zero.
    EXPECT_EQ(vat::NazivXml(vat::Xml_pdv_15(pdv2023())),
              QStringLiteral("Obrazac PDV_Dobra tvrtka doo_2023_7"));
    EXPECT_EQ(vat::NazivXml(vat::Xml_pdv_15(pdv2023Osoba())),
              QStringLiteral("Obrazac PDV_Ana_Horvat_2023_7"));
    // Order 1 moves the taxpayer and the year in front of the title; the month stays last.
    postavkeUsluga().DokIme = 1;
    EXPECT_EQ(vat::NazivXml(vat::XmlPdv2014(pdv2014())),
              QStringLiteral("Dobra tvrtka doo_2023_Obrazac PDV_7"));
    postavkeUsluga().DokIme = redoslijed;
}

TEST(PdvXml, HostileTextsGiveAValidDocumentThatReadsBackTheSame) {
    // The name brings the characters that XML reserves, and letters outside ASCII. The note adds
    // the end and the start of a CDATA section, a ready-made "&amp;" that has to read back as five
    // characters, a numbered placeholder and the mark of the identifier.
    const QString naziv = QStringLiteral("Č&Ž <d.o.o.> \"ß\"");
    const QString napomena =
        QStringLiteral("Kraj ]]> i <![CDATA[ x ]]> &amp; >pdv_15_4</ sguidubaci");
    ValueTable v = pdv2023();
    v.edit("pdv_15_1", naziv);
    // Field 4 holds "Zagreb". If filling searched through values already put in, the street would
    // turn into the town; the test expects it back as typed.
    v.edit("pdv_15_5", QStringLiteral(">pdv_15_4</"));  // a placeholder as a value
    v.check("pdv_15_147", true).memo("pdv_15_146", napomena);

    const QByteArray xml = vat::Xml_pdv_15(v).dokument.bytes();
    const QStringList findings =
        test::schemaFindings(xml, schema("ObrazacPDV/v10-0/ObrazacPDV-v10-0.xsd"));
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
    EXPECT_EQ(elementTexts(xml, QStringLiteral("Naziv")), QStringList{naziv});
    EXPECT_EQ(elementTexts(xml, QStringLiteral("Napomena")), QStringList{napomena});
    EXPECT_EQ(elementTexts(xml, QStringLiteral("Mjesto")), QStringList{QStringLiteral("Zagreb")});
    EXPECT_EQ(elementTexts(xml, QStringLiteral("Ulica")),
              QStringList{QStringLiteral(">pdv_15_4</")});
    // Checks the bytes themselves, which the reader would hide: Č, Ž and ß in UTF-8, the ampersand
    // and angle brackets as entities, and the quotation marks as they are, which element text
    // allows.
    EXPECT_TRUE(xml.contains("\xC4\x8C&amp;\xC5\xBD &lt;d.o.o.&gt; \"\xC3\x9F\""));
}

TEST(PdvXml, TwoExportsDifferOnlyInTheirIdentifier) {
    for (const Uzorak& u : kUzorci) {
        SCOPED_TRACE(u.opis);
        const QByteArray a = izvoz(u.stranica, u.polja()).dokument.bytes();
        const QByteArray b = izvoz(u.stranica, u.polja()).dokument.bytes();
        // The two documents must differ before masking; otherwise a fixed identifier would pass
        // the comparison that follows.
        EXPECT_NE(a, b);
        EXPECT_EQ(test::maskVolatile(a), test::maskVolatile(b));
    }
}

TEST(PdvXml, ListBlocksFollowTheGridRowsAndSkipTheEmptyRow) {
    const QByteArray puna = vat::XmlZp(zp()).dokument.bytes();
    EXPECT_EQ(elementTexts(puna, QStringLiteral("RedBr")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(elementTexts(puna, QStringLiteral("PDVID")),
              (QStringList{"U10223006", "111111125", "010000446B01"}));
    // four amounts per supplier, then the four totals
    EXPECT_EQ(elementTexts(puna, QStringLiteral("I2")),
              (QStringList{"250.50", "0.00", "1234567.89", "41041.41"}));
    EXPECT_FALSE(puna.contains("<Telefon></Telefon>") || puna.contains("<Fax>"));

    // An empty list is its one empty row: no supplier, totals of zero.
    for (const bool isZp : {false, true}) {
        ValueTable v = isZp ? lista("zp_13_", 4, {{"", "", "", "", "", "", ""}})
                            : lista("pdvs_13_", 2, {{"", "", "", "", ""}});
        // The totals row has its label and no amount cells, so the export has to cope with a row
        // shorter than its columns and write zeros.
        v.grid(isZp ? "zp_13_31" : "pdvs_13_31", {{QStringLiteral("Ukupna vrijednost")}});
        const QByteArray xml = izvoz(isZp ? 2 : 1, v).dokument.bytes();
        EXPECT_TRUE(elementTexts(xml, QStringLiteral("RedBr")).isEmpty());
        // With no supplier in the document the single I1 is that of the totals.
        EXPECT_EQ(elementTexts(xml, QStringLiteral("I1")), QStringList{QStringLiteral("0.00")});
        const QStringList findings =
            test::schemaFindings(xml, schema(isZp ? "ObrazacZP/v1-0/ObrazacZP-v1-0.xsd"
                                                  : "ObrazacPDVS/v1-0/ObrazacPDVS-v1-0.xsd"));
        EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
    }
}

TEST(PdvXml, TaxpayerRepresentativeAndRefundRulesOfTheEarlierReturns) {
    const QByteArray tvrtka = vat::XmlPdv2014(pdv2014()).dokument.bytes();
    EXPECT_EQ(elementTexts(tvrtka, QStringLiteral("Naziv")),
              QStringList{QStringLiteral("Dobra tvrtka d.o.o.")});
    EXPECT_FALSE(tvrtka.contains("<Zastupnik>"));
    EXPECT_EQ(elementTexts(tvrtka, QStringLiteral("Povrat")),
              QStringList{QStringLiteral("950.00")});
    EXPECT_FALSE(tvrtka.contains("<Predujam>") || tvrtka.contains("<UstupPovrata>"));

    const vat::XmlIzvoz osoba = vat::XmlPdv2014(pdv2014Osoba());
    const QByteArray xml = osoba.dokument.bytes();
    // Ana is the taxpayer and Pero signs the return. The representative adds no Ime: the 2014
    // layout joins his names into a single Naziv, "Ivo Ivić".
    EXPECT_EQ(elementTexts(xml, QStringLiteral("Ime")), (QStringList{"Ana", "Pero"}));
    EXPECT_EQ(elementTexts(xml, QStringLiteral("Naziv")), QStringList{QStringLiteral("Ivo Ivić")});
    EXPECT_EQ(elementTexts(xml, QStringLiteral("Mjesto")), (QStringList{"Zagreb", "Split"}));
    EXPECT_FALSE(xml.contains("<Povrat>"));
    EXPECT_EQ(osoba.obveznik, QStringLiteral("Ana_Horvat"));
    EXPECT_EQ(osoba.naslov, QStringLiteral("Obrazac PDV"));
    EXPECT_EQ(osoba.razdoblje, QDate(2023, 7, 1));

    // The representative's name: first name and surname when a first name is
    // given, else the company name, which a surname alone does not override;
    // a surname alone keeps the element with an empty name. A refund of one
    // cent stays.
    const struct {
        // The three inputs go to fields 8, 9 and 10. The first row is the surname alone, which has
        // to leave an empty Naziv and not a missing one.
        const char* naziv;
        const char* ime;
        const char* prezime;
        const char* ocekivano;
    } zastupnici[] = {
        {"", "", "Ivić", ""},
        {"Zastupnik d.o.o.", "", "Ivić", "Zastupnik d.o.o."},
        {"", "Ivo", "Ivić", "Ivo Ivić"},
        {"Zastupnik d.o.o.", "", "", "Zastupnik d.o.o."},
    };
    for (const auto& z : zastupnici) {
        ValueTable v = pdv2013();
        v.edit("pdv_13_8", QString::fromUtf8(z.naziv))
            .edit("pdv_13_9", QString::fromUtf8(z.ime))
            .edit("pdv_13_10", QString::fromUtf8(z.prezime))
            .edit("pdv_13_14", QStringLiteral("11111111119"));
        // The smallest amount above zero marks the border of the rule: 0,00 drops the refund, 0,01
        // keeps it.
        v.amount("pdv_13_82", QStringLiteral("0,01"));
        const QByteArray xml = vat::XmlPdv2013(v).dokument.bytes();
        EXPECT_EQ(elementTexts(xml, QStringLiteral("Naziv")),
                  (QStringList{"Dobra tvrtka d.o.o.", QString::fromUtf8(z.ocekivano)}))
            << z.naziv << "/" << z.ime << "/" << z.prezime;
        EXPECT_EQ(elementTexts(xml, QStringLiteral("Povrat")), QStringList{QStringLiteral("0.01")});
    }

    // PDV-S names its representative by the identifier only.
    const QByteArray lista = vat::XmlPdvs(pdvsZastupnik()).dokument.bytes();
    // The closing tag right after OIB proves that no name or address follows, although
    // pdvsZastupnik fills the company name.
    EXPECT_TRUE(lista.contains("<Zastupnik><OIB>11111111119</OIB></Zastupnik>"));
}

TEST(PdvXml, NamedPlaceholdersOfTheReturn2023) {
    const QByteArray tvrtka = vat::Xml_pdv_15(pdv2023()).dokument.bytes();
    EXPECT_FALSE(tvrtka.contains("<Zastupnik>") || tvrtka.contains("<PoslovniSubjekt>") ||
                 tvrtka.contains("<Napomena>") || tvrtka.contains("<Povrat>"));
    // A chosen Predujam is written even when its amount is zero, unlike the refund of the earlier
    // returns, which disappears at 0,00.
    EXPECT_EQ(elementTexts(tvrtka, QStringLiteral("Predujam")),
              QStringList{QStringLiteral("0.00")});
    EXPECT_EQ(elementTexts(tvrtka, QStringLiteral("Podatak660")),
              QStringList{QStringLiteral("true")});
    EXPECT_EQ(elementTexts(tvrtka, QStringLiteral("OIB")),
              QStringList{QStringLiteral("12345678903")});

    // The representative's box decides, whatever its fields hold.
    ValueTable v = pdv2023();
    v.edit("pdv_15_8", QStringLiteral("Zastupnik d.o.o."))
        .edit("pdv_15_14", QStringLiteral("11111111119"));
    // With no choice at index -1 none of the refund elements has a reason to appear, so Predujam
    // goes as well.
    v.radio("pdv_15_112", -1, QString());
    const QByteArray bezZastupnika = vat::Xml_pdv_15(v).dokument.bytes();
    EXPECT_FALSE(bezZastupnika.contains("<Zastupnik>") || bezZastupnika.contains("<Predujam>"));

    const QByteArray osoba = vat::Xml_pdv_15(pdv2023Osoba()).dokument.bytes();
    EXPECT_EQ(elementTexts(osoba, QStringLiteral("Ime")), (QStringList{"Ana", "Pero", "Ivo"}));
    EXPECT_EQ(elementTexts(osoba, QStringLiteral("PDVID")),
              QStringList{QStringLiteral("98765432106")});
    // The taxpayer's own OIB is missing because this person is identified by the PDVID above. What
    // is left is the employer and then the representative, in document order.
    EXPECT_EQ(elementTexts(osoba, QStringLiteral("OIB")),
              (QStringList{"22222222228", "11111111119"}));
    EXPECT_EQ(elementTexts(osoba, QStringLiteral("Naziv")),
              QStringList{QStringLiteral("Knjigovodstvo j.d.o.o.")});
    EXPECT_EQ(elementTexts(osoba, QStringLiteral("Povrat")), QStringList{QStringLiteral("950.00")});
    EXPECT_EQ(elementTexts(osoba, QStringLiteral("PovratIBAN")),
              QStringList{QStringLiteral("HR1210010051863000160")});
    EXPECT_EQ(elementTexts(osoba, QStringLiteral("Podatak660")),
              QStringList{QStringLiteral("false")});
    EXPECT_EQ(elementTexts(osoba, QStringLiteral("Napomena")),
              QStringList{QStringLiteral("Prvi red\nDrugi red\n")});
}

TEST(PdvXml, TheActivityDateOfThePdvk2014GoesInOnlyWhenAskedFor) {
    // The same table is changed three times: checked with a date, unchecked with a date, and
    // checked without a date. Only the first state writes the element.
    ValueTable v = pdvk2014();
    EXPECT_EQ(elementTexts(vat::Xml_pdvk_14(v).dokument.bytes(), QStringLiteral("Podatak850")),
              QStringList{QStringLiteral("2023-03-15")});
    v.check("pdvk_14_95", false);
    EXPECT_FALSE(vat::Xml_pdvk_14(v).dokument.bytes().contains("Podatak850"));
    v.check("pdvk_14_95", true).edit("pdvk_5_61", QString());
    EXPECT_FALSE(vat::Xml_pdvk_14(v).dokument.bytes().contains("Podatak850"));
}

TEST(PdvXml, PagesWithoutAnEfilingDocument) {
    // The test fills a registry of its own and asks the descriptors directly, since izvozStranice
    // answers a page without an export with an exception.
    RegistarObrazaca r;
    registrirajSveObrasce(r);
    // The window says "Ne postoji." for them.
    for (int page : {5, 6, 7}) EXPECT_FALSE(r.obrazac(vat::kFormaPdv)->stranica(page)->xml) << page;
}

// The 2023 return writes the v10-0 layout for every period; a period from
// 2025 on, which the tax administration takes as v11-0, is told before the
// file is written, and the document itself stays the same.
TEST(PdvXml, TheReturn2023WarnsBeforeWritingAPeriodFrom2025) {
    // The dates stand on both sides of the border: 31.12.2024 gives no warning and 01.01.2025
    // does. An empty date gives none either, and its document is still written.
    const struct {
        const char* od;
        bool upozorava;
    } slucajevi[] = {
        {"01.12.2024", false}, {"31.12.2024", false}, {"01.01.2025", true},
        {"01.03.2026", true},  {"", false},
    };
    for (const auto& s : slucajevi) {
        ValueTable v = pdv2023();
        v.date("pdv_15_18", QString::fromLatin1(s.od));
        const QString upozorenje = vat::UpozorenjeXml_pdv_15(v);
        EXPECT_EQ(!upozorenje.isEmpty(), s.upozorava) << s.od;
        if (s.upozorava) {
            EXPECT_TRUE(upozorenje.contains(QStringLiteral("ObrazacPDV v10-0")));
            EXPECT_TRUE(upozorenje.contains(QStringLiteral("ObrazacPDV v11-0")));
        }
        EXPECT_TRUE(vat::Xml_pdv_15(v).dokument.bytes().contains("ObrazacPDV/v10-0")) << s.od;
    }
    // The window asks it of the page's export.
    ValueTable v = pdv2023();
    v.date("pdv_15_18", QStringLiteral("01.02.2025"));
    // An assertion here ends the test before the next line would call something that is not set.
    ASSERT_TRUE(izvozStranice(10).upozorenje);
    EXPECT_FALSE(izvozStranice(10).upozorenje(v).isEmpty());
    EXPECT_FALSE(izvozStranice(4).upozorenje);
}
