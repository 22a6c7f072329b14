/*
 * Checks that a Grid can be written to a comma-separated text file and read back, down to the
 * exact bytes, the messages of refused or damaged files and the appending of rows to a saved list.
 * The format runs through all the tests: a first line "columns,rows", then "cw column,width"
 * lines, then "column,row,text" lines. Each test works in its own temporary folder, writes or
 * saves a file there, loads it into a grid of another shape and compares snapshots or bytes. Tests
 * of appending and searching first take a mark of the file and then hand that mark to later calls.
 */
#include "platform/grid/grid_datoteka.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"

using namespace veltrano;

namespace {

// A file that cannot be opened fails the test but does not stop it: the caller gets empty bytes
// and goes on.
QByteArray readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// WriteOnly truncates, so a test may call this several times for one path and each call replaces
// the former content. The ASSERT returns only from this helper, not from the test that called it.
// The file is flushed and closed when f goes out of scope, so a load may follow at once.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Counts, widths and every cell, to see that a grid did not change.
QStringList snapshot(const Grid& g) {
    // The counts come first so that two grids of different shape cannot give the same list by
    // chance. A grid of 3 columns and 2 rows gives 2 counts, 3 widths and 6 cells, 11 strings in
    // all.
    QStringList s{QString::number(g.colCount()), QString::number(g.rowCount())};
    for (int c = 0; c < g.colCount(); ++c) s << QString::number(g.colWidth(c));
    for (int r = 0; r < g.rowCount(); ++r) s << g.rowCells(r);
    return s;
}

// Gives the message of an Error as a plain value, so that a test can compare it. A call that
// throws nothing gives a text no message equals, and an exception of another type passes through
// and fails the test.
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
    // One width for each of the seven columns; the loop below relies on that count. None is 64,
    // the width an untouched column is saved with, so a width lost on the way shows up.
    const int widths[] = {60, 70, 300, 90, 600, 30, 30};
    for (int c = 0; c < 7; ++c) g.setColWidth(c, widths[c]);
    // The cells hold what the format could trip over: a comma inside a text, a line break,
    // backslashes and letters outside ASCII. The first row holds the headings and is saved like
    // the others.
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

// GoogleTest builds a new fixture object for each test, so every test starts with an empty folder
// and no file passes from one test to the next. The folder is removed when dir is destroyed.
class GridDatotekaTest : public ::testing::Test {
protected:
    // Only builds the name inside the temporary folder; the file need not exist, which the tests
    // of missing files use.
    QString path(const QString& name = QStringLiteral("tablica.csv")) const {
        return dir.filePath(name);
    }
    QTemporaryDir dir;
};

}  // namespace

// Saving and loading are each held against the fixture, not against each other, so a mistake made
// the same way in both directions cannot cancel out.
TEST_F(GridDatotekaTest, WritesAndReadsTheFileOfTheWindowsProgramByteForByte) {
    const QString fixture = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/arhiva_windows.csv");
    Grid g;
    fillArchive(g);
    GridDatoteka::save(g, path());
    EXPECT_EQ(readAll(path()), readAll(fixture));

    // Starts as 2 by 2 so that the seven columns, three rows and all the widths can only come from
    // the file.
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
    // Text i goes to column i % 4 and row i / 4 + 1, so the last one, i = 9, lands in column 1,
    // row 3. It reads "cw 1,2" but its line begins "1,3,", so it must come back as a cell and not
    // as a width. Rows 0, 4 and 5 stay empty and survive only through the count line.
    for (int i = 0; i < texts.size(); ++i) g.setCell(i % 4, i / 4 + 1, texts[i]);
    // A width of zero is a value like any other and has to be written and read back.
    g.setColWidth(2, 0);
    GridDatoteka::save(g, path());
    Grid back(1, 1);
    GridDatoteka::load(back, path());
    EXPECT_EQ(snapshot(back), snapshot(g));
}

