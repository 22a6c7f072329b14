#include "platform/grid/grid_datoteka.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/base/error.h"
#include "platform/grid/grid.h"

using namespace veltrano;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Counts, widths and every cell, to see that a grid did not change.
QStringList snapshot(const Grid& g) {
    QStringList s{QString::number(g.colCount()), QString::number(g.rowCount())};
    for (int c = 0; c < g.colCount(); ++c) s << QString::number(g.colWidth(c));
    for (int r = 0; r < g.rowCount(); ++r) s << g.rowCells(r);
    return s;
}

QString thrown(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

// The archive list as the Windows program writes it.
void fillArchive(Grid& g) {
    g.setColCount(7);
    g.setRowCount(3);
    const int widths[] = {60, 70, 300, 90, 600, 30, 30};
    for (int c = 0; c < 7; ++c) g.setColWidth(c, widths[c]);
    const QStringList rows[] = {
        {"Red. br.", "Obrazac", "Klijent", "Datum", "File", "Forma", "Tab"},
        {"1", "PDV", "Šuma i Žito d.o.o., Čakovec", "15.12.2024", "C:\\Dokumenti\\Šuma_2024.pdv",
         "20", "4"},
        {"2", "GFI-POD", "Obrt Đurđa\r\nvl. Ćiro žičć", "02.01.2025", "C:\\Dokumenti\\Đurđa.gfi",
         "4", "0"},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) g.setCell(c, r, rows[r][c]);
}

class GridDatotekaTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("tablica.csv")) const {
        return dir.filePath(name);
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(GridDatotekaTest, WritesAndReadsTheFileOfTheWindowsProgramByteForByte) {
    const QString fixture = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/arhiva_windows.csv");
    Grid g;
    fillArchive(g);
    GridDatoteka::save(g, path());
    EXPECT_EQ(readAll(path()), readAll(fixture));

    Grid loaded(2, 2);
    GridDatoteka::load(loaded, fixture);
    EXPECT_EQ(snapshot(loaded), snapshot(g));
}

TEST_F(GridDatotekaTest, RoundTripKeepsLettersEmptyCellsLineBreaksAndTabs) {
    Grid g(4, 6);
    const QStringList texts = {
        "ČĆŠĐŽ čćšđž", "", "a, b, c",     "red 1\r\nred 2",  "tab\tu tekstu",
        "samo\nLF",    "", "  razmaci  ", "€ 12,50 „navod”", "cw 1,2",
    };
    for (int i = 0; i < texts.size(); ++i) g.setCell(i % 4, i / 4 + 1, texts[i]);
    g.setColWidth(2, 0);
    GridDatoteka::save(g, path());
    Grid back(1, 1);
    GridDatoteka::load(back, path());
    EXPECT_EQ(snapshot(back), snapshot(g));
}

TEST_F(GridDatotekaTest, BytesInMemoryLoadAsTheFileDoes) {
    const QString fixture = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/arhiva_windows.csv");
    Grid fromFile(2, 2);
    GridDatoteka::load(fromFile, fixture);
    Grid fromBytes(2, 2);
    GridDatoteka::loadBytes(fromBytes, readAll(fixture), QStringLiteral("Arhiva.csv"));
    EXPECT_EQ(snapshot(fromBytes), snapshot(fromFile));

    const QStringList before = snapshot(fromBytes);
    EXPECT_EQ(thrown([&] {
                  GridDatoteka::loadBytes(fromBytes, "3,2\r\n1,1,a\r\n2,1\r\n",
                                          QStringLiteral("Banke.txt"));
              }),
              QStringLiteral("Datoteka \"Banke.txt\" je oštećena (redak 3): redak ćelije je "
                             "nepotpun."));
    EXPECT_EQ(snapshot(fromBytes), before);
}

TEST_F(GridDatotekaTest, EscapingFollowsTheCarriageReturnAndTheBackspace) {
    Grid g(3, 1);
    g.setCell(0, 0, QStringLiteral("red 1\r\nred 2"));
    g.setCell(1, 0, QStringLiteral("jedan\rdva"));
    g.setCell(2, 0, QStringLiteral("a\tb"));
    GridDatoteka::save(g, path());
    const QByteArray bytes = readAll(path());
    EXPECT_TRUE(bytes.contains("0,0,red 1\t\bred 2\r\n"));
    EXPECT_TRUE(bytes.contains("1,0,jedan\tdva\r\n"));
    EXPECT_TRUE(bytes.contains("2,0,a\tb\r\n"));

    Grid back(1, 1);
    GridDatoteka::load(back, path());
    EXPECT_EQ(back.cell(0, 0), QStringLiteral("red 1\r\nred 2"));
    // Only a text with a backspace is turned back, so a lone carriage return
    // comes back as the Tab it was written as.
    EXPECT_EQ(back.cell(1, 0), QStringLiteral("jedan\tdva"));
    EXPECT_EQ(back.cell(2, 0), QStringLiteral("a\tb"));

    Grid single(1, 1);
    single.setMultiLineCells(false);
    GridDatoteka::load(single, path());
    EXPECT_EQ(single.cell(0, 0), QStringLiteral("red 1"));
}

TEST_F(GridDatotekaTest, LoadingTakesTheCountsAndKeepsCellsTheFileDoesNotName) {
    writeAll(path(), "5,10\r\ncw 0,11\r\ncw 9,99\r\n1,1,a\r\n5,1,skriven\r\n6,2,skriven\r\n");
    Grid g(7, 3);
    g.setCell(2, 2, QStringLiteral("ostaje"));
    GridDatoteka::load(g, path());
    EXPECT_EQ(g.colCount(), 5);
    EXPECT_EQ(g.rowCount(), 10);
    EXPECT_EQ(g.colWidth(0), 11);
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("a"));
    EXPECT_EQ(g.cell(2, 2), QStringLiteral("ostaje"));

