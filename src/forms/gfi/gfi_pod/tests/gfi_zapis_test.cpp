/*
 * Tests saving and opening the six sheets of a GFI-POD statement as a file of 292-byte records.
 * Files come from two sides: the form's own save, and zapisWindows, which builds records byte by
 * byte so that reader and writer are held to a layout spelled out here and not just to each other.
 * The fixture gives each test a temporary folder, an empty archive and a fixed clock. Results are
 * compared as file bytes, as parsed records or as cell texts, and a refused open or save must
 * throw Error and leave the sheets or the earlier file unchanged.
 */
#include "forms/gfi/gfi_pod/gfi_zapis.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include "common/arhiva.h"
#include "common/datoteke.h"
#include "common/lista_obrazaca.h"
#include "common/paths.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/text/text.h"

using namespace veltrano;
using namespace veltrano::gfi;

void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The tests pick a sheet by its index in this array, so g(1) is sg_bil and g(3) is sg_pod_dop;
// reordering the names would silently point the checks at other sheets.
constexpr const char* kListovi[6] = {"sg_referentna", "sg_bil",     "sg_rdg",
                                     "sg_pod_dop",    "sg_pod_nti", "sg_pod_ntd"};

// A record as the Windows program lays it out, byte by byte: each text a
// length byte and its CP1250 characters, `smece` filling the rest of every
// field and the padding (the program leaves whatever its buffer held there).
QByteArray zapisWindows(const char* grid, qint32 verzija, const QByteArray& aop,
                        const QByteArray& prethodna, const QByteArray& tekuca,
                        const QByteArray& tekst, qint32 red, char smece = '\0') {
    // Fields start at 0, 24, 28, 32, 58, 84 and 288. A text field spends its first byte on the
    // length, which leaves 23 characters for the grid name, 3 for the AOP code, 25 for each amount
    // and 200 for the text; bytes 285 to 287 are padding.
    QByteArray z(292, smece);
    auto tekstPolja = [&z](int od, const QByteArray& t) {
        // The same number of bytes is replaced as inserted, so the record stays 292 long. The
        // caller must keep a text within its field, since a longer one would run into the next
        // field.
        z[od] = char(t.size());
        z.replace(od + 1, t.size(), t);
    };
    tekstPolja(0, QByteArray(grid));
    // Integers are stored little-endian whatever the byte order of the machine running the test.
    qToLittleEndian<qint32>(verzija, z.data() + 24);
    tekstPolja(28, aop);
    tekstPolja(32, prethodna);
    tekstPolja(58, tekuca);
    tekstPolja(84, tekst);
    qToLittleEndian<qint32>(red, z.data() + 288);
    return z;
}

QByteArray cp(const char* utf8) {
    // In CP1250 a letter such as č is one byte, so the length byte counts characters; in UTF-8 it
    // would be two.
    return text::toCp1250OrThrow(QString::fromUtf8(utf8));
}