// Fixes the form of the two leading numbers: one to nine digits, leading zeros allowed, no sign,
// space or letter. The text field may be empty, but the comma before it must be there.
TEST_F(GridDatotekaTest, CellLinesNameTheirColumnAndRowInOneToNineDigits) {
    writeAll(path(),
             "3,3\r\n"                // 1
             "00,01,nule\r\n"         // 2
             "1,000000002,devet\r\n"  // 3 nine digits
             "2,1,\r\n"               // 4 an empty text
             "1234567890,1,a\r\n"     // 5 damaged: ten digits
             "0,1234567890,a\r\n"     // 6 damaged: ten digits
             "1x,1,a\r\n"             // 7 damaged: not a number
             "1,1x,a\r\n"             // 8 damaged: not a number
             " 1,1,a\r\n"             // 9 damaged: a space
             "0,,a\r\n"               // 10 damaged: no row
             "0,2\r\n"                // 11 damaged: no text field
             "2,999999999,izvan\n");  // 12 outside the rows
    Grid g(1, 1);
    g.setCell(0, 0, QStringLiteral("x"));
    const GridDatoteka::LoadReport report = GridDatoteka::load(g, path());
    EXPECT_EQ(report.damagedLines, (std::vector<qsizetype>{5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(report.rowsNamed, 1000000000);
    EXPECT_EQ(g.rowCells(1), (QStringList{"nule", "", ""}));
    EXPECT_EQ(g.rowCells(2), (QStringList{"", "devet", ""}));
}

// The same bytes must give the same grid whether they come from disk or from memory. The name
// passed beside the bytes is not a path to open, since no such file is in the folder.
TEST_F(GridDatotekaTest, BytesInMemoryLoadAsTheFileDoes) {
    const QString fixture = QStringLiteral(VELTRANO_TEST_DIR "/fixtures/arhiva_windows.csv");
    Grid fromFile(2, 2);
    GridDatoteka::load(fromFile, fixture);
    Grid fromBytes(2, 2);
    GridDatoteka::loadBytes(fromBytes, readAll(fixture), QStringLiteral("Arhiva.csv"));
    EXPECT_EQ(snapshot(fromBytes), snapshot(fromFile));

    const GridDatoteka::LoadReport report =
        GridDatoteka::loadBytes(fromBytes, "3,2\r\n1,1,a\r\n2,1\r\n", QStringLiteral("Banke.txt"));
    EXPECT_EQ(report.damagedLines, std::vector<qsizetype>{3});
    EXPECT_EQ(fromBytes.cell(1, 1), QStringLiteral("a"));
    EXPECT_EQ(thrown([&] { GridDatoteka::requireWhole(QStringLiteral("Banke.txt"), report); }),
              QStringLiteral("Datoteka \"Banke.txt\" je oštećena (redak 3): taj redak nije ni "
                             "širina stupca ni ćelija tablice, pa nije učitan."));
}

// In the file a carriage return becomes a Tab and a line feed becomes a backspace, so a cell never
// breaks its line: "red 1\r\nred 2" is stored as "red 1\t\bred 2". A Tab typed by the user is
// stored unchanged.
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

    // A grid without multi-line cells keeps only the part before the line break, from the very
    // same file.
    Grid single(1, 1);
    single.setMultiLineCells(false);
    GridDatoteka::load(single, path());
    EXPECT_EQ(single.cell(0, 0), QStringLiteral("red 1"));
}

// A load lays the file over the grid instead of replacing it: the counts are taken over, named
// cells are overwritten and the others stay. A caller who wants only the file's content must start
// from an empty grid.
TEST_F(GridDatotekaTest, LoadingTakesTheCountsAndKeepsCellsTheFileDoesNotName) {
    // With five columns, 0 to 4, the width for column 9 and the cells of columns 5 and 6 have no
    // place and must not widen the grid.
    writeAll(path(), "5,10\r\ncw 0,11\r\ncw 9,99\r\n1,1,a\r\n5,1,skriven\r\n6,2,skriven\r\n");
    Grid g(7, 3);
    g.setCell(2, 2, QStringLiteral("ostaje"));
    GridDatoteka::load(g, path());
    EXPECT_EQ(g.colCount(), 5);
    EXPECT_EQ(g.rowCount(), 10);
    EXPECT_EQ(g.colWidth(0), 11);
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("a"));
    EXPECT_EQ(g.cell(2, 2), QStringLiteral("ostaje"));

    // Shrinking from 50 rows to 3 keeps the texts of the rows that remain, so cell (1, 2) still
    // holds its "x" though the file names only (0, 0).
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
    // However many rows the grid has: they are the grid's, not the file's.
    Grid tall(3, 60);
    GridDatoteka::load(tall, path());
    EXPECT_EQ(tall.rowCount(), 60);
    EXPECT_EQ(tall.cell(1, 1), QStringLiteral("b"));
}

// The filter would leave out rows 1 and 3 and column 2 is hidden, yet cell (2, 3), hidden both
// ways, must be in the file. Saving goes by the grid's own counts, not by what is displayed.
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
    // 100001 rows of 10 columns. Cells where (r + c) is divisible by 7 stay empty, so the gaps
    // move through all columns and a text loaded into a neighbouring cell would be noticed.
    Grid g(10, 100001);
    g.beginUpdate();
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < 10; ++c)
            if ((r + c) % 7) g.setCell(c, r, QStringLiteral("%1-%2 Žir").arg(c).arg(r));
    g.endUpdate();
    GridDatoteka::save(g, path());
    Grid back(1, 1);
    GridDatoteka::load(back, path());
    // Stops here when the row count is wrong, before a million cells are compared and printed.
    ASSERT_EQ(back.rowCount(), 100001);
    EXPECT_EQ(snapshot(back), snapshot(g));
}

