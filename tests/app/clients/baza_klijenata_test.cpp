/*
 * Checks the client database through its commands and then through what they leave behind: the
 * grid, the bytes of the file and the names of the files beside it. The Baza fixture gives each
 * test a temporary folder and points the setting de_baza at it; BazaKlijenata takes its path from
 * there, so a test that wants another file changes the setting before it loads or saves. In the
 * grid, row 0 holds the titles and column 0 the running number, so clients start at row 1 and
 * their data at column 1. Links made from client data are tested without a database.
 */
#include "app/clients/baza_klijenata.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "app/settings/postavke.h"
#include "common/nalazi.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"
#include "xlsx_citac.h"

using namespace veltrano;

// Lets a failed comparison show the text of a QString. It stands outside the unnamed namespace
// because GoogleTest finds it by the namespace of the argument's type, which for QString is the
// global one.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

// A file that cannot be opened gives an empty array, the same as an empty file, so tests that care
// whether the file exists also look at datoteke() or at QFileInfo.
QByteArray bajtovi(const QString& put) {
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test keeps its database in a folder of its own, named in the settings.
struct Baza : ::testing::Test {
    QTemporaryDir mapa;
    QString put;

    // Runs before each test and sets the path anew, so a test that points de_baza elsewhere does
    // not affect the next one.
    void SetUp() override {
        put = mapa.filePath(QStringLiteral("Baza.csv"));
        postavke().postaviTekst(QStringLiteral("de_baza"), put);
    }
    // Hidden files are listed too, because the temporary files of a safe write start with a dot
    // and would otherwise go unnoticed. Subfolders are not listed.
    QStringList datoteke() const {
        return QDir(mapa.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // A file as an older version wrote it: the first `stupaca` columns of each row.
    void staraDatoteka(int stupaca, const std::vector<QStringList>& redovi) const {
        // One row more than there are clients, for the titles in row 0. Cells beyond `stupaca` are
        // dropped, so the same 27-column rows can be written as files of 25, 26 or 27 columns.
        Grid g(stupaca, static_cast<int>(redovi.size()) + 1);
        for (int c = 0; c < stupaca; ++c)
            g.setCell(c, 0, QString::fromUtf16(stupciBaze()[c].naslov));
        for (size_t r = 0; r < redovi.size(); ++r)
            for (int c = 0; c < redovi[r].size() && c < stupaca; ++c)
                g.setCell(c, static_cast<int>(r) + 1, redovi[r][c]);
        GridDatoteka::save(g, put);
    }
};

// A client row of 27 columns: number, then the given cells by column.
QStringList klijent(std::initializer_list<std::pair<int, const char*>> stupci) {
    // Starts with every column empty, then fills the given ones; column 0 stays empty because the
    // numbers are given by Prenumeriraj().
    QStringList red;
    for (int c = 0; c < TKlijent::BrojStupaca; ++c) red << QString();
    for (const auto& [c, t] : stupci) red[c] = s(t);
    return red;
}

// Puts the clients straight into the grid, as if typed in, and marks them as unsaved. Column 0 of
// the rows is skipped and numbered afterwards.
void napuni(BazaKlijenata& b, const std::vector<QStringList>& redovi) {
    b.asg_Baza.setRowCount(static_cast<int>(redovi.size()) + 1);
    for (size_t r = 0; r < redovi.size(); ++r)
        for (int c = 1; c < redovi[r].size(); ++c)
            b.asg_Baza.setCell(c, static_cast<int>(r) + 1, redovi[r][c]);
    b.Prenumeriraj();
    b.oznaciIzmjenu();
}

// Croatian letters in every column, with the characters that the file
// format and the forms' documents treat specially.
QString tekstCelije(int c, int r) {
    // The kind is the one column with fixed values, so it alternates by row. The parent's name
    // holds a line break and the other columns a comma, both of which also occur in the file as
    // separators; the row and column numbers make a cell that lands in the wrong place show up.
    if (c == TKlijent::Vrsta) return r % 2 ? TKlijent::Osoba() : TKlijent::Drustvo();
    if (c == TKlijent::ImeRoditelja) return QStringLiteral("Đurđica\r\nŠtefica %1").arg(r);
    return QStringLiteral("Čćđšž ČĆĐŠŽ, %1/%2 €").arg(c).arg(r);
}

}  // namespace

TEST_F(Baza, CroatianLettersInEveryColumnSurviveSaveAndReload) {
    {
        BazaKlijenata b;
        // The titles and three clients.
        b.asg_Baza.setRowCount(4);
        for (int r = 1; r < 4; ++r)
            for (int c = 1; c < TKlijent::BrojStupaca; ++c)
                b.asg_Baza.setCell(c, r, tekstCelije(c, r));
        b.Prenumeriraj();
        b.oznaciIzmjenu();
        ASSERT_TRUE(b.Spremi());
        EXPECT_FALSE(b.izmijenjeno());
    }
    // The save must leave neither its "x" copy nor a temporary file in the folder.
    EXPECT_EQ(datoteke(), QStringList{QStringLiteral("Baza.csv")});
    const QByteArray datoteka = bajtovi(put);
    // The file starts with the number of columns and of rows, the title row included: 27 and 4. A
    // cell's line gives column, row and text, so the next check looks for the title of column 7 in
    // row 0.
    EXPECT_TRUE(datoteka.startsWith("27,4\r\ncw 0,40\r\n"));
    EXPECT_TRUE(datoteka.contains(text::toCp1250OrThrow(s("7,0,Područni ured PU\t\r\n"))));

    // A second object, so that what is compared below can only have come from the file.
    BazaKlijenata b;
    EXPECT_EQ(b.BazaOtvori(), QString());
    ASSERT_EQ(b.asg_Baza.colCount(), 27);
    ASSERT_EQ(b.asg_Baza.rowCount(), 4);
    for (int c = 0; c < TKlijent::BrojStupaca; ++c)
        EXPECT_EQ(b.asg_Baza.cell(c, 0), QString::fromUtf16(stupciBaze()[c].naslov)) << c;
    for (int r = 1; r < 4; ++r) {
        EXPECT_EQ(b.asg_Baza.cell(0, r), QString::number(r));
        for (int c = 1; c < TKlijent::BrojStupaca; ++c)
            EXPECT_EQ(b.asg_Baza.cell(c, r), tekstCelije(c, r)) << c;
    }

    // An edit of the reloaded database is what the next loading reads.
    b.asg_Baza.setCell(TKlijent::Mjesto, 2, s("Šibenik-Žirje"));
    b.oznaciIzmjenu();
    ASSERT_TRUE(b.Spremi());
    // Again a fresh object: `b` would show the edit even if the save had not written it.
    BazaKlijenata opet;
    opet.BazaOtvori();
    EXPECT_EQ(opet.asg_Baza.cell(TKlijent::Mjesto, 2), s("Šibenik-Žirje"));
    EXPECT_EQ(opet.klijent(3)[TKlijent::ImeRoditelja], tekstCelije(TKlijent::ImeRoditelja, 3));
}

// Loading adds only the kind to a 25-column file and writes it at once; a file
// of 26 or 27 columns is read as it is and never written by opening it.
TEST_F(Baza, LoadingAddsTheKindToAnOldFileAndLeavesNewerFilesUntouched) {
    // The first client has a company name and the second only a first name and surname, which is
    // what the kind is derived from when the file has no column for it.
    const std::vector<QStringList> redovi = {
        klijent({{1, "Obrt Čvor"}, {18, "Ivo"}, {19, "Ivić"}, {21, "69435151530"}}),
        klijent({{18, "Đuro"}, {19, "Šarić"}, {21, "12345678903"}}),
    };
    const struct {
        int stupaca;
        int nakon;
        bool zapisano;
        const char* vrsta1;
        const char* vrsta2;
        const char* naziv2;
    } slucajevi[] = {
        {25, 26, true, "Društvo", "Osoba", "Šarić Đuro"},
        // A newer file keeps its kinds, even one that does not follow the name.
        {26, 26, false, "Osoba", "Društvo", ""},
        {27, 27, false, "Osoba", "Društvo", ""},
    };
    for (const auto& sl : slucajevi) {
        // The kinds are set the wrong way round on purpose. In the 25-column file they are cut off
        // and derived anew: "Društvo" for the client with a name, "Osoba" for the other, whose
        // name is put together as "Šarić Đuro". In the wider files they must come back as written,
        // and the empty name must stay empty.
        std::vector<QStringList> stari = redovi;
        stari[0][TKlijent::Vrsta] = s("Osoba");
        stari[1][TKlijent::Vrsta] = s("Društvo");
        staraDatoteka(sl.stupaca, stari);
        const QByteArray prije = bajtovi(put);
        const QDateTime vrijeme = QFileInfo(put).lastModified();
        // Time passes between writing and loading, so that a rewrite by the load would show in the
        // modification time even if the bytes came out the same.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        BazaKlijenata b;
        EXPECT_EQ(b.BazaOtvori(), QString()) << sl.stupaca;
        ASSERT_EQ(b.asg_Baza.colCount(), sl.nakon) << sl.stupaca;
        EXPECT_EQ(b.asg_Baza.cell(TKlijent::Vrsta, 0), s("Društvo/Osoba"));
        EXPECT_EQ(b.asg_Baza.cell(TKlijent::Vrsta, 1), s(sl.vrsta1)) << sl.stupaca;
        EXPECT_EQ(b.asg_Baza.cell(TKlijent::Vrsta, 2), s(sl.vrsta2)) << sl.stupaca;
        EXPECT_EQ(b.asg_Baza.cell(TKlijent::Naziv, 2), s(sl.naziv2)) << sl.stupaca;
        EXPECT_EQ(b.asg_Baza.cell(TKlijent::Oib, 2), s("12345678903"));
        // The added column does not count as an unsaved edit, since the load has written it
        // already.
        EXPECT_FALSE(b.izmijenjeno());
        EXPECT_EQ(datoteke(), QStringList{QStringLiteral("Baza.csv")});
        if (!sl.zapisano) {
            EXPECT_EQ(bajtovi(put), prije) << sl.stupaca;
            EXPECT_EQ(QFileInfo(put).lastModified(), vrijeme) << sl.stupaca;
            continue;
        }
        // Reads the file through GridDatoteka alone, without the upgrade that BazaOtvori() does,
        // so that the column count is the one on disk.
        Grid naDisku(0, 0);
        GridDatoteka::load(naDisku, put);
        EXPECT_EQ(naDisku.colCount(), sl.nakon) << sl.stupaca;
        EXPECT_EQ(naDisku.cell(TKlijent::Vrsta, 2), s(sl.vrsta2));
    }
}

// The register number column comes only from its command, which writes the file.
TEST_F(Baza, TheRnoCommandAddsTheLastColumnToAnOlderFile) {
    staraDatoteka(26, {klijent({{1, "Obrt Čvor"}, {25, "Društvo"}})});
    BazaKlijenata b;
    b.BazaOtvori();
    // Opening a 26-column file does not add the last column; only the command below does.
    ASSERT_EQ(b.asg_Baza.colCount(), 26);
    EXPECT_EQ(b.DodajRno(), QString());
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Rno, 0), s("RNO broj"));
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Vrsta, 1), s("Društvo"));
    // No Spremi() is called before this, so the 27 columns on disk were written by the command
    // itself.
    Grid naDisku(0, 0);
    GridDatoteka::load(naDisku, put);
    EXPECT_EQ(naDisku.colCount(), 27);
    EXPECT_EQ(naDisku.cell(TKlijent::Naziv, 1), s("Obrt Čvor"));
}

