#include "platform/sheets/workbook.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/archive/archive.h"
#include "platform/base/error.h"
#include "platform/sheets/sheets.h"
#include "platform/sheets/xls_proces.h"

using namespace veltrano;
using sheets::Workbook;

namespace {

QString fixture(const char* ime) {
    return QStringLiteral(VELTRANO_TEST_DIR "/fixtures/") + QString::fromLatin1(ime);
}

QString porukaCitanja(const QString& path) {
    try {
        (void)Workbook::read(path);
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("<pročitano>");
}

void pisi(const QString& path, const QByteArray& bajtovi) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bajtovi);
}

class Twins : public ::testing::TestWithParam<const char*> {};

}  // namespace

// The two formats of one workbook read to the same cells: text as written
// (leading zeros kept), numbers as a Croatian Excel shows them, the date cell
// of the older format as a date.
TEST_P(Twins, CellsBySheetAddressAndRowColumn) {
    const Workbook wb = Workbook::read(fixture(GetParam()));
    EXPECT_EQ(wb.sheetNames(), (QStringList{QStringLiteral("Podaci"), QStringLiteral("Uputa")}));
    const sheets::ReadSheet* p = wb.sheet(QStringLiteral("podaci"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cell(QStringLiteral("A1")), QStringLiteral("Naziv"));
    EXPECT_EQ(p->cell(2, 2), QStringLiteral("Čćžšđ ČĆŽŠĐ d.o.o."));
    EXPECT_EQ(p->cell(QStringLiteral("$C$3")), QStringLiteral("1234,56"));
    EXPECT_EQ(p->cell(QStringLiteral("d4")), QStringLiteral("42"));
    EXPECT_EQ(p->cell(7, 1), QStringLiteral("01234567896"));
    EXPECT_EQ(p->cell(10, 12), QStringLiteral("-0,5"));
    EXPECT_EQ(p->cell(1, 2), QString());
    EXPECT_EQ(p->cell(QStringLiteral("nije adresa")), QString());
    EXPECT_EQ(p->cell(0, 1), QString());
    const sheets::ReadSheet* u = wb.sheet(QStringLiteral("Uputa"));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->cell(QStringLiteral("I3")), QStringLiteral("Verzija 2013"));
    EXPECT_EQ(wb.sheet(QStringLiteral("Opci")), nullptr);
}
INSTANTIATE_TEST_SUITE_P(Workbook, Twins, ::testing::Values("citanje.xls", "citanje.xlsx"));

TEST(Workbook, TheOlderFormatGivesItsDateCellsAsDates) {
    const Workbook wb = Workbook::read(fixture("citanje.xls"));
    EXPECT_EQ(wb.sheet(QStringLiteral("Podaci"))->cell(QStringLiteral("E5")),
              QStringLiteral("31.12.2024"));
}

// The newer format: inline and rich-text strings, logical values, a row and a
// cell without an address follow the one before; the sheet's stated size
// ("A1") does not hide the cells beyond it.
TEST(Workbook, TheNewerFormatReadsEveryCellItHoldsWhateverItsStatedSize) {
    const Workbook wb = Workbook::read(fixture("citanje.xlsx"));
    const sheets::ReadSheet* p = wb.sheet(QStringLiteral("Podaci"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cell(QStringLiteral("A12")), QStringLiteral("uredno"));
    EXPECT_EQ(p->cell(QStringLiteral("B12")), QStringLiteral("TRUE"));
    EXPECT_EQ(p->cell(QStringLiteral("D12")), QStringLiteral("dva dijela"));
    EXPECT_EQ(p->cell(QStringLiteral("A13")), QStringLiteral("7"));
    EXPECT_EQ(p->lastRow(), 13);
    EXPECT_EQ(p->lastCol(), 12);
}

TEST(Workbook, TheProgramsOwnExportReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("izvoz.xlsx"));
    sheets::Sheet s;
    s.name = QStringLiteral("Baza");
    s.rows = {{QStringLiteral("Šifra"), QStringLiteral("OIB")},
              {QStringLiteral("1"), QStringLiteral("00042")}};
    sheets::writeXlsx(path, s);
    const Workbook wb = Workbook::read(path);
    ASSERT_NE(wb.sheet(QStringLiteral("Baza")), nullptr);
    EXPECT_EQ(wb.sheet(QStringLiteral("Baza"))->cell(2, 2), QStringLiteral("00042"));
}

