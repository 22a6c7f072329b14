#include "platform/rtf/rtf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/base/error.h"
#include "platform/report/layout.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::rtf;

namespace {

Document readText(const char* rtf) {
    return read(QByteArray(rtf));
}

Format bold(int halfPoints = 24) {
    Format f;
    f.bold = true;
    f.halfPoints = halfPoints;
    return f;
}

}  // namespace

TEST(Rtf, EachShippedTemplateSurvivesTheRoundTrip) {
    const QDir dir(QStringLiteral(VELTRANO_TABLES_DIR));
    const QStringList templates = dir.entryList({QStringLiteral("Odluka_*.rtf")}, QDir::Files);
    ASSERT_EQ(templates.size(), 6);
    for (const QString& name : templates) {
        SCOPED_TRACE(name.toStdString());
        const Document model = readFile(dir.filePath(name));
        EXPECT_EQ(model.fontName, QStringLiteral("Arial"));
        EXPECT_TRUE(model.plainText().contains(QStringLiteral("<NAZIV>")));
        EXPECT_TRUE(model.plainText().contains(QStringLiteral("odluka stupa na snagu")));
        EXPECT_FALSE(model.plainText().contains(u'\\'));
        const QByteArray once = write(model);
        const Document again = read(once);
        EXPECT_EQ(again, model);
        EXPECT_EQ(write(again), once);
    }
}

TEST(Rtf, CroatianLettersAreWrittenAsCodePageEscapesAndReadBack) {
    Document d;
    d.paragraphs.push_back(Paragraph{Align::Left, {rtf::Run{QStringLiteral("čćđšž ČĆĐŠŽ €"), {}}}});
    const QByteArray bytes = write(d);
    for (const char c : bytes) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_TRUE(bytes.contains("\\'e8\\'e6\\'f0\\'9a\\'9e \\'c8\\'c6\\'d0\\'8a\\'8e \\'80"));
    EXPECT_EQ(read(bytes), d);
    // A letter outside the code page goes as \uN with a fallback.
    d.paragraphs[0].runs[0].text = QStringLiteral("Ωmega");
    EXPECT_TRUE(write(d).contains("\\u937?mega"));
    EXPECT_EQ(read(write(d)), d);
}

TEST(Rtf, ReadsTheFormattingOfTheSubset) {
    const Document d = readText(
        "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Times New Roman;}"
        "{\\f1 Courier;}}\r\n"
        "\\pard\\qc\\fs28\\b Naslov\\b0\\par\r\n"
        "\\pard\\qj\\fs24 Ovo je \\i kurziv\\i0 , \\ul podcrtano\\ulnone  i \\ul0 ne.\\par\n"
        "\\pard\\qr Desno\\tab x\\line y\\par\n"
        "\\pard\\ql\\plain Obi\\'e8no \\u269?\\u-10 ?\\par\n"
        "zadnji}");
    EXPECT_EQ(d.fontName, QStringLiteral("Times New Roman"));
    ASSERT_EQ(d.paragraphs.size(), 5u);
    EXPECT_EQ(d.paragraphs[0].align, Align::Center);
    EXPECT_EQ(d.paragraphs[0].runs,
              (std::vector<rtf::Run>{rtf::Run{QStringLiteral("Naslov"), bold(28)}}));
    EXPECT_EQ(d.paragraphs[1].align, Align::Justify);
    ASSERT_EQ(d.paragraphs[1].runs.size(), 5u);
    EXPECT_TRUE(d.paragraphs[1].runs[1].format.italic);
    EXPECT_EQ(d.paragraphs[1].runs[1].text, QStringLiteral("kurziv"));
    EXPECT_TRUE(d.paragraphs[1].runs[3].format.underline);
    EXPECT_EQ(d.paragraphs[1].text(), QStringLiteral("Ovo je kurziv, podcrtano i ne."));
    EXPECT_EQ(d.paragraphs[2].align, Align::Right);
    EXPECT_EQ(d.paragraphs[2].text(), QStringLiteral("Desno\tx") + QChar(kLineBreak) + u'y');
    EXPECT_EQ(d.paragraphs[3].align, Align::Left);
    EXPECT_EQ(d.paragraphs[3].text(), QStringLiteral("Obično č") + QChar(0xfff6));
    EXPECT_EQ(d.paragraphs[3].runs[0].format, Format{});
    // Text after the last \par is a paragraph of its own.
    EXPECT_EQ(d.paragraphs[4].text(), QStringLiteral("zadnji"));
}

TEST(Rtf, UnknownControlWordsAndDestinationsAreSkipped) {
    const Document d = readText(
        "{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator Neki program;}"
        "{\\info{\\title Naslov}{\\author Netko}}{\\stylesheet{\\s0 Normal;}}"
        "\\pard\\nepoznata7 Vidljivo{\\*\\nepoznato skriveno}\\zzz  tekst{\\pict 0a0b}\\par}");
    ASSERT_EQ(d.paragraphs.size(), 1u);
    EXPECT_EQ(d.plainText(), QStringLiteral("Vidljivo tekst"));
}