TEST_F(Baza, AFileThatIsNoClientDatabaseIsRefusedAndTheGridKept) {
    BazaKlijenata b;
    napuni(b, {klijent({{1, "Prvi"}})});
    // A sound grid file, but with 4 columns where a client database has at least 25; the message
    // has to name that count.
    Grid tablica(4, 2);
    GridDatoteka::save(tablica, put);
    try {
        b.BazaOtvori();
        FAIL() << "nije bacila";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(s("nije baza klijenata: ima 4 stupaca")))
            << e.message().toStdString();
    }
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Naziv, 1), s("Prvi"));

    // The size line fits a client database, but the only line after it is no cell. With nothing to
    // recover the load throws, unlike the damaged file further down that still has good clients.
    text::writeCp1250Lines(put, {s("27,2"), s("nije redak")});
    EXPECT_THROW(b.BazaOtvori(), Error);
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Naziv, 1), s("Prvi"));
}

TEST_F(Baza, AFileAskingForMillionsOfRowsIsRefusedAndNeverWrittenBack) {
    const QByteArray jedanaest =
        bajtovi(QStringLiteral(VELTRANO_GRID_FIXTURES "/baza_11_bajtova.csv"));
    // Guards the test's own input: bajtovi() gives an empty array for a missing fixture, and the
    // checks below would then be about a different file.
    ASSERT_EQ(jedanaest.size(), 11);
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jedanaest);
    f.close();
    BazaKlijenata b;
    napuni(b, {klijent({{1, "Prvi"}})});
    b.odbaciIzmjene();
    try {
        b.BazaOtvori();
        FAIL() << "nije bacila";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(s("prevelik"))) << e.message().toStdString();
    }
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Naziv, 1), s("Prvi"));
    // Still the titles and one client: the size asked for by the file was refused before it
    // reached the grid.
    EXPECT_EQ(b.asg_Baza.rowCount(), 2);
    EXPECT_EQ(bajtovi(put), jedanaest);
    EXPECT_EQ(datoteke(), QStringList{QStringLiteral("Baza.csv")});
}

