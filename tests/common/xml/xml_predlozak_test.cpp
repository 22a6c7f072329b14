#include "common/xml/xml_predlozak.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/paths.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "xml_support.h"

using namespace veltrano;
using namespace veltrano::xml;
using veltrano::test::ValueTable;

namespace {

QString filled(const QString& tpl, const ValueTable& values, const QString& prefix, int count) {
    XmlPredlozak doc(tpl);
    doc.fillFields(values, prefix, 1, count);
    return doc.text();
}

}  // namespace

TEST(XmlPredlozak, ReplaceTextReplacesEveryOccurrenceCaseSensitively) {
    XmlPredlozak doc(QStringLiteral("<a>XUNVX</a><b>XUNVX</b><c>xunvx</c>"));
    EXPECT_EQ(doc.ReplaceText(QStringLiteral("XUNVX"), Replacement().value(QStringLiteral("1"))),
              2);
    EXPECT_EQ(doc.text(), QStringLiteral("<a>1</a><b>1</b><c>xunvx</c>\r\n"));
    EXPECT_EQ(doc.ReplaceText(QStringLiteral("<c>xunvx</c>"), Replacement()), 1);
    EXPECT_EQ(doc.text(), QStringLiteral("<a>1</a><b>1</b>\r\n"));
    EXPECT_EQ(doc.ReplaceText(QStringLiteral("nothing"), Replacement()), 0);
    EXPECT_EQ(doc.ReplaceText(QString(), Replacement()), 0);
}

TEST(XmlPredlozak, NumberedPlaceholdersDoNotMatchLongerNumbers) {
    ValueTable v;
    v.edit("p_1", "one").edit("p_10", "ten");
    EXPECT_EQ(filled("<A>p_1</A><B>p_10</B>", v, "p_", 10),
              QStringLiteral("<A>one</A><B>ten</B>\r\n"));
}

TEST(XmlPredlozak, ValuesGoInEscapedAndAreNeverReplacedAgain) {
    ValueTable v;
    // Field 1 holds field 2's placeholder, a named token and markup.
    v.edit("p_1", "R&D >p_2</ XUNVX <b>").edit("p_2", "two");
    XmlPredlozak doc(QStringLiteral("<A>p_1</A><B>p_2</B><C>XUNVX</C>"));
    doc.fillFields(v, QStringLiteral("p_"), 1, 2);
    doc.ReplaceText(QStringLiteral("XUNVX"), Replacement().value(QStringLiteral("T")));
    EXPECT_EQ(doc.text(),
              QStringLiteral("<A>R&amp;D &gt;p_2&lt;/ XUNVX &lt;b&gt;</A><B>two</B><C>T</C>\r\n"));
}

TEST(XmlPredlozak, TheTemplatesOwnEntitiesStayAndABareAmpersandIsEscaped) {
    XmlPredlozak doc(
        QStringLiteral("<a>Ministarstvo &amp; Porezna</a><b>&#269;&#x10D;&lt;</b><c>A & B</c>"));
    EXPECT_EQ(doc.text(),
              QStringLiteral(
                  "<a>Ministarstvo &amp; Porezna</a><b>&#269;&#x10D;&lt;</b><c>A &amp; B</c>\r\n"));
}

TEST(XmlPredlozak, QuotesAreEscapedOnlyInsideATag) {
    XmlPredlozak doc(QStringLiteral("<a x=\"TOK\" y='TOK'>TOK</a>"));
    doc.ReplaceText(QStringLiteral("TOK"), Replacement().value(QStringLiteral("\"q\" & 'r'")));
    EXPECT_EQ(doc.text(),
              QStringLiteral("<a x=\"&quot;q&quot; &amp; &apos;r&apos;\" "
                             "y='&quot;q&quot; &amp; &apos;r&apos;'>\"q\" &amp; 'r'</a>\r\n"));
}