// Damaged or foreign files: one Croatian message that names the file, never a
// crash.
TEST(Workbook, DamagedFilesAreRefusedWithAMessageNamingTheFile) {
    QTemporaryDir dir;
    QFile xls(fixture("citanje.xls"));
    ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
    const QByteArray xlsBajtovi = xls.readAll();
    QFile xlsx(fixture("citanje.xlsx"));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    const QByteArray xlsxBajtovi = xlsx.readAll();

    struct Slucaj {
        const char* ime;
        QByteArray bajtovi;
        const char* razlog;
    };
    const Slucaj slucajevi[] = {
        {"tekst.xls", "ovo nije radna knjiga", "nije Excelova radna knjiga"},
        {"prazna.xlsx", "", "nije Excelova radna knjiga"},
        {"odrezana.xls", xlsBajtovi.left(1500), "oštećena"},
        {"odrezana.xlsx", xlsxBajtovi.left(xlsxBajtovi.size() / 2), "oštećena"},
        {"zip_bez_knjige.xlsx", {}, "nema popisa listova"},
    };
    for (const Slucaj& s : slucajevi) {
        const QString path = dir.filePath(QString::fromLatin1(s.ime));
        if (QByteArray(s.ime) == "zip_bez_knjige.xlsx") {
            ArchiveWriter w(path);
            w.addData(QStringLiteral("a.txt"), QByteArray("x"));
            w.commit();
        } else {
            pisi(path, s.bajtovi);
        }
        const QString m = porukaCitanja(path);
        EXPECT_TRUE(m.startsWith(QStringLiteral("Radna knjiga ")) && m.contains(s.ime) &&
                    m.contains(QString::fromUtf8(s.razlog)))
            << s.ime << ": " << m.toStdString();
    }
    EXPECT_TRUE(porukaCitanja(dir.filePath(QStringLiteral("nema.xls")))
                    .contains(QStringLiteral("ne postoji")));
}

TEST(Workbook, AddressesInsideExcelsLimitsOnly) {
    struct Slucaj {
        const char* adresa;
        bool ispravna;
        int red, stupac;
    };
    const Slucaj slucajevi[] = {
        {"A1", true, 1, 1},    {"$AB$12", true, 12, 28},  {"xfd1048576", true, 1048576, 16384},
        {"XFE1", false, 0, 0}, {"A1048577", false, 0, 0}, {"A0", false, 0, 0},
        {"12", false, 0, 0},   {"C", false, 0, 0},        {"C1x", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Slucaj& s : slucajevi) {
        int r = 0, c = 0;
        EXPECT_EQ(sheets::parseAddress(QString::fromLatin1(s.adresa), r, c), s.ispravna)
            << s.adresa;
        if (s.ispravna) {
            EXPECT_TRUE(r == s.red && c == s.stupac) << s.adresa;
        }
    }
}

namespace {

// Runs the ".xls" reading with a stand-in for the reader program.
class XlsReader : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = sheets::xls::limits();
        xls_ = dir_.filePath(QStringLiteral("knjiga.xls"));
        QFile f(fixture("citanje.xls"));
        ASSERT_TRUE(f.copy(xls_));
    }
    void TearDown() override { sheets::xls::limits() = saved_; }

    // A reader program that is this shell script.
    void reader(const QByteArray& script) {
        const QString program = dir_.filePath(QStringLiteral("citac"));
        pisi(program, "#!/bin/sh\n" + script + "\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        sheets::xls::limits().program = program;
    }

    QTemporaryDir dir_;
    QString xls_;
    sheets::xls::Limits saved_;
};

}  // namespace

// A reader that crashes, runs too long, answers too much or answers nonsense
// ends in the usual message naming the file; the program goes on.
TEST_F(XlsReader, AFailingReaderBecomesAMessage) {
    const struct {
        const char* script;
        const char* razlog;
    } slucajevi[] = {
        {"kill -SEGV $$", "oštećena ili preteška"},
        {"printf 'VXLS1\\nL\\tList\\n'; kill -ABRT $$", "oštećena ili preteška"},
        {"exit 3", "oštećena ili preteška"},
        {"exec sleep 20", "traje predugo"},
        {"exec yes VXLS1", "prevelika"},
        {"printf 'nije odgovor\\n'", "nije dao ispravan odgovor"},
        {"printf 'VXLS1\\nL\\tList\\n'", "nije dao ispravan odgovor"},
        {"printf 'VXLS1\\nG\\tlozinka\\n'", "zaštićena lozinkom"},
        {"printf 'VXLS1\\nG\\totvaranje\\n'", "nije Excelova radna knjiga"},
    };
    sheets::xls::limits().seconds = 2;
    sheets::xls::limits().answerBytes = 1 << 20;
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.script);
        reader(s.script);
        const QString m = porukaCitanja(xls_);
        EXPECT_TRUE(m.startsWith(QStringLiteral("Radna knjiga ")) && m.contains(xls_) &&
                    m.contains(QString::fromUtf8(s.razlog)))
            << m.toStdString();
    }
    sheets::xls::limits().program = QStringLiteral("/nema/citaca");
    EXPECT_TRUE(porukaCitanja(xls_).contains(QStringLiteral("ne može se pokrenuti")));
}