TEST_F(Baza, ADamagedFileGivesItsGoodClientsKeepsItsOriginalAndIsNotWrittenBack) {
    // The name of the kept copy contains the time, so the clock is fixed: 5 March 2024, 9:30:15
    // becomes 20240305-093015.
    Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15)); });
    staraDatoteka(
        25, {klijent({{1, "Obrt Čvor"}, {21, "69435151530"}}), klijent({{1, "Drugi d.o.o."}})});
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // Two kinds of damage after two good clients: a cell in row 3, while the file was written with
    // rows 0 to 2, and a line that is no cell at all.
    f.write("1,3,Treći\r\nnije redak\r\n");
    f.close();
    const QByteArray original = bajtovi(put);
    const QString kopija = mapa.filePath(QStringLiteral("Baza-ostecena-20240305-093015.csv"));

    BazaKlijenata b;
    const QString poruka = b.BazaOtvori();
    EXPECT_TRUE(poruka.startsWith(
        s("Datoteka \"%1\" je oštećena (redak ").arg(QDir::toNativeSeparators(put))))
        << poruka.toStdString();
    EXPECT_TRUE(poruka.endsWith(
        s("Izvorna baza sačuvana je kao %1.").arg(QDir::toNativeSeparators(kopija))))
        << poruka.toStdString();
    // Upgraded in memory: the file stays as it was until the user saves.
    ASSERT_EQ(b.asg_Baza.colCount(), 26);
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Naziv, 1), s("Obrt Čvor"));
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Oib, 1), s("69435151530"));
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Naziv, 2), s("Drugi d.o.o."));
    // Unlike a sound 25-column file, which is written back at once, the recovered database counts
    // as unsaved.
    EXPECT_TRUE(b.izmijenjeno());
    EXPECT_EQ(bajtovi(put), original);
    EXPECT_EQ(bajtovi(kopija), original);

    // Saving replaces the damaged file with a sound one of 26 columns; the copy made at loading
    // must keep the original bytes.
    ASSERT_TRUE(b.Spremi());
    EXPECT_EQ(bajtovi(kopija), original);
    Grid naDisku(0, 0);
    EXPECT_FALSE(GridDatoteka::load(naDisku, put).damaged());
    EXPECT_EQ(naDisku.colCount(), 26);
    EXPECT_EQ(naDisku.cell(TKlijent::Naziv, 2), s("Drugi d.o.o."));
    // The time source is shared by the whole process, so it is put back for the tests that follow.
    Clock::reset();
}

TEST_F(Baza, LoadingAnotherDatabaseLeavesNothingOfTheFirst) {
    BazaKlijenata b;
    // Both clients have an e-mail address, while the second database has the same number of
    // clients and none. An address left in row 1 or 2 after the switch would be a leftover of the
    // first.
    napuni(b, {klijent({{1, "A"}, {23, "a@firma.hr"}}), klijent({{1, "B"}, {23, "b@firma.hr"}})});
    ASSERT_TRUE(b.Spremi());
    const QString drugi = mapa.filePath(QStringLiteral("drugi/Baza.csv"));
    QDir().mkpath(QFileInfo(drugi).path());
    {
        Grid g(27, 3);
        g.setCell(TKlijent::Naziv, 1, s("C"));
        g.setCell(TKlijent::Naziv, 2, s("D"));
        GridDatoteka::save(g, drugi);
    }
    postavke().postaviTekst(QStringLiteral("de_baza"), drugi);
    b.BazaOtvori();
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Naziv, 1), s("C"));
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Email, 1), QString());
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Email, 2), QString());
}

// Covers three paths: none set, one in a folder that does not exist, and a good folder with no
// file in it yet. Only the last gives no message, and in all three the grid keeps its client.
TEST_F(Baza, LocationMessages) {
    BazaKlijenata b;
    napuni(b, {klijent({{1, "Ostaje"}})});
    const struct {
        QString put;
        const char* poruka;
    } slucajevi[] = {
        {QString(),
         "Nije postavljen put u Osnovnim postavkama do dokumenta Baza.csv.\r\n"
         "Otvorite Osnovne postavke i locirajte file Baza.csv."},
        {mapa.filePath(QStringLiteral("nema/Baza.csv")),
         "Nije dobro postavljen put u Osnovnim postavkama do dokumenta Baza.csv.\r\n"
         "Otvorite Osnovne postavke i locirajte file Baza.csv."},
        {mapa.filePath(QStringLiteral("Baza.csv")), ""},
    };
    for (const auto& sl : slucajevi) {
        postavke().postaviTekst(QStringLiteral("de_baza"), sl.put);
        EXPECT_EQ(b.BazaOtvori(), s(sl.poruka)) << sl.put.toStdString();
        EXPECT_EQ(b.asg_Baza.cell(TKlijent::Naziv, 1), s("Ostaje"));
    }
    postavke().postaviTekst(QStringLiteral("de_baza"),
                            mapa.filePath(QStringLiteral("nema/Baza.csv")));
    // Here a missing folder is reported by the return value and not by an exception, and the edits
    // stay marked as unsaved so that they can still be written elsewhere.
    EXPECT_FALSE(b.Spremi());
    EXPECT_TRUE(b.izmijenjeno());
}