TEST_F(GridDatotekaTest, MissingAndEmptyFilesRaiseTheGridErrors) {
    Grid g(2, 2);
    EXPECT_EQ(thrown([&] { GridDatoteka::load(g, path(QStringLiteral("nema.csv"))); }),
              QStringLiteral("Cannot open file ") + path(QStringLiteral("nema.csv")));
    // No bytes, zero counts or one missing count all mean "no data", even when a cell line follows
    // as in the last body. A wholly empty first line is another case and keeps the grid's counts.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("0,0\r\n"), QByteArray("3,\r\n"),
                                    QByteArray(",5\r\n1,1,x\r\n")}) {
        writeAll(path(), bytes);
        EXPECT_EQ(thrown([&] { GridDatoteka::load(g, path()); }),
                  QStringLiteral("File contains no data or corrupt file ") + path())
            << bytes.toStdString();
    }
    // Saving does not create the missing folder; it fails and names the full path.
    const QString noFolder = dir.filePath(QStringLiteral("nema/mape.csv"));
    EXPECT_EQ(thrown([&] { GridDatoteka::save(g, noFolder); }),
              QStringLiteral("Cannot Create ") + noFolder);
}

// A count line with huge counts and nothing below it: the 12-byte archive list
// and the 11-byte client database that once asked for twenty million cells.
QByteArray reproducer(const char* name) {
    return readAll(QStringLiteral(VELTRANO_TEST_DIR "/fixtures/") + QLatin1String(name));
}

TEST_F(GridDatotekaTest, ADamagedCountLineIsRefusedBeforeTheGridIsSized) {
    // 84 lines allow 100 columns (84 + 16) and far more than 100 rows, so this body passes both
    // separate limits and is refused only for its 10000 cells. The 40 by 40 body below has as many
    // lines but 1600 cells, and loads.
    QByteArray hundredLines = "100,100\r\n";
    for (int r = 0; r < 84; ++r) hundredLines += "1," + QByteArray::number(r) + ",x\r\n";
    QByteArray fortyLines = "40,40\r\n";
    for (int r = 0; r < 84; ++r) fortyLines += "1," + QByteArray::number(r) + ",x\r\n";
    const struct {
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"sedam,2\r\n", "nije broj stupaca i broj redaka"},
        {"7\r\n0,0,a\r\n", "nije broj stupaca i broj redaka"},
        {"7,2,1\r\n", "nije broj stupaca i broj redaka"},
        {"-7,2\r\n", "nije broj stupaca i broj redaka"},
        {"1234567890,2\r\n", "nije broj stupaca i broj redaka"},
        {reproducer("arhiva_12_bajtova.csv"),
         "prvi redak traži 20 stupaca i 1000000 redaka, a datoteka ispod njega ima samo 0 "
         "redaka: broj stupaca ili redaka je prevelik."},
        {reproducer("baza_11_bajtova.csv"), "traži 25 stupaca i 799999 redaka"},
        {"99999,99999\r\n", "prevelik"},
        // More rows than the lines below and a thousand empty ones, more
        // columns than the lines and sixteen.
        {"3,1005\r\n0,0,a\r\n0,1,b\r\n0,2,c\r\n0,3,d\r\n",
         "traži 3 stupca i 1005 redaka, a datoteka ispod njega ima samo 4 retka"},
        {"22,2\r\ncw 0,1\r\ncw 1,1\r\ncw 2,1\r\ncw 3,1\r\ncw 4,1\r\n", "traži 22 stupca i 2 retka"},
        // Within both reaches, but rows far wider than their lines.
        {hundredLines, "ima samo 84 retka"},
    };
    for (const auto& c : cases) {
        writeAll(path(), c.bytes);
        Grid g(4, 4);
        // A text and a width set beforehand show that a refused file leaves the grid as it was.
        // The check has to come before the counts are applied, or the old content would already be
        // cut to the new size.
        g.setCell(1, 1, QStringLiteral("prije"));
        g.setColWidth(1, 77);
        const QStringList before = snapshot(g);
        const QString message = thrown([&] { (void)GridDatoteka::load(g, path()); });
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("Datoteka \"%1\" je oštećena (redak 1): ").arg(path())))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_EQ(snapshot(g), before) << c.bytes.left(40).toStdString();
    }
    // Guards the fixtures themselves: "20,1000000" with its line end is 12 bytes, and an editor or
    // a checkout that changed the line end would alter the size.
    EXPECT_EQ(reproducer("arhiva_12_bajtova.csv").size(), 12);
    EXPECT_EQ(reproducer("baza_11_bajtova.csv").size(), 11);

    // The same shapes filled by their lines load.
    for (const QByteArray& bytes :
         {fortyLines, QByteArray("3,1004\r\n0,0,a\r\n0,1,b\r\n0,2,c\r\n0,3,d\r\n"),
          QByteArray("21,2\r\ncw 0,1\r\ncw 1,1\r\ncw 2,1\r\ncw 3,1\r\ncw 4,1\r\n")}) {
        writeAll(path(), bytes);
        Grid g(1, 1);
        EXPECT_FALSE(GridDatoteka::load(g, path()).damaged());
        // The first line up to its carriage return is exactly the expected "columns,rows", so the
        // bodies need no separate table of results.
        EXPECT_EQ(QByteArray::number(g.colCount()) + ',' + QByteArray::number(g.rowCount()),
                  bytes.left(bytes.indexOf('\r')));
    }
}

