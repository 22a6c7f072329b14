/*
 * Checks how a saved document's layout name is worked out from its file. Each case writes a small
 * file into a temporary folder and compares the name returned. KojaVerzijaFile weighs the
 * extension, the first line and the first record, while KojaVerzijaRecord goes by the record
 * alone. An empty name means that no layout was recognised.
 */
#include "common/tablice/gfi_verzija.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

using namespace veltrano;
using veltrano::tablice::KojaVerzijaFile;
using veltrano::tablice::KojaVerzijaRecord;

namespace {

// One 292-byte record of a saved statements document: the grid name as a
// length-prefixed text, the layout number at bytes 24 to 27.
QByteArray zapis(const QByteArray& grid, qint32 verzija) {
    // The zero fill fixes the record size, and the writes below must keep it. The name has to end
    // before byte 24, or the layout number overwrites it; "sg_referentna" takes bytes 1 to 13.
    QByteArray z(tablice::kVelicinaGfiZapisa, '\0');
    z[0] = char(grid.size());
    z.replace(1, grid.size(), grid);
    // The byte order is fixed, so the records are the same on any host: 18 is stored as 18, 0, 0,
    // 0.
    qToLittleEndian<qint32>(verzija, z.data() + 24);
    return z;
}

struct Slucaj {
    const char* naziv;
    const char* datoteka;
    // A plain literal converts only up to its first zero byte, so contents with zeros are built
    // with zapis.
    QByteArray sadrzaj;
    const char* verzija;
};

class GfiLayout : public ::testing::Test {
protected:
    QString napisi(const QString& ime, const QByteArray& sadrzaj) {
        const QString put = dir.filePath(ime);
        QFile f(put);
        // ASSERT_TRUE needs a function returning void, so this one uses EXPECT_TRUE. The file is
        // closed when f goes out of scope, before the caller reads it.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sadrzaj);
        return put;
    }
    QTemporaryDir dir;
};

TEST_F(GfiLayout, FileLayoutFollowsExtensionFirstLineAndFirstRecord) {
    const QByteArray ref18 = zapis("sg_referentna", 18) + zapis("sg_bil", 18);
    // "b.XLS" is not taken for a workbook, so its record decides and 17 gives "v.17z". "l.gfi" is
    // one byte short of a 292-byte record and gives no name.
    const std::vector<Slucaj> slucajevi = {
        {"workbook by its extension", "a.xls", "anything", "XLS"},
        {"the program's own export by its extension", "a2.xlsx", "PK\x03\x04", "XLS"},
        {"extension letter case counts", "b.XLS", zapis("sg_bil", 17), "v.17z"},
        {"extension letter case counts for .xlsx", "b2.XLSX", zapis("sg_bil", 16), "v.16z"},
        {"text of 2010 with line codes", "c.txt", "11\r\nsg_bil/001/5/3/100,00\r\n", "v.10z"},
        {"first line exactly 11, whatever follows", "d.txt", "11\nbila2010\n", "v.10z"},
        {"a first line 11 with a blank is not", "e.txt", "11 \r\n", ""},
        {"names of 2010", "f.txt", "bila1,2010 Zagreb\r\nbila2,x\r\n", "v.10s"},
        {"names of another year are refused", "g.txt", "bila1,2011\r\n", ""},
        {"record of the current layout", "h.gfi", ref18, "v.18z"},
        {"first layout wrote 0", "i.gfi", zapis("sg_bil", 0), "v.11z"},
        {"layout 16 of the empty-sheets case", "j.gfi", zapis("sg_pod_dop", 16), "v.16z"},
        {"layout of the first record only", "k.gfi", zapis("sg_bil", 17) + zapis("sg_rdg", 18),
         "v.17z"},
        {"no whole record", "l.gfi", zapis("sg_bil", 18).left(291), ""},
        {"empty file", "m.gfi", QByteArray(), ""},
    };
    for (const Slucaj& s : slucajevi) {
        const QString put = napisi(QString::fromUtf8(s.datoteka), s.sadrzaj);
        EXPECT_EQ(KojaVerzijaFile(put), QString::fromUtf8(s.verzija)) << s.naziv;
    }
}

TEST_F(GfiLayout, MissingFilesAndFoldersHaveNoLayout) {
    EXPECT_EQ(KojaVerzijaFile(dir.filePath(QStringLiteral("nema.gfi"))), QString());
    // The extension alone is not enough: "a.xls" gives "XLS" whatever it holds, but a missing file
    // gives nothing.
    EXPECT_EQ(KojaVerzijaFile(dir.filePath(QStringLiteral("nema.xls"))), QString());
    EXPECT_EQ(KojaVerzijaFile(QString()), QString());
    // The folder exists and carries a document's extension, so a mere check for existence would
    // not rule it out.
    QDir(dir.path()).mkdir(QStringLiteral("mapa.gfi"));
    EXPECT_EQ(KojaVerzijaFile(dir.filePath(QStringLiteral("mapa.gfi"))), QString());
    EXPECT_EQ(KojaVerzijaRecord(dir.filePath(QStringLiteral("mapa.gfi"))), QString());
    EXPECT_EQ(KojaVerzijaRecord(dir.filePath(QStringLiteral("nema.gfi"))), QString());
}

TEST_F(GfiLayout, RecordLayoutReadsTheFirstRecordOfAnyFile) {
    // The profit-tax engine asks for the record layout of a ".pdb" that is
    // not a line document; a first record with a negative number is named
    // as it stands.
    EXPECT_EQ(KojaVerzijaRecord(napisi(QStringLiteral("a.pdb"), zapis("sg_bil", 0))),
              QStringLiteral("v.11z"));
    EXPECT_EQ(KojaVerzijaRecord(napisi(QStringLiteral("b.pdb"), zapis("x", -3))),
              QStringLiteral("v.-3z"));
    // 100 bytes are less than one record, so there is no number to read.
    EXPECT_EQ(KojaVerzijaRecord(napisi(QStringLiteral("c.pdb"), QByteArray(100, 'x'))), QString());
    // The record reader does not look at the first line.
    EXPECT_EQ(KojaVerzijaRecord(napisi(QStringLiteral("d.txt"), "11\r\n" + QByteArray(300, '\0'))),
              QStringLiteral("v.11z"));
}

}  // namespace