TEST(XmlPredlozak, CharactersThatXmlCannotCarryAreLeftOut) {
    XmlPredlozak doc(QStringLiteral("<a>V</a>"));
    QString value = QStringLiteral(
        "a\x01"
        "b\tc");
    value += QChar(0xD800);  // a lone surrogate
    value += QStringLiteral("d\r\ne");
    value += QString::fromUcs4(U"\U0001F600");
    doc.ReplaceText(QStringLiteral("V"), Replacement().value(value));
    EXPECT_EQ(doc.text(), QStringLiteral("<a>ab\tcd\r\ne") + QString::fromUcs4(U"\U0001F600") +
                              QStringLiteral("</a>\r\n"));
}

TEST(XmlPredlozak, SurrogatePairsStayAndEveryOtherCharacterXmlCannotCarryGoes) {
    const QString smile = QString::fromUcs4(U"\U0001F600");  // D83D DE00
    const QChar high(0xD83D), low(0xDE00);
    const struct {
        const char* opis;
        QString vrijednost;
        QString tekst;  // what goes into the element
    } kSlucajevi[] = {
        {"a pair between letters", u'x' + smile + u'y', u'x' + smile + u'y'},
        {"a pair after an escaped character", u'&' + smile + u'<', "&amp;" + smile + "&lt;"},
        {"a pair first and last", smile + u'-' + smile, smile + u'-' + smile},
        {"a lone low surrogate", QString(u'a') + low + u'b', "ab"},
        {"a high surrogate at the end", QString(u'a') + high, "a"},
        {"a pair the wrong way round", QString(u'a') + low + high + u'b', "ab"},
        {"non-characters and private use",
         QString(u'a') + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xFFFD) + QChar(0xE000),
         QString(u'a') + QChar(0xFFFD) + QChar(0xE000)},
        {"control characters", QStringLiteral("\x1f\x7f\x08z"), QStringLiteral("\x7fz")},
    };
    for (const auto& s : kSlucajevi) {
        SCOPED_TRACE(s.opis);
        XmlPredlozak doc(QStringLiteral("<a>V</a>"));
        doc.ReplaceText(QStringLiteral("V"), Replacement().value(s.vrijednost));
        EXPECT_EQ(doc.text(), "<a>" + s.tekst + "</a>\r\n");
    }
}

TEST(XmlPredlozak, MarkupOfAReplacementStaysSearchable) {
    // An element emptied by its value can still be dropped as a whole.
    ValueTable v;
    v.edit("p_1", "").edit("p_2", "+38511234567");
    XmlPredlozak doc(QStringLiteral("<x><Fax>p_1</Fax><Telefon>p_2</Telefon></x>"));
    doc.fillFields(v, QStringLiteral("p_"), 1, 2);
    doc.removeEmptyElements({QStringLiteral("Fax"), QStringLiteral("Telefon")});
    EXPECT_EQ(doc.text(), QStringLiteral("<x><Telefon>+38511234567</Telefon></x>\r\n"));
}

// A telephone or fax that is only its dialling prefix goes as an empty one;
// a number, or a text that is no prefix, stays for the check and the schema.
TEST(XmlPredlozak, ATelephoneThatIsOnlyItsDiallingPrefixGoesAsAnEmptyOne) {
    const struct {
        const char* vrijednost;
        bool ostaje;
    } slucajevi[] = {{"+3851", false},       {"+385", false},   {"+", false},
                     {"+385 1", false},      {"+38521", false}, {"+38598", false},
                     {"+38511234567", true}, {"+3850", true},   {"+38", true},
                     {"+38512", true},       {"3851", true},    {"+385 1 234", true}};
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.vrijednost);
        ValueTable v;
        v.edit("p_1", c.vrijednost).edit("p_2", "+3851").edit("p_3", "a@b.hr");
        XmlPredlozak doc(QStringLiteral(
            "<x><Fax>p_1</Fax><Telefon>p_2</Telefon><Email>p_3</Email><Broj>p_2</Broj></x>"));
        doc.fillFields(v, QStringLiteral("p_"), 1, 3);
        doc.removeEmptyElements({QStringLiteral("Fax"), QStringLiteral("Telefon")});
        // Elements the form does not leave out keep what they hold.
        EXPECT_EQ(
            doc.text(),
            QStringLiteral("<x>") +
                (c.ostaje ? QStringLiteral("<Fax>%1</Fax>").arg(QString::fromUtf8(c.vrijednost))
                          : QString()) +
                QStringLiteral("<Email>a@b.hr</Email><Broj>+3851</Broj></x>\r\n"));
    }
}