// One bad line does not cost the others. Damaged lines are those that cannot be read as a width or
// a cell; well-formed lines pointing outside the grid are skipped without being reported.
TEST_F(GridDatotekaTest, GoodLinesLoadAndDamagedOnesAreListed) {
    writeAll(path(),
             "3,2\r\n"          // 1
             "cw 0,60\r\n"      // 2
             "cw 1\r\n"         // 3 damaged: no width
             "1,1,a\r\n"        // 4
             "2,1\r\n"          // 5 damaged: no text field
             "x,1,b\r\n"        // 6 damaged: column not a number
             "\r\n"             // 7 empty, skipped
             "0,1,c, d\r\n"     // 8
             "cw 1,široko\r\n"  // 9 damaged: width not a number
             "1,-1,d\r\n"       // 10 damaged: row not a number
             ",1,e\r\n"         // 11 damaged: no column
             "2,5,izvan\r\n"    // 12 outside the rows: skipped silently
             "9,1,skriven\r\n"  // 13 a hidden column's cell: skipped silently
             "2,1,kraj");       // 14 the last line, without its line end
    Grid g(4, 4);
    g.setCell(2, 0, QStringLiteral("ostaje"));
    const GridDatoteka::LoadReport report = GridDatoteka::load(g, path());
    EXPECT_EQ(report.damagedLines, (std::vector<qsizetype>{3, 5, 6, 9, 10, 11}));
    EXPECT_EQ(g.colCount(), 3);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.colWidth(0), 60);
    EXPECT_EQ(g.rowCells(0), (QStringList{"", "", "ostaje"}));
    // Only the first two commas separate fields, so "0,1,c, d" gives the text "c, d". The last
    // line loads although the file ends without a line break.
    EXPECT_EQ(g.rowCells(1), (QStringList{"c, d", "a", "kraj"}));
    EXPECT_EQ(GridDatoteka::damagedLinesMessage(QStringLiteral("Baza.csv"), report),
              QStringLiteral("Datoteka \"Baza.csv\" je oštećena (redci 3, 5, 6, 9, 10 i 11): ti "
                             "redci nisu ni širine stupaca ni ćelije tablice, pa nisu učitani."));

    GridDatoteka::LoadReport many;
    for (qsizetype l = 2; l < 32; ++l) many.damagedLines.push_back(l);
    EXPECT_TRUE(GridDatoteka::damagedLinesMessage(QStringLiteral("a.txt"), many)
                    .contains(QStringLiteral("(redci 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, "
                                             "15, 16, 17, 18, 19, 20, 21 i još 10): ")));
    // A report without damaged lines gives an empty message, so the caller needs no separate check
    // before asking for the text.
    EXPECT_EQ(GridDatoteka::damagedLinesMessage(QStringLiteral("a.txt"), {}), QString());
}