TEST(Rtf, BytesThatAreNoRtfAreRefusedWithAMessage) {
    try {
        read(QByteArray("Obični tekst"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Dokument nije u RTF formatu."));
    }
}

TEST(Rtf, ReplacingKeepsTheFormattingOfTheReplacedText) {
    Document d = readText(
        "{\\rtf1\\pard Iznos \\b <IZNOS>\\b0  EUR, opet <IZNOS>.\\par\\pard <A>\\i <B>\\i0\\par}");
    int next = replaceFirst(d, QStringLiteral("<IZNOS>"), QStringLiteral("1.234,56"), 0);
    EXPECT_EQ(next, 14);
    EXPECT_EQ(d.paragraphs[0].runs[1], (rtf::Run{QStringLiteral("1.234,56"), bold()}));
    EXPECT_EQ(d.paragraphs[0].text(), QStringLiteral("Iznos 1.234,56 EUR, opet <IZNOS>."));
    // From the caret on: the second occurrence, in plain text.
    next = replaceFirst(d, QStringLiteral("<IZNOS>"), QStringLiteral("7"), next);
    EXPECT_EQ(d.paragraphs[0].runs.back(), (rtf::Run{QStringLiteral(" EUR, opet 7."), Format{}}));
    EXPECT_EQ(replaceFirst(d, QStringLiteral("<IZNOS>"), QStringLiteral("8"), 0), -1);
    // A match across runs takes the format of its first character.
    const int at = find(d, QStringLiteral("A><B"), 0);
    ASSERT_EQ(at, d.paragraphs[0].length() + 2);
    replace(d, at - 1, 6, QStringLiteral("x"));
    EXPECT_EQ(d.paragraphs[1].runs,
              (std::vector<rtf::Run>{rtf::Run{QStringLiteral("x"), Format{}}}));
    // Letter case counts, and the search does not cross paragraphs.
    EXPECT_EQ(find(d, QStringLiteral("iznos"), 0), -1);
    EXPECT_EQ(find(d, QStringLiteral(".\nx"), 0), -1);
    removeParagraph(d, 0);
    EXPECT_EQ(d.plainText(), QStringLiteral("x"));
}

TEST(Rtf, ASavedDocumentReopensEqualAndAMissingFolderWritesNothing) {
    QTemporaryDir dir;
    Document d =
        readText("{\\rtf1\\pard\\qc\\b\\fs30 Odluka\\par\\pard\\par\\pard\\qj Tekst\\tab x\\par}");
    const QString path = dir.filePath(QStringLiteral("odluka.rtf"));
    writeFile(path, d);
    EXPECT_EQ(readFile(path), d);
    const QString missing = dir.filePath(QStringLiteral("nema/odluka.rtf"));
    try {
        writeFile(missing, d);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Mapa "))) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(Rtf, TheReportTakesTheRunsInTheDocumentsFont) {
    const Document d = readText(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\b\\fs22 Naslov\\b0\\par\\pard\\par"
        "\\pard\\qj\\i Tekst\\par}");
    const report::RichText r = toReport(d);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].align, report::Align::Center);
    EXPECT_EQ(r[0].runs[0].font.family, QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(r[0].runs[0].font.size, 11);
    EXPECT_TRUE(r[0].runs[0].font.bold);
    // The empty paragraph is as tall as the text before it.
    EXPECT_TRUE(r[1].runs.empty());
    EXPECT_DOUBLE_EQ(r[1].mark.size, 11);
    EXPECT_TRUE(r[2].justify);
    EXPECT_TRUE(r[2].runs[0].font.italic);
}

TEST(Rtf, ASliceKeepsTheFormatsOfItsRange) {
    const Document d =
        read("{\\rtf1\\pard\\qc\\b Naslov\\b0\\par\\pard Prvi \\i red\\i0\\par Drugi red\\par}");
    // "Naslov\nPrvi red\nDrugi red\n": from "Prvi" up to "Drugi" (excluded).
    const int od = static_cast<int>(d.plainText().indexOf(QStringLiteral("Prvi")));
    const int do_ = static_cast<int>(d.plainText().indexOf(QStringLiteral("Drugi")));
    const Document s = slice(d, od, do_);
    ASSERT_EQ(s.paragraphs.size(), 1u);
    EXPECT_EQ(s.plainText(), "Prvi red");
    EXPECT_TRUE(s.paragraphs[0].runs.back().format.italic);
    // Cut inside runs, over a paragraph end, alignment kept.
    const Document t = slice(d, 2, od + 3);
    EXPECT_EQ(t.plainText(), "slov\nPrv");
    EXPECT_EQ(t.paragraphs[0].align, Align::Center);
    EXPECT_TRUE(t.paragraphs[0].runs[0].format.bold);
    // Past the end: to the end of the text.
    EXPECT_EQ(slice(d, do_, 1'000'000).plainText().left(9), "Drugi red");
    EXPECT_TRUE(slice(d, 5, 5).paragraphs.empty());
}