QByteArray bajtovi(const QString& put) {
    // A file that cannot be opened gives the same empty array as an empty file.
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void napisi(const QString& put, const QByteArray& b) {
    // The file is closed, and so flushed, when f goes out of scope, which lets the caller open the
    // path right after the call. Opening with WriteOnly truncates, so a path can be reused for the
    // next case.
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

struct Gfi {
    // Must be declared before motor, which is constructed with a reference to it and destroyed
    // first.
    ControlRegistry kontrole;
    GfiPod motor{kontrole};
    Grid& g(int i) { return kontrole.get<GridControl>(QString::fromUtf8(kListovi[i])).grid(); }
    // Every cell of every sheet, as text.
    QStringList stanje() {
        // Each entry starts with the sheet name and row number, so a failed comparison of two
        // lists shows where the sheets differ.
        QStringList out;
        for (int i = 0; i < 6; ++i)
            for (int r = 0; r < g(i).rowCount(); ++r)
                out << QString::fromUtf8(kListovi[i]) + u'/' + QString::number(r) + u'/' +
                           g(i).rowCells(r).join(u'|');
        return out;
    }
};

// Every test starts with no archive list nor recent lists, on a fixed day.
class GfiDokument : public ::testing::Test {
protected:
    void SetUp() override {
        // The archive file, the recent lists on disk and the copies held in memory are all
        // cleared, because the archive and list objects are shared by the tests of one process.
        QFile::remove(PutArhive());
        QDir(paths::MapaProizvodjaca() + QStringLiteral("Obrasci")).removeRecursively();
        // A fresh window takes dates from the clock, so the expected file bytes and the year in
        // the suggested name hold only on a fixed day.
        Clock::setNowSource([] { return QDateTime(QDate(2025, 3, 5), QTime(9, 30, 15)); });
        arhivaObrazaca().isprazni();
        listaObrazaca().ListaObrazacaPut.clear();
        OcistiGrid(listaObrazaca().sg_obrasci);
    }
    // Later tests in the same process get the real time back.
    void TearDown() override { Clock::reset(); }
    QString put(const char* ime) const { return mapa.filePath(QString::fromUtf8(ime)); }
    // A new folder for each test, removed with the fixture, so equal file names in different tests
    // do not meet.
    QTemporaryDir mapa;
};

// The six sheets filled: general data with Croatian letters, notes and
// amounts on every statement sheet.
void popuni(Gfi& f) {
    // setCell takes the column first and the row second. Row 58 here is filled as well as row 15,
    // to reach far down the sheet.
    f.g(0).setCell(1, 15, QStringLiteral("Čađavi Šišmiš d.o.o."));
    f.g(0).setCell(1, 16, QStringLiteral("Žitnjak 12, Đakovo"));
    f.g(0).setCell(1, 58, QStringLiteral("zadnji"));
    // On this sheet column 4 is the note, 5 the previous year and 6 the current year. Row 130 is
    // the lowest row the reader accepts; a record for row 131 is refused in a test below.
    f.g(1).setCell(4, 3, QStringLiteral("1."));
    f.g(1).setCell(5, 3, QStringLiteral("1.234,56"));
    f.g(1).setCell(6, 10, QStringLiteral("-7,00"));
    f.g(1).setCell(5, 130, QStringLiteral("3,00"));
    // The columns of sg_rdg lie one further right than those of sg_bil: note 5, previous year 6,
    // current year 7.
    f.g(2).setCell(5, 4, QStringLiteral("bilj. š"));
    f.g(2).setCell(6, 4, QStringLiteral("100,00"));
    f.g(2).setCell(7, 9, QStringLiteral("2.000.000,00"));
    // sg_pod_dop has its amounts in columns 3 and 4; the two cash flow sheets below use 4, 5 and 6
    // like sg_bil.
    f.g(3).setCell(3, 3, QStringLiteral("5,00"));
    f.g(3).setCell(4, 82, QStringLiteral("6,00"));
    f.g(4).setCell(4, 5, QStringLiteral("ć"));
    f.g(4).setCell(6, 54, QStringLiteral("8,00"));
    f.g(5).setCell(5, 3, QStringLiteral("9,00"));
    f.g(5).setCell(4, 48, QStringLiteral("x"));
}

}  // namespace

TEST_F(GfiDokument, AFilledStatementSavedAndReopenedHasEveryCell) {
    Gfi a;
    popuni(a);
    SpremiGfiURecord(a.motor, put("a.gfi"));
    EXPECT_EQ(bajtovi(put("a.gfi")).size() % 292, 0);

    Gfi b;
    // Cells the document does not carry are emptied first.
    b.g(1).setCell(5, 20, QStringLiteral("55,00"));
    // An old value on a row that a leaves empty: without emptying first it would survive the
    // opening and show up in the comparison of all cells.
    b.g(0).setCell(1, 30, QStringLiteral("staro"));
    otvori_gfi_pod_2012(b.motor, put("a.gfi"), true);
    EXPECT_EQ(b.stanje(), a.stanje());

    // Saving what was read gives the same file.
    SpremiGfiURecord(b.motor, put("b.gfi"));
    // Equal bytes also show that nothing from the earlier content of b, nor the order of its
    // records, reaches the file.
    EXPECT_EQ(bajtovi(put("b.gfi")), bajtovi(put("a.gfi")));
}

// The document holds the codes of the general data only: opening shows their
// meanings, the county and the country by name again, and drops the names of
// the statement shown before; the year of the statements comes back as saved.
TEST_F(GfiDokument, OpeningShowsTheNamesOfTheSavedCodesAgain) {
    Gfi a;
    a.g(0).setCell(1, 1, QStringLiteral("2023"));
    // Just the code is set here; its name in column 2 has to be worked out by the opening.
    a.g(0).setCell(1, 28, QStringLiteral("2"));
    a.g(0).setCell(1, 23, QStringLiteral("21"));
    a.g(0).setCell(2, 23, QStringLiteral("GRAD ZAGREB"));
    SpremiGfiURecord(a.motor, put("a.gfi"));

    Gfi b;
    // Row 6 has a code and a name in b but is not set in a, so both must go, not just the code.
    b.g(0).setCell(1, 6, QStringLiteral("50"));
    b.g(0).setCell(2, 6, QStringLiteral("stari opis"));
    b.g(0).setCell(2, 23, QStringLiteral("ZADARSKA ŽUPANIJA"));
    otvori_gfi_pod_2012(b.motor, put("a.gfi"), true);
    EXPECT_EQ(b.g(0).cell(1, 1), QStringLiteral("2023"));
    EXPECT_EQ(b.g(0).cell(2, 28), QStringLiteral("Mali poduzetnik"));
    EXPECT_EQ(b.g(0).cell(1, 23), QStringLiteral("21"));
    EXPECT_EQ(b.g(0).cell(2, 23), QStringLiteral("GRAD ZAGREB"));
    EXPECT_EQ(b.g(0).cell(2, 6), QString());
    // Row 26 gets no code in this test, and its name cell then shows the prompt to choose one.
    EXPECT_EQ(b.g(0).cell(2, 26), QStringLiteral("Odabrati..."));
    // Refilling the names must not undo the joined cells: the name in row 15 still spans two
    // columns.
    EXPECT_EQ(b.motor.sg_referentna().spanAt(1, 15).cols, 2);
}

TEST_F(GfiDokument, WindowsFileOpensAndSavesBackToTheSameBytes) {
    // The AOP codes are the sheets' own, as the Windows program writes them.
    Gfi prazan;
    // Takes the column before the row, like cell(), and reads from a sheet that no test step has
    // changed.
    const auto aop = [&](int list, int stupac, int red) {
        return prazan.g(list).cell(stupac, red).toLatin1();
    };
    // Builds the same document with a chosen filler byte. The stated return type makes the joined
    // records one QByteArray; where Qt evaluates + lazily, a deduced type would refer to
    // temporaries that are already gone.
    auto dokument = [&](char smece) -> QByteArray {
        // The records follow the order of the sheets and, within a sheet, rising rows, which is
        // the order the save has to produce for the final comparison. The first three sheets carry
        // layout 18 and the last three 16.
        return zapisWindows("sg_referentna", 18, "", "", "", "01.01.2024", 2, smece) +
               zapisWindows("sg_referentna", 18, "", "", "", "31.12.2024", 3, smece) +
               zapisWindows("sg_referentna", 18, "", "", "", cp("Čađavi Šišmiš d.o.o."), 15,
                            smece) +
               // The date of compilation, which a fresh window fills with today.
               zapisWindows("sg_referentna", 18, "", "", "", "28.02.2025", 54, smece) +
               zapisWindows("sg_bil", 18, aop(1, 3, 3), "1.234,56", "", "1.", 3, smece) +
               zapisWindows("sg_bil", 18, aop(1, 3, 10), "", "-7,00", "", 10, smece) +
               zapisWindows("sg_rdg", 18, aop(2, 4, 4), "", "100,00", cp("bilj. ž"), 4, smece) +
               zapisWindows("sg_pod_dop", 16, aop(3, 2, 3), "5,00", "", "", 3, smece) +
               zapisWindows("sg_pod_nti", 16, aop(4, 3, 54), "", "8,00", cp("Đ"), 54, smece) +
               zapisWindows("sg_pod_ntd", 16, aop(5, 3, 3), "9,00", "", "", 3, smece);
    };
    // The Windows program leaves stray bytes after its texts; readers ignore them.
    napisi(put("win.gfi"), dokument('\x7f'));
    Gfi f;
    otvori_gfi_pod_2012(f.motor, put("win.gfi"), true);
    EXPECT_EQ(f.g(0).cell(1, 15), QStringLiteral("Čađavi Šišmiš d.o.o."));
    EXPECT_EQ(f.g(1).cell(4, 3), QStringLiteral("1."));
    EXPECT_EQ(f.g(1).cell(5, 3), QStringLiteral("1.234,56"));
    EXPECT_EQ(f.g(1).cell(6, 10), QStringLiteral("-7,00"));
    EXPECT_EQ(f.g(2).cell(5, 4), QStringLiteral("bilj. ž"));
    EXPECT_EQ(f.g(2).cell(7, 4), QStringLiteral("100,00"));
    EXPECT_EQ(f.g(3).cell(3, 3), QStringLiteral("5,00"));
    EXPECT_EQ(f.g(4).cell(4, 54), QStringLiteral("Đ"));
    EXPECT_EQ(f.g(4).cell(6, 54), QStringLiteral("8,00"));
    EXPECT_EQ(f.g(5).cell(5, 3), QStringLiteral("9,00"));

    SpremiGfiURecord(f.motor, put("opet.gfi"));
    // Compared with the zero-filled document, since the save writes zeros where the opened file
    // had 0x7f; all the lengths, texts and numbers must match.
    EXPECT_EQ(bajtovi(put("opet.gfi")), dokument('\0'));
}

TEST_F(GfiDokument, RowsThatBecomeRecords) {
    Gfi f;
    // Row 69, the liabilities heading: a current-year number alone writes
    // nothing, a note writes the row, which the reader never fills.
    f.g(1).setCell(6, 69, QStringLiteral("4,00"));
    std::vector<GfiZapis> z = zapisiListova(f.motor);
    // Looks at every record, whatever its grid; no other sheet has a filled row 69 here.
    EXPECT_TRUE(std::none_of(z.begin(), z.end(), [](const GfiZapis& r) { return r.Red == 69; }));
    // The note makes the row count, and the number that could not do so alone is then written
    // along with it.
    f.g(1).setCell(4, 69, QStringLiteral("b"));
    // Amounts are cut to 25 characters, texts to 200.
    f.g(1).setCell(5, 5, QString(30, u'1'));
    f.g(0).setCell(1, 20, QString(250, u'č'));
    z = zapisiListova(f.motor);
    // Returns a copy, and an empty record when none matches, so a missing row fails the comparison
    // with a readable value. It sees the latest z because it captures by reference.
    auto nadji = [&z](const char* grid, int red) {
        for (const GfiZapis& r : z)
            if (r.Grid == QLatin1String(grid) && r.Red == red) return r;
        return GfiZapis{};
    };
    EXPECT_EQ(nadji("sg_bil", 69).Tekst, QStringLiteral("b"));
    EXPECT_EQ(nadji("sg_bil", 69).Tekuca, QStringLiteral("4,00"));
    EXPECT_EQ(nadji("sg_bil", 5).Prethodna, QString(25, u'1'));
    EXPECT_EQ(nadji("sg_referentna", 20).Tekst, QString(200, u'č'));
    EXPECT_EQ(nadji("sg_referentna", 20).Verzija, 18);
    EXPECT_EQ(nadji("sg_bil", 5).Verzija, 18);

    SpremiGfiURecord(f.motor, put("r.gfi"));
    Gfi g;
    // OtvoriRecordUGfi is called directly, without the emptying that otvori_gfi_pod_2012 does, so
    // a cell it skips keeps its text. Row 69 is in the file with note "b" and "4,00", yet neither
    // reaches the sheet.
    g.g(1).setCell(6, 69, QStringLiteral("ostaje"));
    OtvoriRecordUGfi(g.motor, put("r.gfi"));
    EXPECT_EQ(g.g(1).cell(6, 69), QStringLiteral("ostaje"));
    EXPECT_EQ(g.g(1).cell(4, 69), QString());
    EXPECT_EQ(g.g(1).cell(5, 5), QString(25, u'1'));
    // The 200 letters take 200 bytes in CP1250 and fill the field exactly. Their length is above
    // 127, so it has to be read as an unsigned byte.
    EXPECT_EQ(g.g(0).cell(1, 20), QString(200, u'č'));
}

TEST_F(GfiDokument, EmptyMainSheetsBeginWithLayoutSixteen) {
    Gfi f;
    // A fresh window already holds dates in column 1, which would be saved as general data; row 0
    // is the heading.
    for (int r = 1; r < f.g(0).rowCount(); ++r) f.g(0).setCell(1, r, QString());
    f.g(3).setCell(4, 10, QStringLiteral("1,00"));
    SpremiGfiURecord(f.motor, put("prazno.gfi"));
    const std::vector<GfiZapis> z = zapisiIzBajtova(bajtovi(put("prazno.gfi")), "prazno.gfi");
    // Stops the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(z.front().Grid, QStringLiteral("sg_pod_dop"));
    EXPECT_EQ(z.front().Verzija, 16);
}

TEST_F(GfiDokument, DamagedOrUnknownFilesLeaveTheSheetsAsTheyWere) {
    // A valid record goes first, so a fault in the second shows both that records are counted from
    // 1 and that nothing is written to the sheets before the whole file has been checked.
    const QByteArray dobar = zapisWindows("sg_referentna", 18, "", "", "", "x", 15);
    auto sLengthom = [&](int od, int n) -> QByteArray {
        QByteArray z = zapisWindows("sg_bil", 18, "", "", "", "", 5);
        // Changes just the length byte. The values used, 24, 4, 26 and 201, are each one more than
        // the field holds.
        z[od] = char(n);
        return dobar + z;
    };
    // Each message is a fragment that the error must contain. In the first case 392 bytes make one
    // whole record and 100 bytes of a second; the last case is not made of records at all and gets
    // the version message instead of the one about an incomplete record.
    const struct {
        const char* naziv;
        QByteArray sadrzaj;
        const char* poruka;
    } slucajevi[] = {
        {"length not a multiple of 292", dobar + QByteArray(100, '\0'), "zapis 2 je nepotpun"},
        {"grid name longer than its field", sLengthom(0, 24), "zapis 2 ima preveliku"},
        {"AOP longer than its field", sLengthom(28, 4), "zapis 2 ima preveliku"},
        {"amount longer than its field", sLengthom(58, 26), "zapis 2 ima preveliku"},
        {"text longer than its field", sLengthom(84, 201), "zapis 2 ima preveliku"},
        {"row past the sheet", dobar + zapisWindows("sg_bil", 18, "", "1,00", "", "", 131),
         "zapis 2 upisuje redak 131"},
        {"row in the heading", dobar + zapisWindows("sg_rdg", 18, "", "1,00", "", "", 1),
         "zapis 2 upisuje redak 1"},
        {"negative row", dobar + zapisWindows("sg_pod_ntd", 18, "", "", "", "", -4),
         "zapis 2 upisuje redak -4"},
        {"unknown layout number", zapisWindows("sg_referentna", 5, "", "", "", "x", 15),
         "Program ne može otvoriti ovu verziju dokumenta."},
        {"older layout, not read here yet", zapisWindows("sg_referentna", 17, "", "", "", "", 1),
         "Program ne može otvoriti ovu verziju dokumenta."},
        {"text of another year", "bila1,2012\r\n", "Program ne može otvoriti ovu verziju"},
    };
    for (const auto& s : slucajevi) {
        napisi(put("o.gfi"), s.sadrzaj);
        Gfi f;
        popuni(f);
        // Taken from filled sheets, so that emptying them before the check would be noticed as
        // well.
        const QStringList prije = f.stanje();
        try {
            otvori_gfi_pod_2012(f.motor, put("o.gfi"), true);
            // Does not leave the test, so the sheets are still compared and the remaining cases
            // still run.
            ADD_FAILURE() << s.naziv << ": no message";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(s.poruka)))
                << s.naziv << ": " << e.message().toStdString();
        }
        EXPECT_EQ(f.stanje(), prije) << s.naziv;
    }
}