TEST_F(GridDatotekaTest, LoadedCellsShareTheFileTextYetChangeAlone) {
    // The byte E6 is "ć" in Windows-1250, the code page of these files; the check below expects
    // "treći".
    writeAll(path(), "3,2\r\n0,0,prvi\r\n1,0,drugi\r\n2,0,red 1\t\bred 2\r\n0,1,tre\xe6i\r\n");
    // Both modes are run because the line break in cell (2, 0) is handled differently in them,
    // while the cells around it must come out the same.
    for (const bool multiLine : {true, false}) {
        Grid g(1, 1);
        g.setMultiLineCells(multiLine);
        (void)GridDatoteka::load(g, path());
        // Changing and lengthening a copy must touch neither its own cell nor "drugi", the next
        // text of the file.
        QString first = g.cell(0, 0);
        first[0] = u'P';
        first += QStringLiteral(" dodano");
        EXPECT_EQ(g.cell(0, 0), QStringLiteral("prvi"));
        EXPECT_EQ(g.cell(1, 0), QStringLiteral("drugi"));
        g.setCell(1, 0, QStringLiteral("novi"));
        EXPECT_EQ(g.cell(0, 0), QStringLiteral("prvi"));
        EXPECT_EQ(g.cell(0, 1), QStringLiteral("treći"));
        // Each text ends where it ends for code that reads it as a C string.
        for (int c = 0; c < 3; ++c) {
            const QString t = g.cell(c, 0);
            EXPECT_EQ(t.utf16()[t.size()], 0) << c;
        }
        EXPECT_EQ(g.cell(2, 0),
                  multiLine ? QStringLiteral("red 1\r\nred 2") : QStringLiteral("red 1"));
        // The last cell of a block left alone grows in place without touching others.
        g.setCell(0, 0, QString());
        g.setCell(2, 0, QString());
        QString last = g.cell(0, 1);
        // After this the grid holds none of the texts it loaded: (1, 0) was replaced by "novi" and
        // the others are emptied. The variable last is then the one string left from the file, and
        // it must still be whole and able to grow.
        g.setCell(0, 1, QString());
        last += QStringLiteral("!!");
        EXPECT_EQ(last, QStringLiteral("treći!!"));
    }
}

// Rows read from a file keep their texts in the loaded blocks until a cell of
// theirs changes: a second load, sorting, find, filter, fewer columns and
// clearing treat them as any other row.
TEST_F(GridDatotekaTest, LoadedRowsActAsAnyOtherRow) {
    // The literal is split after \xc8 because "a" is a hexadecimal digit and would be read as part
    // of the escape. C8 is "Č" in Windows-1250.
    writeAll(path(),
             "3,4\r\n0,1,Zagreb\r\n1,1,20\r\n2,1,x\r\n0,2,\xc8"
             "akovec\r\n1,2,3\r\n"
             "0,3,Osijek\r\n1,3,100\r\n");
    // The second file names only column 2 in rows 1 and 3. The "x" becomes "y", a "z" is added,
    // and everything else from the first file must stay.
    writeAll(path(QStringLiteral("druga.csv")), "3,4\r\n2,1,y\r\n2,3,z\r\n");
    Grid g(1, 1);
    (void)GridDatoteka::load(g, path());
    (void)GridDatoteka::load(g, path(QStringLiteral("druga.csv")));
    EXPECT_EQ(g.rowCells(1), (QStringList{"Zagreb", "20", "y"}));
    EXPECT_EQ(g.rowCells(2), (QStringList{"Čakovec", "3", ""}));
    EXPECT_EQ(g.rowCells(3), (QStringList{"Osijek", "100", "z"}));

    // The values 20, 3 and 100 sort as numbers to 3, 20, 100; as texts they would give 100, 20, 3.
    g.sortByColumn(1, Grid::SortDirection::Ascending);
    EXPECT_EQ((QStringList{g.cell(0, 1), g.cell(0, 2), g.cell(0, 3)}),
              (QStringList{"Čakovec", "Zagreb", "Osijek"}));
    EXPECT_EQ(g.findFirst(QStringLiteral("100")), (Grid::CellPos{1, 3}));
    g.filter().push_back({0, QStringLiteral("z*")});
    g.setFilterActive(true);
    // Row 0 is displayed although its empty cell does not match "z*"; the other displayed row is
    // Zagreb.
    EXPECT_EQ(g.displayRowCount(), 2);
    g.setFilterActive(false);

    // Narrowing to one column drops the texts of the other two for good, so widening again brings
    // back empty cells, also for rows still holding their loaded texts.
    g.setColCount(1);
    g.setColCount(3);
    EXPECT_EQ(g.rowCells(2), (QStringList{"Zagreb", "", ""}));
    g.setCell(0, 2, QStringLiteral("Split"));
    EXPECT_EQ((QStringList{g.cell(0, 1), g.cell(0, 2), g.cell(0, 3)}),
              (QStringList{"Čakovec", "Split", "Osijek"}));
    // Empty cells get no line, so row 0 and columns 1 and 2 are absent below the widths.
    EXPECT_EQ(GridDatoteka::saveBytes(g, path()),
              QByteArray("3,4\r\ncw 0,64\r\ncw 1,64\r\ncw 2,64\r\n0,1,\xc8"
                         "akovec\r\n0,2,Split\r\n"
                         "0,3,Osijek\r\n"));
    // Clearing empties the cells but keeps the counts: row 3 still exists and has three columns.
    g.clear();
    EXPECT_EQ(g.rowCells(3), (QStringList{"", "", ""}));
}