// The reader's process runs under its limits of memory, processor time and
// written files; this stand-in answers with the limits it was given.
TEST_F(XlsReader, TheReaderRunsUnderItsLimits) {
    sheets::xls::limits().memoryBytes = qint64(64) << 20;
    sheets::xls::limits().seconds = 7;
    reader(
        "printf 'VXLS1\\nL\\tx\\nT\\t1\\t1\\t%s %s %s\\nK\\n' "
        "\"$(ulimit -v)\" \"$(ulimit -t)\" \"$(ulimit -f)\"");
    const Workbook wb = Workbook::read(xls_);
    ASSERT_NE(wb.sheet(QStringLiteral("x")), nullptr);
    EXPECT_EQ(wb.sheet(QStringLiteral("x"))->cell(1, 1), QStringLiteral("65536 7 0"));
}

// Answers of the reader, good and damaged: each one reads or is refused with
// the message, and cells outside the older format's limits are refused.
TEST(Workbook, TheReadersAnswerIsCheckedBeforeItIsTaken) {
    const QString path = QStringLiteral("/tmp/a.xls");
    const auto sheets = sheets::xls::decode(
        "VXLS1\nL\tPrvi\\tlist\nI\t1\t1\t-42\nD\t2\t3\t1234.5600000000001\n"
        "T\t3\t256\tdva\\nretka \\\\ kosa\nA\t65536\t2\t2024-12-31\nL\tDrugi\nK\n",
        path);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].name(), QStringLiteral("Prvi\tlist"));
    EXPECT_EQ(sheets[0].cell(1, 1), QStringLiteral("-42"));
    EXPECT_EQ(sheets[0].cell(2, 3), QStringLiteral("1234,56"));
    EXPECT_EQ(sheets[0].cell(3, 256), QStringLiteral("dva\nretka \\ kosa"));
    EXPECT_EQ(sheets[0].cell(65536, 2), QStringLiteral("31.12.2024"));
    EXPECT_EQ(sheets[1].lastRow(), 0);
    for (const char* los : {"", "VXLS1\n", "VXLS1\nK", "VXLS1\nK\nL\tx\n", "VXLS1\nI\t1\t1\t2\nK\n",
                            "VXLS1\nL\tx\nI\t0\t1\t2\nK\n", "VXLS1\nL\tx\nI\t1\t257\t2\nK\n",
                            "VXLS1\nL\tx\nI\t65537\t1\t2\nK\n", "VXLS1\nL\tx\nI\t1\t1\tdva\nK\n",
                            "VXLS1\nL\tx\nT\t1\t1\tkraj\\\nK\n", "VXLS1\nL\tx\\q\nK\n",
                            "VXLS1\nL\tx\nX\t1\t1\t2\nK\n", "VXLS1\nL\tx\nI\t1\t1\nK\n"}) {
        SCOPED_TRACE(los);
        try {
            (void)sheets::xls::decode(QByteArray(los), path);
            ADD_FAILURE() << "read";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Radna knjiga /tmp/a.xls")))
                << e.message().toStdString();
        }
    }
}

// A sheet is walked by the cells it holds: one cell at the far corner of a
// sheet is one cell, not the billions of empty ones before it.
TEST(Workbook, OneFarCellIsWalkedAsOneCell) {
    sheets::ReadSheet s(QStringLiteral("List"));
    s.set(100000, 16384, QStringLiteral("x"));
    s.set(2, 3, QStringLiteral("y"));
    int n = 0;
    s.forEachCell([&n](int r, int c, const QString& t) {
        ++n;
        EXPECT_EQ(t, r == 2 ? QStringLiteral("y") : QStringLiteral("x"));
        EXPECT_EQ(c, r == 2 ? 3 : 16384);
    });
    EXPECT_EQ(n, 2);
}