TEST_F(GfiDokument, RecordsOfOtherGridsAreSkipped) {
    // Row 9999 would be refused on a known sheet, so the unknown name must be skipped before its
    // row is checked. SG_BIL shows that names are compared with regard to case.
    napisi(put("d.gfi"), zapisWindows("sg_referentna", 18, "", "", "", "a", 15) +
                             zapisWindows("sg_nepoznata", 18, "", "1,00", "", "", 9999) +
                             zapisWindows("SG_BIL", 18, "", "2,00", "", "", 5));
    Gfi f;
    otvori_gfi_pod_2012(f.motor, put("d.gfi"), true);
    EXPECT_EQ(f.g(0).cell(1, 15), QStringLiteral("a"));
    EXPECT_EQ(f.g(1).cell(5, 5), QString());
}

TEST_F(GfiDokument, ClearingKeepsThePeriodAndTheCompilation) {
    Gfi f;
    popuni(f);
    // Marks the kept rows 2, 3, 54 and 55 together with the rows just beside them, so a range that
    // is one row too wide or too narrow is caught.
    for (int r : {1, 2, 3, 4, 53, 54, 55, 56}) f.g(0).setCell(1, r, QStringLiteral("v"));
    f.g(0).setCell(2, 20, QStringLiteral("stupac 2"));
    // AOP codes are part of the sheet's fixed text, and clearing the amounts must leave them.
    const QString aop = f.g(2).cell(4, 4);
    GFI_POD_ISPRAZNI(f.motor);
    for (int r : {2, 3, 54, 55}) EXPECT_EQ(f.g(0).cell(1, r), QStringLiteral("v")) << r;
    for (int r : {1, 4, 15, 53, 56, 58}) EXPECT_EQ(f.g(0).cell(1, r), QString()) << r;
    EXPECT_EQ(f.g(0).cell(2, 20), QStringLiteral("stupac 2"));
    EXPECT_EQ(f.g(2).cell(4, 4), aop);
    EXPECT_EQ(f.g(1).cell(5, 3), QString());
    EXPECT_EQ(f.g(3).cell(4, 82), QString());
    EXPECT_EQ(f.g(5).cell(4, 48), QString());
}