TEST(XmlPredlozak, FieldValuesFollowTheKindOfControl) {
    ValueTable v;
    v.edit("p_1", "Tekst")
        .amount("p_2", "1.234,5")
        .amount("p_3", "")
        .date("p_4", "01.07.2023")
        .memo("p_5", "red 1\r\nred 2\r\n")
        .check("p_6", true)
        .radio("p_7", 0, "DA")
        .other("p_8", ControlKind::Label, "Vrijeme");
    const QString out = filled(
        "<a>p_1</a><b>p_2</b><c>p_3</c><d>p_4</d><e>p_5</e><f>p_6</f><g>p_7</g><h>p_8</h><i>p_9</"
        "i>",
        v, "p_", 9);
    // Kinds without a value leave their placeholder: never the value of
    // another field.
    EXPECT_EQ(out, QStringLiteral(
                       "<a>Tekst</a><b>1234.50</b><c>0.00</c><d>2023-07-01</d>"
                       "<e>red 1\r\nred 2\r\n</e><f>p_6</f><g>p_7</g><h>p_8</h><i>p_9</i>\r\n"));
}

TEST(XmlPredlozak, ABadAmountOrDateStopsTheExportNamingTheField) {
    for (const auto& [kind, text] :
         {std::pair{ControlKind::Amount, "12a"}, {ControlKind::Date, "31.02.2023"}}) {
        ValueTable v;
        v.other("p_3", kind, text);
        try {
            filled("<a>p_3</a>", v, "p_", 3);
            ADD_FAILURE() << text;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Polje p_3: ")))
                << e.message().toStdString();
        }
    }
}

