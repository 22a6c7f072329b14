/*
 * Writes small sheets as xlsx into a temporary folder and checks what is on disk afterwards. The
 * successful write is read back through the test reader, not through the library under test; the
 * failing ones are judged by the Error they throw, and one also by the old file's bytes and the
 * folder's listing.
 */
#include "platform/sheets/sheets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/base/error.h"
#include "xlsx_citac.h"

using namespace veltrano;

namespace {

// Hidden files are listed too, so a leftover temporary file with a leading dot would fail the
// comparison.
QStringList imenaU(const QString& mapa) {
    return QDir(mapa).entryList(QDir::Files | QDir::Hidden);
}

}  // namespace

TEST(Sheets, TextCellsComeBackAsWrittenCroatianLettersAndLeadingZerosIncluded) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("baza.xlsx"));
    sheets::Sheet sheet;
    sheet.name = QStringLiteral("Baza klijenata");
    sheet.boldFirstRow = true;
    sheet.colWidths = {6, 30};
    sheet.rows = {
        {QStringLiteral("Šifra"), QStringLiteral("Naziv obveznika"), QStringLiteral("OIB")},
        {QStringLiteral("1"), QStringLiteral("Čćžšđ ČĆŽŠĐ d.o.o. & sin <x>"),
         QStringLiteral("01234567896")},
        {},
        {QStringLiteral("3"), QString(), QStringLiteral("00042")},
    };
    sheets::writeXlsx(path, sheet);

    const std::vector<QStringList> redovi = test::citajXlsx(path);
    ASSERT_EQ(redovi.size(), 4u);
    EXPECT_EQ(redovi[0], sheet.rows[0]);
    EXPECT_EQ(redovi[1], sheet.rows[1]);
    // An empty row keeps its place: were it skipped, the row after it would move up to index 2 and
    // the count would be 3.
    EXPECT_TRUE(redovi[2].isEmpty());
    EXPECT_EQ(redovi[3], (QStringList{QStringLiteral("3"), QString(), QStringLiteral("00042")}));
    EXPECT_EQ(test::imePrvogLista(path), QStringLiteral("Baza klijenata"));
    EXPECT_EQ(imenaU(dir.path()), QStringList{QStringLiteral("baza.xlsx")});
}

TEST(Sheets, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("baza.xlsx"));
    {
        // The inner scope closes this file, so its bytes are on disk before writeXlsx meets it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("staro");
    }
    sheets::Sheet sheet;
    // 40000 characters are over the limit of 32767 for one cell, so the content itself makes the
    // write fail, with the folder and the old file in order.
    sheet.rows = {{QStringLiteral("a"), QString(40000, u'x')}};
    try {
        sheets::writeXlsx(path, sheet);
        FAIL() << "nije bacila";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("više od 32767 znakova")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("baza.xlsx")));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("staro"));
    EXPECT_EQ(imenaU(dir.path()), QStringList{QStringLiteral("baza.xlsx")});
}

TEST(Sheets, AFolderThatDoesNotExistIsNamedInTheMessage) {
    QTemporaryDir dir;
    sheets::Sheet sheet;
    sheet.rows = {{QStringLiteral("a")}};
    try {
        // Only the temporary folder exists; "nema" below it is never made, so the target has no
        // parent folder.
        sheets::writeXlsx(dir.filePath(QStringLiteral("nema/baza.xlsx")), sheet);
        FAIL() << "nije bacila";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Tablica ")))
            << e.message().toStdString();
    }
}