TEST_F(GfiDokument, ASaveThatMeetsANonNumberKeepsTheEarlierFile) {
    Gfi f;
    popuni(f);
    SpremiGfiURecord(f.motor, put("s.gfi"));
    const QByteArray prije = bajtovi(put("s.gfi"));
    // Set by code, so no edit check sees it and the save is the first to meet it.
    f.g(2).setCell(6, 30, QStringLiteral("dvjesto"));
    try {
        SpremiGfiURecord(f.motor, put("s.gfi"));
        ADD_FAILURE() << "no message";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("RDG"))) << e.message().toStdString();
    }
    EXPECT_EQ(bajtovi(put("s.gfi")), prije);
    // One file means that no partly written or temporary one stays behind; Hidden is needed to
    // count names that begin with a dot.
    EXPECT_EQ(QDir(mapa.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(GfiDokument, AnInvalidPeriodEndStopsTheSaveNamingRowThree) {
    // An empty date, a thirteenth month and a date in another order than day.month.year.
    for (const char* kraj : {"", "31.13.2024", "2024-12-31"}) {
        Gfi f;
        f.g(0).setCell(1, 3, QString::fromUtf8(kraj));
        // Both the suggested name and the save depend on the period end, and each must refuse it
        // on its own.
        for (auto&& korak : {std::function<void()>([&] { predlozeniNazivGfi(f.motor, 0); }),
                             std::function<void()>([&] { spremiGfiPod(f.motor, put("p.gfi")); })}) {
            try {
                korak();
                ADD_FAILURE() << kraj;
            } catch (const Error& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("redak 3"))) << kraj;
            }
        }
        EXPECT_FALSE(QFileInfo::exists(put("p.gfi")));
    }
}