TEST(XmlPredlozak, AFormRuleThatClaimsANumberStopsTheCommonReplacement) {
    ValueTable v;
    v.edit("p_1", "").edit("p_2", "Ana").edit("p_3", "Horvat").amount("p_4", "0,00");
    XmlPredlozak doc(QStringLiteral("<Naziv>p_1</Naziv><Povrat>p_4</Povrat>"));
    std::vector<int> seen;
    doc.fillFields(v, QStringLiteral("p_"), 1, 4, [&](int n, const std::optional<QString>& value) {
        seen.push_back(n);
        if (n == 1 && value && value->isEmpty()) {
            doc.ReplaceText(QStringLiteral("<Naziv>p_1</Naziv>"),
                            Replacement()
                                .element(QStringLiteral("Ime"), QStringLiteral("Ana"))
                                .element(QStringLiteral("Prezime"), QStringLiteral("Horvat")));
            return true;
        }
        if (n == 4 && value == QStringLiteral("0.00")) {
            doc.ReplaceText(QStringLiteral("<Povrat>p_4</Povrat>"), Replacement());
            return true;
        }
        return false;
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(doc.text(), QStringLiteral("<Ime>Ana</Ime><Prezime>Horvat</Prezime>\r\n"));
}

TEST(XmlPredlozak, LineEndsBecomeCrLf) {
    EXPECT_EQ(XmlPredlozak(QStringLiteral("<a>\n<b/>\r\n</a>")).text(),
              QStringLiteral("<a>\r\n<b/>\r\n</a>\r\n"));
}

namespace {
const QList<BlockField> kStavka = {
    {QStringLiteral("RedBr"), 0},
    {QStringLiteral("Sifra"), 1, CellKind::Text, 3},
    {QStringLiteral("Datum"), 2, CellKind::Date},
    {QStringLiteral("Iznos"), 3, CellKind::Amount},
};

QList<Replacement> blocks(const ValueTable& v) {
    QList<Replacement> out;
    for (const QStringList& row : dataRows(v, QStringLiteral("g"), 1))
        out << rowBlock(QStringLiteral("<S>"), row, kStavka, QStringLiteral("</S>"));
    return out;
}
}  // namespace

TEST(XmlPredlozak, BlocksGoBeforeTheClosingTagInGridOrder) {
    ValueTable v;
    v.grid("g", {{"Red", "AOP", "Datum", "Iznos"},
                 {"1", "0012", "05.01.2024", "1.000,5"},
                 {"", "", "", ""},  // an empty row in the middle writes nothing
                 {"2", "A&B", "", ""}});
    XmlPredlozak doc(QStringLiteral("<L></L>"));
    doc.insertBlocksBefore(QStringLiteral("</L>"), blocks(v));
    EXPECT_EQ(doc.text(),
              QStringLiteral(
                  "<L>"
                  "<S><RedBr>1</RedBr><Sifra>001</Sifra><Datum>2024-01-05</Datum><Iznos>1000.50</"
                  "Iznos></S>"
                  "<S><RedBr>2</RedBr><Sifra>A&amp;B</Sifra><Datum></Datum><Iznos>0.00</Iznos></S>"
                  "</L>\r\n"));
}

TEST(XmlPredlozak, BlocksGoBeforeEveryClosingTagAndAValueInsideATagStaysAnAttributeValue) {
    // The second block's value stands inside the tag the first block opens.
    const QList<Replacement> blocks = {
        Replacement(QStringLiteral("<S n=\"")),
        Replacement().value(QStringLiteral("\"a\" & b")).markup(QStringLiteral("\">")),
        Replacement().value(QStringLiteral("'x' < y")).markup(QStringLiteral("</S>")),
    };
    XmlPredlozak doc(QStringLiteral("<L></L><K>V</K><M></L>"));
    doc.insertBlocksBefore(QStringLiteral("</L>"), blocks);
    const QString block = QStringLiteral("<S n=\"&quot;a&quot; &amp; b\">'x' &lt; y</S>");
    EXPECT_EQ(doc.text(), "<L>" + block + "</L><K>V</K><M>" + block + "</L>\r\n");
    // The values put in are never searched again; the markup is.
    EXPECT_EQ(doc.ReplaceText(QStringLiteral("y"), Replacement().value(QStringLiteral("z"))), 0);
    EXPECT_EQ(doc.ReplaceText(QStringLiteral("<S "), Replacement(QStringLiteral("<T "))), 2);
}

TEST(XmlPredlozak, AListWithOnlyItsEmptyRowWritesNoBlock) {
    ValueTable v;
    v.grid("g", {{"Red", "AOP", "Datum", "Iznos"}, {"", "", "", ""}});
    XmlPredlozak before(QStringLiteral("<L></L>"));
    before.insertBlocksBefore(QStringLiteral("</L>"), blocks(v));
    EXPECT_EQ(before.text(), QStringLiteral("<L></L>\r\n"));

    XmlPredlozak anchor(QStringLiteral("<Stavke><Stavka></Stavka></Stavke><Ukupno/>"));
    anchor.insertBlocksAtAnchor(QStringLiteral("<Stavka></Stavka>"), blocks(v),
                                QStringLiteral("Stavke"));
    EXPECT_EQ(anchor.text(), QStringLiteral("<Stavke /><Ukupno/>\r\n"));
}

TEST(XmlPredlozak, BlocksTakeThePlaceOfTheAnchor) {
    ValueTable v;
    v.grid("g", {{"Red"}, {"1", "111"}, {"2", "222"}});
    XmlPredlozak doc(QStringLiteral("<Stavke><Stavka></Stavka></Stavke>"));
    doc.insertBlocksAtAnchor(QStringLiteral("<Stavka></Stavka>"), blocks(v),
                             QStringLiteral("Stavke"));
    EXPECT_EQ(
        doc.text(),
        QStringLiteral("<Stavke>"
                       "<S><RedBr>1</RedBr><Sifra>111</Sifra><Datum></Datum><Iznos>0.00</Iznos></S>"
                       "<S><RedBr>2</RedBr><Sifra>222</Sifra><Datum></Datum><Iznos>0.00</Iznos></S>"
                       "</Stavke>\r\n"));
}

TEST(XmlPredlozak, TheDocumentGetsANewLowerCaseGuid) {
    Clock::setGuidSource([] { return QStringLiteral("{0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D}"); });
    XmlPredlozak doc(QStringLiteral("<Identifikator>sguidubaci</Identifikator>"));
    doc.insertGuid();
    EXPECT_EQ(
        doc.text(),
        QStringLiteral("<Identifikator>0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d</Identifikator>\r\n"));

    Clock::setGuidSource([] { return QString(); });
    XmlPredlozak bad(QStringLiteral("<Identifikator>sguidubaci</Identifikator>"));
    EXPECT_THROW(bad.insertGuid(), Error);
    Clock::reset();

    XmlPredlozak a(QStringLiteral(">sguidubaci</")), b(QStringLiteral(">sguidubaci</"));
    a.insertGuid();
    b.insertGuid();
    EXPECT_NE(a.text(), b.text());
    EXPECT_EQ(a.text().size(), 1 + 36 + 2 + 2);
}

TEST(Utf8Zamjena, EveryCharacterBecomesUtf8) {
    const struct {
        char32_t c;
        QByteArray utf8;
    } cases[] = {
        {U'Č', "\xC4\x8C"},
        {U'Ć', "\xC4\x86"},
        {U'Š', "\xC5\xA0"},
        {U'Đ', "\xC4\x90"},
        {U'Ž', "\xC5\xBD"},
        {U'č', "\xC4\x8D"},
        {U'ć', "\xC4\x87"},
        {U'š', "\xC5\xA1"},
        {U'đ', "\xC4\x91"},
        {U'ž', "\xC5\xBE"},
        // other letters and signs of the code page and beyond it
        {U'a', "a"},
        {U'ß', "\xC3\x9F"},
        {U'€', "\xE2\x82\xAC"},
        {U'„', "\xE2\x80\x9E"},
        {U'Ł', "\xC5\x81"},
        {U'ő', "\xC5\x91"},
        {U'Ω', "\xCE\xA9"},
        {U'😀', "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        const char32_t one[] = {c.c};
        EXPECT_EQ(Utf8Zamjena(QString::fromUcs4(one, 1)), c.utf8) << quint32(c.c);
    }
}

TEST(XmlPredlozak, ATemplateIsReadInCodePage1250FromTheProgramsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("xml")));
    QFile f(dir.filePath(QStringLiteral("xml/Obrazac T.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "<Tip>Elektronički ČĆŠĐŽčćšđž</Tip>" in code page 1250, LF line end
    f.write("<Tip>Elektroni\xE8ki \xC8\xC6\x8A\xD0\x8E\xE8\xE6\x9A\xF0\x9E</Tip>\n");
    f.close();
    paths::postaviMapuPrograma(dir.path());
    const QByteArray out = XmlPredlozak::ucitaj(QStringLiteral("Obrazac T.xml")).bytes();
    EXPECT_EQ(out, QByteArray("<Tip>Elektroni\xC4\x8Dki \xC4\x8C\xC4\x86\xC5\xA0\xC4\x90\xC5\xBD"
                              "\xC4\x8D\xC4\x87\xC5\xA1\xC4\x91\xC5\xBE</Tip>\r\n"));

    try {
        XmlPredlozak::ucitaj(QStringLiteral("Nema.xml"));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nema.xml"))) << e.message().toStdString();
    }
    paths::postaviMapuPrograma(QString());
}

TEST(SpremiXml, WritesOnlyOnOkAndReportsOnlyAfterTheFileIsThere) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PDV.xml"));
    XmlPredlozak doc(QStringLiteral("<a>č</a>"));
    bool reported = false;
    const auto report = [&](const QString& p) {
        reported = true;
        EXPECT_TRUE(QFile::exists(p));
    };

    EXPECT_FALSE(spremiXml(
        doc, [] { return QString(); }, report));
    EXPECT_FALSE(reported);
    EXPECT_FALSE(QFile::exists(path));

    EXPECT_THROW(spremiXml(
                     doc, [&] { return dir.filePath(QStringLiteral("nema/PDV.xml")); }, report),
                 Error);
    EXPECT_FALSE(reported);

    EXPECT_TRUE(spremiXml(
        doc, [&] { return path; }, report));
    EXPECT_TRUE(reported);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<a>\xC4\x8D</a>\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("PDV.xml")});
}