TEST_F(GridDatotekaTest, ADamagedFileIsKeptBesideItself) {
    // A fixed time makes the names predictable: 5 March 2024, 9:30:15 gives "20240305-093015". It
    // also puts all three calls in one second, which forces the numbered names.
    Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15)); });
    const QByteArray bytes("3,2\r\nnije redak\r\n");
    for (const QString& name : {QStringLiteral("Baza.csv"), QStringLiteral("popis")}) {
        writeAll(path(name), bytes);
        // Three calls for the same second must give three files, with "-1" and "-2" added before
        // the extension, so that an earlier kept file is never overwritten. Only Move takes the
        // original away, which is why it comes last.
        const QString copy = GridDatoteka::keepDamaged(path(name), GridDatoteka::Keep::Copy);
        const QString again = GridDatoteka::keepDamaged(path(name), GridDatoteka::Keep::Copy);
        const QString moved = GridDatoteka::keepDamaged(path(name), GridDatoteka::Keep::Move);
        const QString ext = name.endsWith(u".csv") ? QStringLiteral(".csv") : QString();
        const QString base =
            path(name.section(u'.', 0, 0)) + QStringLiteral("-ostecena-20240305-093015");
        EXPECT_EQ(copy, base + ext);
        EXPECT_EQ(again, base + QStringLiteral("-1") + ext);
        EXPECT_EQ(moved, base + QStringLiteral("-2") + ext);
        for (const QString& kept : {copy, again, moved}) EXPECT_EQ(readAll(kept), bytes);
        EXPECT_FALSE(QFileInfo::exists(path(name)));
    }
    EXPECT_EQ(GridDatoteka::keepDamaged(path(QStringLiteral("nema.csv")), GridDatoteka::Keep::Copy),
              QString());
    // The time source is shared by the whole test program, so it has to be put back. The checks
    // above are all EXPECTs, which do not leave the test early; an ASSERT among them could skip
    // this line.
    Clock::reset();
}