TEST_F(Baza, AFailedWriteLeavesTheOldFileInItsPlaceUntouched) {
    BazaKlijenata b;
    napuni(b, {klijent({{1, "Stari klijent d.o.o."}})});
    ASSERT_TRUE(b.Spremi());
    const QByteArray stara = bajtovi(put);

    // A character the code page cannot hold stops the write after the old
    // file's copy was made.
    b.asg_Baza.setCell(TKlijent::Naziv, 1, s("Жуков"));
    b.oznaciIzmjenu();
    try {
        b.Spremi();
        FAIL() << "nije bacila";
    } catch (const Error& e) {
        // The message joins two parts: that the database was not saved, and the cause from the
        // encoding, which names the first letter without a CP1250 byte.
        EXPECT_TRUE(e.message().startsWith(s("Baza klijenata nije spremljena.\r\nZnak \"Ж\"")))
            << e.message().toStdString();
    }
    EXPECT_EQ(bajtovi(put), stara);
    // The copy made for the failed save is gone again, so the folder looks as it did before.
    EXPECT_EQ(datoteke(), QStringList{QStringLiteral("Baza.csv")});
    EXPECT_TRUE(b.izmijenjeno());

    // The disk refuses the bytes half way (a file size limit stands in for a full disk).
    b.asg_Baza.setCell(TKlijent::Naziv, 1, s("Novi klijent d.o.o."));
    b.asg_Baza.setRowCount(400);
    // 398 names of 40 letters, one byte each in CP1250, come to 15,920 bytes, well above the 4,096
    // allowed below, so the write is bound to break off part way.
    for (int r = 2; r < 400; ++r) b.asg_Baza.setCell(TKlijent::Naziv, r, QString(40, u'č'));
    // By default this signal ends the process when a write crosses the limit. Ignored, it lets the
    // write fail with EFBIG, which the program then reports like any other disk error.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit staro{};
    getrlimit(RLIMIT_FSIZE, &staro);
    rlimit malo = staro;
    malo.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &malo);
    // Stays empty if the save does not throw, and the check of its beginning then fails.
    QString poruka;
    try {
        b.Spremi();
    } catch (const Error& e) {
        poruka = e.message();
    }
    // Restored before the checks, because the limit applies to everything this process writes, the
    // next save included.
    setrlimit(RLIMIT_FSIZE, &staro);
    EXPECT_TRUE(
        poruka.startsWith(s("Baza klijenata nije spremljena.\r\nNe mogu zapisati datoteku")))
        << poruka.toStdString();
    EXPECT_EQ(bajtovi(put), stara);
    EXPECT_EQ(datoteke(), QStringList{QStringLiteral("Baza.csv")});

    // With room again the same grid is written and the renamed copy goes away.
    ASSERT_TRUE(b.Spremi());
    // The grid has not changed since the failed attempt, so a failed save must not have dropped or
    // spoiled the data it was given.
    EXPECT_NE(bajtovi(put), stara);
    EXPECT_EQ(datoteke(), QStringList{QStringLiteral("Baza.csv")});
}

// An older "x" copy does not stop the save, and the save does not delete
// it: it may be the only copy of a database that a save cut short lost.
TEST_F(Baza, AnOlderCopyDoesNotStopTheSaveAndStays) {
    BazaKlijenata b;
    napuni(b, {klijent({{1, "A"}})});
    ASSERT_TRUE(b.Spremi());
    QFile stara(mapa.filePath(QStringLiteral("Bazax.csv")));
    ASSERT_TRUE(stara.open(QIODevice::WriteOnly));
    // Contents that no save would produce, so any rewriting or replacing of the copy shows in the
    // bytes.
    stara.write("ostatak");
    stara.close();
    b.asg_Baza.setCell(TKlijent::Naziv, 1, s("B"));
    ASSERT_TRUE(b.Spremi());
    // Saved twice, since the second save meets both an existing database and the old copy.
    ASSERT_TRUE(b.Spremi());
    BazaKlijenata opet;
    opet.BazaOtvori();
    EXPECT_EQ(opet.asg_Baza.cell(TKlijent::Naziv, 1), s("B"));
    EXPECT_EQ(datoteke(), (QStringList{QStringLiteral("Baza.csv"), QStringLiteral("Bazax.csv")}));
    EXPECT_EQ(bajtovi(stara.fileName()), QByteArray("ostatak"));
}

// An older version renamed the database aside before writing it: a kill in
// between left only Bazax.csv. The copy is named, not passed over for an
// empty table; a save of whatever the grid holds leaves it alone, and it
// can be put back.
TEST_F(Baza, ADatabaseLeftOnlyAsItsCopyIsNamedKeptAndPutBack) {
    BazaKlijenata pisac;
    napuni(pisac, {klijent({{1, "Sačuvani d.o.o."}}), klijent({{1, "Drugi obrt"}})});
    ASSERT_TRUE(pisac.Spremi());
    const QString rezerva = mapa.filePath(QStringLiteral("Bazax.csv"));
    // Recreates the state after a save that was cut short: the copy is there and the database is
    // not.
    ASSERT_TRUE(QFile::rename(put, rezerva));
    const QByteArray sacuvana = bajtovi(rezerva);

    BazaKlijenata b;
    // The path of the copy is returned only while the database is missing. Further down it is
    // empty, first because a save has created the file and then because the copy has been put
    // back.
    EXPECT_EQ(b.rezervaBezBaze(), rezerva);
    EXPECT_EQ(b.BazaOtvori(), QString());
    EXPECT_EQ(b.brojKlijenata(), 1) << "the grid stays as it was";

    // A save with other clients while the copy lies beside it, done twice; the two saved clients
    // must still be in the copy afterwards.
    napuni(b, {klijent({{1, "Novi"}})});
    ASSERT_TRUE(b.Spremi());
    ASSERT_TRUE(b.Spremi());
    EXPECT_EQ(bajtovi(rezerva), sacuvana);
    EXPECT_EQ(b.rezervaBezBaze(), QString()) << "the database is there again";

    ASSERT_TRUE(QFile::remove(put));
    // Putting the copy back renames it to Baza.csv and loads it: the folder holds one file again
    // and the grid shows the two clients instead of "Novi".
    b.vratiRezervu();
    EXPECT_EQ(datoteke(), QStringList{QStringLiteral("Baza.csv")});
    EXPECT_EQ(b.brojKlijenata(), 2);
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Naziv, 2), s("Drugi obrt"));
    EXPECT_EQ(b.rezervaBezBaze(), QString());
}