TEST_F(GfiDokument, SaveWritesTheArchiveRowOnceAndRefreshesTheRecentList) {
    Gfi f;
    popuni(f);
    // popuni sets neither a year nor a period, so 2024 comes from what a fresh window holds on the
    // fixed day in March 2025.
    EXPECT_EQ(predlozeniNazivGfi(f.motor, 0),
              NazivDokumenta(QStringLiteral("Obrazac GFI-POD"),
                             QStringLiteral("Čađavi Šišmiš d.o.o."), QStringLiteral("2024"), 0));
    // The archive and the recent list are searched below for exactly this text, so the path is
    // brought to its final form before it is saved.
    const QString p = putOvogSustava(put("arh.gfi"));
    EXPECT_TRUE(spremiGfiPod(f.motor, p).isEmpty());
    // The second save to the same path must update the existing row and list entry, not add
    // others.
    EXPECT_TRUE(spremiGfiPod(f.motor, p).isEmpty());
    const Grid& a = arhivaObrazaca().sg_arhiva;
    int redova = 0;
    for (int r = 1; r < a.rowCount(); ++r)
        if (a.cell(arh::File, r) == p) {
            ++redova;
            EXPECT_EQ(a.cell(arh::Obrazac, r), QStringLiteral("GFI-POD"));
            EXPECT_EQ(a.cell(arh::Klijent, r), QStringLiteral("Čađavi Šišmiš d.o.o."));
            EXPECT_EQ(a.cell(arh::Forma, r), QStringLiteral("4"));
            EXPECT_EQ(a.cell(arh::Tab, r), QStringLiteral("0"));
        }
    EXPECT_EQ(redova, 1);
    // The list has to be loaded for this form before its grid can be counted. The path is looked
    // for in each column, and a second entry would raise the count to 2.
    listaObrazaca().sg_obrasci_otvori(QStringLiteral("GFI_POD_13"));
    const Grid& l = listaObrazaca().sg_obrasci;
    int uListi = 0;
    for (int r = 1; r < l.rowCount(); ++r)
        for (int c = 0; c < l.colCount(); ++c)
            if (l.cell(c, r) == p) ++uListi;
    EXPECT_EQ(uListi, 1);
}