    Grid big(3, 50);
    for (int r = 0; r < 50; ++r) big.setCell(1, r, QStringLiteral("x"));
    writeAll(path(), "3,3\r\n0,0,A\r\n");
    GridDatoteka::load(big, path());
    EXPECT_EQ(big.rowCount(), 3);
    EXPECT_EQ(big.cell(1, 2), QStringLiteral("x"));

    // An empty first line keeps the grid's counts.
    writeAll(path(), "\r\n1,1,b\r\n");
    GridDatoteka::load(big, path());
    EXPECT_EQ(big.rowCount(), 3);
    EXPECT_EQ(big.cell(1, 1), QStringLiteral("b"));
}

TEST_F(GridDatotekaTest, SavesEveryRowAndColumnWhateverTheViewHides) {
    Grid g(3, 4);
    for (int r = 1; r < 4; ++r) {
        g.setCell(1, r, QString::number(r));
        g.setCell(2, r, QStringLiteral("skriveno %1").arg(r));
    }
    g.filter().push_back({1, QStringLiteral("2")});
    g.setFilterActive(true);
    g.hideColumn(2);
    GridDatoteka::save(g, path());
    Grid back(1, 1);
    GridDatoteka::load(back, path());
    EXPECT_EQ(back.rowCount(), 4);
    EXPECT_EQ(back.colCount(), 3);
    EXPECT_EQ(back.cell(2, 3), QStringLiteral("skriveno 3"));
}

TEST_F(GridDatotekaTest, HundredThousandRowsRoundTrip) {
    Grid g(10, 100001);
    g.beginUpdate();
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < 10; ++c)
            if ((r + c) % 7) g.setCell(c, r, QStringLiteral("%1-%2 Žir").arg(c).arg(r));
    g.endUpdate();
    GridDatoteka::save(g, path());
    Grid back(1, 1);
    GridDatoteka::load(back, path());
    ASSERT_EQ(back.rowCount(), 100001);
    EXPECT_EQ(snapshot(back), snapshot(g));
}

TEST_F(GridDatotekaTest, MissingAndEmptyFilesRaiseTheGridErrors) {
    Grid g(2, 2);
    EXPECT_EQ(thrown([&] { GridDatoteka::load(g, path(QStringLiteral("nema.csv"))); }),
              QStringLiteral("Cannot open file ") + path(QStringLiteral("nema.csv")));
    for (const QByteArray& bytes : {QByteArray(), QByteArray("0,0\r\n"), QByteArray("3,\r\n"),
                                    QByteArray(",5\r\n1,1,x\r\n")}) {
        writeAll(path(), bytes);
        EXPECT_EQ(thrown([&] { GridDatoteka::load(g, path()); }),
                  QStringLiteral("File contains no data or corrupt file ") + path())
            << bytes.toStdString();
    }
    const QString noFolder = dir.filePath(QStringLiteral("nema/mape.csv"));
    EXPECT_EQ(thrown([&] { GridDatoteka::save(g, noFolder); }),
              QStringLiteral("Cannot Create ") + noFolder);
}

TEST_F(GridDatotekaTest, DamagedFilesNameTheLineAndLeaveTheGridAsItWas) {
    const struct {
        QByteArray bytes;
        int line;
        const char* says;
    } cases[] = {
        {"sedam,2\r\n", 1, "prvi redak"},
        {"7\r\n0,0,a\r\n", 1, "prvi redak"},
        {"7,2,1\r\n", 1, "prvi redak"},
        {"-7,2\r\n", 1, "prvi redak"},
        {"99999,99999\r\n", 1, "prevelik"},
        {"3,2\r\ncw 0,60\r\n1,1,a\r\n2,5,izvan\r\n", 4, "izvan tablice"},
        {"3,2\r\n1,1,a\r\n2,1\r\n", 3, "nepotpun"},
        {"3,2\r\n1,1,a\r\n2", 3, "nepotpun"},
        {"3,2\r\ncw 1\r\n", 2, "nepotpun"},
        {"3,2\r\ncw 1,široko\r\n", 2, "nije ispravan broj"},
        {"3,2\r\nx,1,a\r\n", 2, "nije ispravan broj"},
        {"3,2\r\n1,-1,a\r\n", 2, "nije ispravan broj"},
        {"3,2\r\n,1,a\r\n", 2, "nije ispravan broj"},
    };
    for (const auto& c : cases) {
        writeAll(path(), c.bytes);
        Grid g(4, 4);
        g.setCell(1, 1, QStringLiteral("prije"));
        g.setColWidth(1, 77);
        const QStringList before = snapshot(g);
        const QString message = thrown([&] { GridDatoteka::load(g, path()); });
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("Datoteka \"%1\" je oštećena (redak %2)").arg(path()).arg(c.line)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_EQ(snapshot(g), before) << c.bytes.toStdString();
    }
}

TEST_F(GridDatotekaTest, ATextOutsideTheCodePageKeepsTheOldFile) {
    writeAll(path(), "1,1\r\ncw 0,64\r\n0,0,staro\r\n");
    Grid g(2, 2);
    g.setCell(1, 1, QStringLiteral("kineski 中"));
    const QString message = thrown([&] { GridDatoteka::save(g, path()); });
    EXPECT_TRUE(message.contains(QStringLiteral("stupac 1, redak 1"))) << message.toStdString();
    EXPECT_TRUE(message.contains(path()));
    EXPECT_EQ(readAll(path()), QByteArray("1,1\r\ncw 0,64\r\n0,0,staro\r\n"));
}