TEST_F(Baza, ActivationKeepsUnsavedEditsAndOtherwiseShowsTheFileAsItIs) {
    BazaKlijenata b;
    napuni(b, {klijent({{1, "Na disku"}})});
    ASSERT_TRUE(b.Spremi());

    // Another program (or another window) writes the file meanwhile.
    auto drugiProgram = [&](const char* naziv) {
        Grid g(0, 0);
        GridDatoteka::load(g, put);
        g.setCell(TKlijent::Naziv, 1, s(naziv));
        g.setCell(TKlijent::Mjesto, 1, s(naziv));
        GridDatoteka::save(g, put);
        QFile(put).setFileTime(QFileInfo(put).lastModified().addSecs(5),
                               QFileDevice::FileModificationTime);
    };

    b.asg_Baza.setCell(TKlijent::Naziv, 1, s("Neuspremljeno"));
    // The handler for a finished cell edit. It returns no message here and marks the grid as
    // unsaved, which is what protects the edit when the form is activated.
    EXPECT_TRUE(b.celijaUredjena(TKlijent::Naziv, 1).isEmpty());
    drugiProgram("Izvana");
    EXPECT_EQ(b.FormActivate(), QString());
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Naziv, 1), s("Neuspremljeno"));
    EXPECT_TRUE(b.izmijenjeno());

    // Declined at closing: the next activation shows the file.
    b.odbaciIzmjene();
    b.FormActivate();
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Naziv, 1), s("Izvana"));

    // Nothing unsaved: a change on disk is loaded, an unchanged file is not read again.
    drugiProgram("Opet izvana");
    b.FormActivate();
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Mjesto, 1), s("Opet izvana"));
    // Set directly and without a mark, so the program does not know of it. If the activation read
    // the unchanged file again, this text would be gone.
    b.asg_Baza.setCell(TKlijent::Ulica, 1, s("samo u prikazu"));
    b.FormActivate();
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Ulica, 1), s("samo u prikazu"));

    // "Ažuriraj" is the user's own order to drop the edits.
    b.asg_Baza.setCell(TKlijent::Naziv, 1, s("Baci"));
    b.oznaciIzmjenu();
    // The edit is marked as unsaved, yet this command loads the file over it, where FormActivate()
    // would have kept it.
    ASSERT_TRUE(b.bt_azurirajClick());
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Naziv, 1), s("Opet izvana"));
}

TEST_F(Baza, RowsAreAddedRemovedAndRenumbered) {
    BazaKlijenata b;
    napuni(b, {klijent({{1, "A"}}), klijent({{1, "B"}}), klijent({{1, "C"}})});
    // The arguments are column and row, so the current client is B in row 2. The new row takes
    // that place, B moves to row 3, and the empty row becomes the current one.
    b.asg_Baza.setCurrentCell(1, 2);
    b.bt_tablica_red_dodajClick();
    ASSERT_EQ(b.brojKlijenata(), 4);
    EXPECT_EQ(b.asg_Baza.cell(1, 2), QString());
    EXPECT_EQ(b.asg_Baza.cell(1, 3), s("B"));
    EXPECT_EQ(b.asg_Baza.currentRow(), 2);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(b.asg_Baza.cell(0, r), QString::number(r));

    // Three removals at row 1 take A, the empty row and B in turn, as each time the next client
    // moves up.
    b.asg_Baza.setCurrentCell(1, 1);
    b.bt_tablica_red_brisiClick();
    b.bt_tablica_red_brisiClick();
    b.bt_tablica_red_brisiClick();
    ASSERT_EQ(b.brojKlijenata(), 1);
    EXPECT_EQ(b.asg_Baza.cell(1, 1), s("C"));
    EXPECT_EQ(b.asg_Baza.cell(0, 1), s("1"));

    // The only client is emptied, not removed; its kind and RNO number stay.
    b.asg_Baza.setCell(TKlijent::Www, 1, s("http://c.hr"));
    b.asg_Baza.setCell(TKlijent::Vrsta, 1, s("Osoba"));
    b.asg_Baza.setCell(TKlijent::Rno, 1, s("1234567"));
    b.bt_tablica_red_brisiClick();
    ASSERT_EQ(b.brojKlijenata(), 1);
    EXPECT_EQ(b.asg_Baza.cell(0, 1), s("1"));
    // Columns 1 to Www are emptied, while the number, the kind and the register number stay.
    for (int c = 1; c <= TKlijent::Www; ++c) EXPECT_EQ(b.asg_Baza.cell(c, 1), QString()) << c;
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Vrsta, 1), s("Osoba"));
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Rno, 1), s("1234567"));

    // The kind can still be emptied on its own, through the command for a single cell.
    b.isprazniCeliju(TKlijent::Vrsta, 1);
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Vrsta, 1), QString());
}