// The Chinese character has no byte in Windows-1250. The save must fail, name the cell by column
// and row counted from 0, and leave the earlier file as it was.
TEST_F(GridDatotekaTest, ATextOutsideTheCodePageKeepsTheOldFile) {
    writeAll(path(), "1,1\r\ncw 0,64\r\n0,0,staro\r\n");
    Grid g(2, 2);
    g.setCell(1, 1, QStringLiteral("kineski 中"));
    const QString message = thrown([&] { GridDatoteka::save(g, path()); });
    EXPECT_TRUE(message.contains(QStringLiteral("stupac 1, redak 1"))) << message.toStdString();
    EXPECT_TRUE(message.contains(path()));
    EXPECT_EQ(readAll(path()), QByteArray("1,1\r\ncw 0,64\r\n0,0,staro\r\n"));

    // Also when the file is written in pieces and the character comes after
    // the first megabyte: nothing of the new file is left behind.
    Grid big(2, 60'000);
    for (int r = 0; r < big.rowCount(); ++r)
        big.setCell(1, r, QStringLiteral("redak %1 s nešto teksta").arg(r));
    // With about 35 bytes a line, 60000 rows make some two megabytes, so the bad character in the
    // last row is met long after the first piece has been written.
    big.setCell(1, 59'999, QStringLiteral("kraj 中"));
    EXPECT_TRUE(thrown([&] { GridDatoteka::save(big, path()); }).contains(u"redak 59999"));
    EXPECT_EQ(readAll(path()), QByteArray("1,1\r\ncw 0,64\r\n0,0,staro\r\n"));
    // The old file must be the only one in the folder, so any helper file of the failed save has
    // been removed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("tablica.csv")});
}

namespace {

// Adds a row of the archive list at the grid's end.
void addRow(Grid& g, const QString& klijent) {
    g.insertRows(g.rowCount());
    // Read after the insertion, so it is the index of the new row. It also becomes the text of the
    // first cell: the first row added to the archive list is number 3.
    const int r = g.rowCount() - 1;
    const QStringList cells{
        QString::number(r), "PDV", klijent, "17.12.2026", "/home/k/" + klijent + ".pdv", "20", "4"};
    for (int c = 0; c < 7; ++c) g.setCell(c, r, cells[c]);
}

}  // namespace

// Appending also has to bring the count line up to date, here from "7,3" to "7,4" and then "7,6",
// or the result would differ from a whole save.
TEST_F(GridDatotekaTest, AppendedRowsGiveTheBytesOfAWholeSave) {
    Grid g;
    fillArchive(g);
    GridDatoteka::save(g, path());
    std::optional<GridDatoteka::FileMark> mark = GridDatoteka::markFile(g, path());
    ASSERT_TRUE(mark);
    addRow(g, "Žito");
    ASSERT_TRUE(GridDatoteka::appendRows(g, *mark));
    addRow(g, "Treći\r\nred");
    addRow(g, "Četvrti");
    // The same mark serves again without a new markFile, so a successful append must leave it
    // fitting the file as it now stands. Both rows added since the last append are written in one
    // call.
    ASSERT_TRUE(GridDatoteka::appendRows(g, *mark));
    EXPECT_EQ(readAll(path()), GridDatoteka::saveBytes(g, path()));

    // A list read back can take rows the same way.
    Grid procitan(1, 1);
    const GridDatoteka::LoadReport report = GridDatoteka::load(procitan, path());
    // After a load the report goes in with the grid, so that the mark can take account of what the
    // load found in the file.
    mark = GridDatoteka::markFile(procitan, path(), &report);
    ASSERT_TRUE(mark);
    addRow(procitan, "Peti");
    ASSERT_TRUE(GridDatoteka::appendRows(procitan, *mark));
    EXPECT_EQ(readAll(path()), GridDatoteka::saveBytes(procitan, path()));
}

// A long list is searched piece by piece: a path whose line lies across the
// border of two pieces, or just before or after it, is found in its column
// and nowhere else.
TEST_F(GridDatotekaTest, APathIsFoundInALongFileWhereverItsLineLies) {
    Grid g(5, 30001);
    for (int r = 1; r < g.rowCount(); ++r) {
        g.setCell(0, r, QString::number(r));
        g.setCell(2, r, QStringLiteral("/drugi/stupac_%1.pda").arg(r));
        g.setCell(4, r, QStringLiteral("/kuća/dokument_%1.pda").arg(r));
    }
    GridDatoteka::save(g, path());
    const QByteArray bytes = readAll(path());
    // This mark is taken without loading the file, so holdsCell has to find its answers in the
    // file itself.
    const auto mark = GridDatoteka::markUnread(path(), g.colCount());
    ASSERT_TRUE(mark);
    constexpr qsizetype kPiece = 256 * 1024;
    // More than three pieces, so that the loop below meets at least three borders.
    ASSERT_GT(bytes.size(), 3 * kPiece);
    int tried = 0;
    // For each border the inner loop starts at the beginning of the line holding the byte 100
    // before it and moves from line to line, so lines ending before, crossing and starting after
    // the border are all tried.
    for (qsizetype border = kPiece; border < bytes.size(); border += kPiece) {
        // Every path line that starts within a hundred bytes of the border.
        for (qsizetype at = bytes.lastIndexOf('\n', border - 100) + 1; at < border + 100;
             at = bytes.indexOf('\n', at) + 1) {
            const qsizetype end = bytes.indexOf('\r', at);
            const QList<QByteArray> f = bytes.mid(at, end - at).split(',');
            // Keeps the lines of column 4. The paths contain no comma, so a whole cell line splits
            // into exactly three parts.
            if (f.size() != 3 || f[0] != "4") continue;
            const int r = f[1].toInt();
            SCOPED_TRACE(r);
            EXPECT_EQ(GridDatoteka::holdsCell(*mark, 4, 1,
                                              QStringLiteral("/kuća/dokument_%1.pda").arg(r)),
                      true);
            // The third argument is the first row to look at: from row 1 the path in row r is
            // found, from row r + 1 it no longer is. The check after this one looks for a path of
            // column 2 in column 4 and must fail.
            EXPECT_EQ(GridDatoteka::holdsCell(*mark, 4, r + 1,
                                              QStringLiteral("/kuća/dokument_%1.pda").arg(r)),
                      false);
            EXPECT_EQ(
                GridDatoteka::holdsCell(*mark, 4, 1, QStringLiteral("/drugi/stupac_%1.pda").arg(r)),
                false);
            ++tried;
        }
    }
    // Without this the test would pass even if no line near a border had been tried.
    EXPECT_GE(tried, 3);
    // The last row is 30000, so 30001 occurs nowhere. The tail "ument_17.pda" is also not found,
    // since only a whole cell text counts.
    EXPECT_EQ(GridDatoteka::holdsCell(*mark, 4, 1, QStringLiteral("/kuća/dokument_30001.pda")),
              false);
    EXPECT_EQ(GridDatoteka::holdsCell(*mark, 4, 1, QStringLiteral("/kuća/dokument_30000.pda")),
              true);
    EXPECT_EQ(GridDatoteka::holdsCell(*mark, 4, 1, QStringLiteral("ument_17.pda")), false);
}

// In each case the mark was good when taken and something changed afterwards. appendRows must then
// return false and write nothing, which leaves the caller to do a whole save.
TEST_F(GridDatotekaTest, AppendingLeavesTheFileAloneWhenItOrTheGridIsNoLongerAsMarked) {
    const struct {
        const char* what;
        std::function<void(Grid&, const QString&)> change;
    } cases[] = {
        {"another program wrote the file",
         [](Grid&, const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("1,2,x\r\n");
         }},
        {"the file was replaced", [](Grid& g, const QString& p) { GridDatoteka::save(g, p); }},
        {"a column's width changed", [](Grid& g, const QString&) { g.setColWidth(2, 301); }},
        {"a column was added", [](Grid& g, const QString&) { g.setColCount(8); }},
        {"the row count gains a digit",
         [](Grid& g, const QString&) {
             while (g.rowCount() < 9) addRow(g, "Red");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid g;
        fillArchive(g);
        GridDatoteka::save(g, path());
        std::optional<GridDatoteka::FileMark> mark = GridDatoteka::markFile(g, path());
        ASSERT_TRUE(mark);
        c.change(g, path());
        // Read after the change, so the comparison at the end shows what the append did and not
        // what the change did. The last case stops at 9 rows; the row added next makes it 10, and
        // "7,10" no longer fits in the place of "7,3".
        const QByteArray before = readAll(path());
        addRow(g, "Novi");
        EXPECT_FALSE(GridDatoteka::appendRows(g, *mark));
        EXPECT_EQ(readAll(path()), before);
    }
}

TEST_F(GridDatotekaTest, OnlyAFileInTheFormOfASaveIsMarkedForAppending) {
    Grid g;
    fillArchive(g);
    const QByteArray whole = GridDatoteka::saveBytes(g, path());
    // Rows written below the count by an append that a kill cut short: the
    // load skips them, and a count raised later must not bring them in.
    Grid extra;
    fillArchive(extra);
    addRow(extra, "Prekinut");
    // Four rows of cells under a count of three. Raising the count to four for a newly added row
    // would bring "Prekinut" back into the list.
    const QByteArray cut = GridDatoteka::saveBytes(extra, path()).replace("7,4\r\n", "7,3\r\n");
    const struct {
        const char* what;
        QByteArray bytes;
        bool marked;
    } cases[] = {
        {"a saved file", whole, true},
        {"a last line without its end", whole.chopped(2), false},
        {"a count line with a leading zero", "07,3" + whole.mid(whole.indexOf("\r\n")), false},
        {"rows below the count", cut, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(path(), c.bytes);
        Grid procitan(1, 1);
        const GridDatoteka::LoadReport report = GridDatoteka::load(procitan, path());
        // All four files load to the same grid, so the grid alone cannot tell them apart. For the
        // cut file the report has rowsNamed 4 against a count of 3.
        EXPECT_EQ(snapshot(procitan), snapshot(g));
        EXPECT_EQ(GridDatoteka::markFile(procitan, path(), &report).has_value(), c.marked);
    }
}
