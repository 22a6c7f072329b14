#include "platform/sheets/workbook.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/archive/archive.h"
#include "platform/base/error.h"
#include "platform/sheets/sheets.h"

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