TEST_F(Baza, EditedCellsAreTrimmedAndChecked) {
    BazaKlijenata b;
    napuni(b, {klijent({})});
    const struct {
        int stupac;
        const char* upisano;
        const char* ostaje;
        const char* poruka;
    } slucajevi[] = {
        {TKlijent::Oib, " 69435151530 ", "69435151530", ""},
        {TKlijent::Oib, "6943515153", "6943515153", "OIB mora imati 11 brojeva! Ovaj broj ima 10."},
        {TKlijent::Oib, "", "", "OIB mora imati 11 brojeva! Ovaj broj ima 0."},
        {TKlijent::Www, "www.firma.hr ", "http://www.firma.hr", ""},
        {TKlijent::Www, "https://firma.hr", "https://firma.hr", ""},
        {TKlijent::Www, "HTTP://FIRMA.HR", "HTTP://FIRMA.HR", ""},
        {TKlijent::Www, "", "http://", ""},
        {TKlijent::Mjesto, "  Čakovec ", "Čakovec", ""},
    };
    for (const auto& sl : slucajevi) {
        b.asg_Baza.setCell(sl.stupac, 1, s(sl.upisano));
        EXPECT_EQ(b.celijaUredjena(sl.stupac, 1), s(sl.poruka)) << sl.upisano;
        EXPECT_EQ(b.asg_Baza.cell(sl.stupac, 1), s(sl.ostaje)) << sl.upisano;
    }
}

TEST_F(Baza, FilterLooksForTheTextInTheChosenColumnAndClosingKeepsTheClient) {
    BazaKlijenata b;
    napuni(b, {klijent({{1, "Alfa d.o.o."}, {6, "Zagreb"}, {18, "Ana"}, {19, "Horvat"}}),
               klijent({{1, "Beta obrt"}, {6, "Čakovec"}, {18, "Ivo"}, {19, "Kovač"}}),
               klijent({{1, "Gama d.o.o."}, {6, "Čakovec"}, {18, "Eva"}, {19, "Horvatić"}})});
    // A title leads to its column; a text that is no title, such as the prompt of the list, falls
    // back to the name.
    EXPECT_EQ(BazaKlijenata::stupacFiltera(s("OIB")), TKlijent::Oib);
    EXPECT_EQ(BazaKlijenata::stupacFiltera(s("Naziv obveznika")), TKlijent::Naziv);
    EXPECT_EQ(BazaKlijenata::stupacFiltera(s("Odaberi kolonu")), TKlijent::Naziv);

    b.ed_filterEnter();
    EXPECT_EQ(b.ed_filter.text(), QString());
    b.cb_stupci.userSelect(b.cb_stupci.indexOfText(s("Mjesto")));
    b.ed_filter.setText(s("čak"));
    b.cb_filter.setChecked(true);
    // The title row counts as shown, so 3 stands for two clients, both from Čakovec: "čak" is
    // found regardless of letter case.
    ASSERT_EQ(b.asg_Baza.displayRowCount(), 3);
    // Shown row 1 is row 2 of the whole table. cell() takes rows of the whole table, so the
    // numbers 1 and 2 of the shown clients are read at rows 2 and 3.
    EXPECT_EQ(b.asg_Baza.realRow(1), 2);
    EXPECT_EQ(b.asg_Baza.cell(0, 2), s("1"));
    EXPECT_EQ(b.asg_Baza.cell(0, 3), s("2"));
    EXPECT_EQ(b.asg_Baza.currentCol(), TKlijent::Naziv);

    // The client of filtered row 2 is chosen; closing lifts the filter and
    // renumbers, and the current row is still that client.
    b.asg_Baza.setCurrentCell(1, 3);
    b.iskljuciFilter();
    EXPECT_FALSE(b.asg_Baza.filterActive());
    EXPECT_FALSE(b.cb_filter.checked());
    // Without the filter Gama is the third client; had the shown position 2 been kept instead of
    // the client, this would be Beta.
    EXPECT_EQ(b.trenutniKlijent()[TKlijent::Naziv], s("Gama d.o.o."));
    EXPECT_EQ(b.asg_Baza.cell(0, 3), s("3"));

    // Changing the text while the filter is on switches it off.
    b.cb_stupci.userSelect(b.cb_stupci.indexOfText(s("Prezime")));
    b.ed_filter.setText(s("horvat"));
    b.cb_filter.setChecked(true);
    // "horvat" fits both Horvat and Horvatić, which with the titles makes three rows.
    EXPECT_EQ(b.asg_Baza.displayRowCount(), 3);
    EXPECT_EQ(b.asg_Baza.currentCol(), TKlijent::Prezime);
    b.ed_filter.setText(s("horvati"));
    EXPECT_FALSE(b.cb_filter.checked());
    // The new text is not applied by itself: all three clients and the titles are shown until the
    // filter is switched on again.
    EXPECT_EQ(b.asg_Baza.displayRowCount(), 4);
}

TEST_F(Baza, FindMovesToTheHitAndFindNextGoesOn) {
    BazaKlijenata b;
    napuni(b, {klijent({{1, "Alfa"}, {6, "Split"}}), klijent({{1, "Beta"}, {6, "Split"}})});
    b.asg_Baza.setCurrentCell(1, 1);
    // The search looks through all columns: from the name in row 1 it goes to the town in the same
    // row, and the next search reaches the town in row 2.
    ASSERT_TRUE(b.trazi(s("split"), 0));
    EXPECT_EQ(b.asg_Baza.currentRow(), 1);
    EXPECT_EQ(b.asg_Baza.currentCol(), TKlijent::Mjesto);
    ASSERT_TRUE(b.traziDalje());
    EXPECT_EQ(b.asg_Baza.currentRow(), 2);
    // The same text fails once letter case counts, since the cells hold "Split", and a part of a
    // cell fails when the whole cell must match.
    EXPECT_FALSE(b.trazi(s("split"), Grid::MatchCase));
    EXPECT_FALSE(b.trazi(s("Spl"), Grid::MatchFull));
}

TEST_F(Baza, ToolBarChecksAndConversions) {
    BazaKlijenata b;
    // One client for each outcome: a good OIB and an account with a hyphen; no OIB and an account
    // that is an IBAN already; a wrong OIB with the right one in the column for the older number,
    // and accounts of which only one can be converted.
    napuni(b, {klijent({{1, "Dobar"}, {21, "69435151530"}, {9, "2360000-1101234567"}}),
               klijent({{1, "Prazan"}, {11, "HR1210010051863000160"}}),
               klijent({{1, "Iz MB"},
                        {2, " 69435151530 "},
                        {21, "123"},
                        {9, "nepoznat"},
                        {11, "10010051863000160"}})});
    Nalazi k;
    b.ProvjeriOibe(k);
    // Each finding is followed by a line of 24 dashes. The client with the good OIB is not listed,
    // and a missing OIB counts as wrong.
    EXPECT_EQ(k.redovi(), (QStringList{s("Prazan; OIB:  nije dobar!"), QString(24, u'-'),
                                       s("Iz MB; OIB: 123 nije dobar!"), QString(24, u'-')}));

    b.RacuniUIban();
    // "HR", the check digits 60, then 2360000 and 1101234567 without the hyphen. The plain digits
    // of the third client are converted as well, while a finished IBAN and a text that is no
    // account stay as they are.
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Ziro1, 1), s("HR6023600001101234567"));
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Ziro2, 2), s("HR1210010051863000160"));
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Ziro1, 3), s("nepoznat"));
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Ziro2, 3), s("HR1210010051863000160"));

    b.MbUOib();
    // The wrong "123" is replaced by the trimmed number. The source cell keeps its spaces, and the
    // second client, with nothing to copy, stays without an OIB.
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Oib, 3), s("69435151530"));
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::MbJmbg, 3), s(" 69435151530 "));
    EXPECT_EQ(b.asg_Baza.cell(TKlijent::Oib, 2), QString());
    b.asg_Baza.setCell(TKlijent::Oib, 2, s("69435151530"));
    b.ProvjeriOibe(k);
    // The same list object is used again and holds this line alone, so a check replaces the
    // findings of the one before.
    EXPECT_EQ(k.redovi(), QStringList{s("Svi OIB-i su dobri!")});

    b.asg_Baza.setCurrentCell(1, 1);
    // Each call changes the kind of the current client to the other one, so two calls give first
    // "Društvo" and then "Osoba".
    b.promijeniVrstu();
    EXPECT_EQ(b.oznakaVrste(), s("Društvo"));
    b.promijeniVrstu();
    EXPECT_EQ(b.oznakaVrste(), s("Osoba"));

    b.cb_filter.setChecked(true);
    // With the filter on, the command does no more than switch it off and ask to be repeated; the
    // second call goes through.
    EXPECT_EQ(b.DodajRno(), s("Baza je bila filtrirana. Filter je isključen. Ponovite."));
    EXPECT_FALSE(b.cb_filter.checked());
    EXPECT_EQ(b.DodajRno(), QString());
    EXPECT_EQ(b.asg_Baza.colCount(), 27);
    EXPECT_EQ(b.stavkeNavigacije().value(7), s("Područni ured PU [7]"));
}

TEST_F(Baza, ExportWritesAWorkbookOfTheHeaderAndTheShownRows) {
    BazaKlijenata b;
    // The postal code and the OIB start with zeros, which a number cell would lose; the checks
    // below show that they are exported as text.
    napuni(b, {klijent({{1, "Čvorak d.o.o."}, {5, "01000"}, {21, "00012345678"}}),
               klijent({{1, "Žuta kuća"}, {6, "Đakovo"}}), klijent({{1, "Ćup"}})});
    const QString xlsx = mapa.filePath(QStringLiteral("baza.xlsx"));
    b.Izvezi(xlsx);
    std::vector<QStringList> redovi = test::citajXlsx(xlsx);
    // The titles and three clients.
    ASSERT_EQ(redovi.size(), 4u);
    EXPECT_EQ(redovi[0].value(7), s("Područni ured PU"));
    EXPECT_EQ(redovi[0].value(26), s("RNO broj"));
    EXPECT_EQ(redovi[1].value(0), s("1"));
    EXPECT_EQ(redovi[1].value(1), s("Čvorak d.o.o."));
    EXPECT_EQ(redovi[1].value(5), s("01000"));
    EXPECT_EQ(redovi[1].value(21), s("00012345678"));
    EXPECT_EQ(redovi[2].value(6), s("Đakovo"));
    EXPECT_EQ(test::imePrvogLista(xlsx), s("Baza klijenata"));

    b.ed_filter.setText(s("ž"));
    b.cb_filter.setChecked(true);
    b.Izvezi(xlsx);
    redovi = test::citajXlsx(xlsx);
    // Only the shown rows are exported: "ž" is found in "Žuta kuća" alone, which with the titles
    // makes two. The second export also replaces the workbook of the first.
    ASSERT_EQ(redovi.size(), 2u);
    EXPECT_EQ(redovi[1].value(1), s("Žuta kuća"));
}

TEST(Poveznice, OnlyWebAndMailAddressesAreOpened) {
    const struct {
        const char* tekst;
        const char* url;  // empty: refused
    } web[] = {
        {"http://www.firma.hr", "http://www.firma.hr"},
        {"https://firma.hr/o-nama?x=1", "https://firma.hr/o-nama?x=1"},
        {" www.firma.hr ", "http://www.firma.hr"},
        {"HTTPS://FIRMA.HR", "https://firma.hr"},
        {"http://", ""},
        {"", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://firma.hr", ""},
        {"smb://posluzitelj/dijeljeno", ""},
        {"mailto:a@b.hr", ""},
    };
    for (const auto& w : web) {
        if (*w.url) {
            EXPECT_EQ(WebPoveznica(s(w.tekst)).toString(), s(w.url)) << w.tekst;
        } else {
            EXPECT_THROW(WebPoveznica(s(w.tekst)), Error) << w.tekst;
        }
    }
    // The subject is percent-encoded in full: a plain "&" would end the subject and begin another
    // field of the mail link.
    EXPECT_EQ(
        EmailPoveznica(s("ured@firma.hr"), s("Računovodstvo Šimić & kći"))
            .toString(QUrl::FullyEncoded),
        s("mailto:ured@firma.hr?subject=Ra%C4%8Dunovodstvo%20%C5%A0imi%C4%87%20%26%20k%C4%87i"));
    EXPECT_EQ(EmailPoveznica(s(" ured@firma.hr "), QString()).toString(),
              s("mailto:ured@firma.hr"));
    // One plain address is accepted. Refused are an empty text, additions that would carry further
    // fields of a mail link, words that are no address, and two addresses at once.
    for (const char* los : {"", "ured@firma.hr?attach=/etc/passwd", "ured@firma.hr&cc=x@y.hr",
                            "nije adresa", "a@b.hr, c@d.hr"})
        EXPECT_THROW(EmailPoveznica(s(los), QString()), Error) << los;
}

TEST_F(Baza, AFileItSavedReadsAndSavesBackByteForByte) {
    {
        BazaKlijenata b;
        b.asg_Baza.setRowCount(3);
        for (int r = 1; r < 3; ++r)
            for (int c = 1; c < TKlijent::BrojStupaca; ++c)
                b.asg_Baza.setCell(c, r, tekstCelije(c, r));
        b.Prenumeriraj();
        b.oznaciIzmjenu();
        ASSERT_TRUE(b.Spremi());
    }
    const QByteArray prvi = bajtovi(put);
    BazaKlijenata b;
    EXPECT_EQ(b.BazaOtvori(), QString());
    // No cell is changed between loading and saving, so a difference in the bytes could only come
    // from the reading or the writing.
    b.oznaciIzmjenu();
    ASSERT_TRUE(b.Spremi());
    EXPECT_EQ(bajtovi(put), prvi);
}

// A process saving a database of 10,000 clients is killed at random points of
// its saves: the file is always a whole database, the old one or the new one,
// never missing or cut. What a kill leaves beside it is the "x" copy or a
// temporary file of the safe write, which a later write removes once stale.
TEST_F(Baza, KilledWhileSavingTheFileIsAlwaysTheOldOrTheNewDatabase) {
    BazaKlijenata b;
    constexpr int kKlijenata = 10000;
    b.asg_Baza.setRowCount(kKlijenata + 1);
    for (int r = 1; r <= kKlijenata; ++r) {
        b.asg_Baza.setCell(TKlijent::Naziv, r, QStringLiteral("Klijent %1 d.o.o.").arg(r));
        b.asg_Baza.setCell(TKlijent::Mjesto, r, s("Čakovec"));
        // Padded with zeros to eleven digits: client 1 gets 00000000001.
        b.asg_Baza.setCell(TKlijent::Oib, r, QStringLiteral("%1").arg(r, 11, 10, QChar(u'0')));
        b.asg_Baza.setCell(TKlijent::Vrsta, r, TKlijent::Drustvo());
    }
    b.Prenumeriraj();
    // The two versions differ only in the name of the first client. B is saved first and A last,
    // so A is on disk when the first round starts; the program started below has to write the same
    // two versions for the comparison to hold.
    b.asg_Baza.setCell(TKlijent::Naziv, 1, s("B"));
    b.oznaciIzmjenu();
    ASSERT_TRUE(b.Spremi());
    const QByteArray novaB = bajtovi(put);
    b.asg_Baza.setCell(TKlijent::Naziv, 1, s("A"));
    b.oznaciIzmjenu();
    QElapsedTimer sat;
    sat.start();
    ASSERT_TRUE(b.Spremi());
    // The length of one save in microseconds, at least 1,000, so that the range of kill times does
    // not shrink to nothing on a fast disk.
    const qint64 spremanjeUs = std::max<qint64>(sat.nsecsElapsed() / 1000, 1000);
    const QByteArray staraA = bajtovi(put);
    ASSERT_NE(staraA, novaB);

    const unsigned sjeme = std::random_device{}();
    // Adds the seed to the message of a failed check, so that the same sequence of kill times can
    // be drawn again.
    SCOPED_TRACE("sjeme " + std::to_string(sjeme));
    std::mt19937 slucaj(sjeme);
    // Kills land anywhere in the first few saves of each run.
    std::uniform_int_distribution<qint64> kada(0, 3 * spremanjeUs);
    const QString rezerva = mapa.filePath(QStringLiteral("Bazax.csv"));
    int usredSpremanja = 0;
    for (int krug = 0; krug < 6; ++krug) {
        QProcess dijete;
        dijete.start(QStringLiteral(VELTRANO_SPREMANJE_BAZE), {put});
        // The child must have written some output before the waiting time starts; otherwise kills
        // could land in its start-up, before any save.
        ASSERT_TRUE(dijete.waitForReadyRead(60000)) << dijete.readAllStandardError().toStdString();
        std::this_thread::sleep_for(std::chrono::microseconds(kada(slucaj)));
        ::kill(static_cast<pid_t>(dijete.processId()), SIGKILL);
        ASSERT_TRUE(dijete.waitForFinished(60000));
        const QByteArray sada = bajtovi(put);
        // Compared with both whole files, so a missing, shortened or mixed database fails alike;
        // the message then tells which it was and what lies in the folder.
        EXPECT_TRUE(sada == staraA || sada == novaB)
            << "krug " << krug << ": " << (QFileInfo::exists(put) ? "oštećena" : "nema je")
            << ", u mapi: " << datoteke().join(u' ').toStdString();
        // The copy stands from the start of a save to its end; each run
        // starts without one, so that each tells whether its kill came in
        // the middle of a save.
        if (QFileInfo::exists(rezerva)) ++usredSpremanja;
        QFile::remove(rezerva);
    }
    // Without this the test could pass with every kill landing between saves, proving nothing.
    EXPECT_GT(usredSpremanja, 0) << "no kill came while a save was running";

    for (const QString& ime : datoteke()) {
        if (ime == u"Baza.csv") continue;
        EXPECT_TRUE(text::isTemporaryFileName(ime)) << ime.toStdString();
        QFile f(mapa.filePath(ime));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Sets the leftovers back to 660 seconds of age, past the limit of 600, instead of
        // waiting. The killed processes no longer hold their locks, so the next save may remove
        // them.
        f.setFileTime(QDateTime::currentDateTime().addSecs(-text::kStaleTemporarySeconds - 60),
                      QFileDevice::FileModificationTime);
    }
    BazaKlijenata opet;
    opet.BazaOtvori();
    EXPECT_EQ(opet.brojKlijenata(), kKlijenata);
    opet.oznaciIzmjenu();
    ASSERT_TRUE(opet.Spremi());
    // Loading finds all clients, and one ordinary save clears what the kills left behind.
    EXPECT_EQ(datoteke(), QStringList{QStringLiteral("Baza.csv")});
}
