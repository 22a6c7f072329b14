#include "common/datoteke.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/usluge.h"
#include "platform/base/error.h"
#include "platform/text/text.h"

using namespace veltrano;

TEST(Datoteke, SafeNamesWithoutCroatianLetters) {
    const struct {
        const char* in;
        const char* bezDijakritika;
        const char* imeDatoteke;
    } cases[] = {
        {"Zagrebačka d.o.o.", "Zagrebacka d.o.o.", "Zagrebacka doo"},
        // "&" becomes blank, i, blank, so the blanks around it double.
        {"A/B & C", "A/B  i  C", "A_B  i  C"},
        {"ČĆŠĐŽ čćšđž", "CCSDZ ccsdz", "CCSDZ ccsdz"},
        {"Baza.csv", "Baza.csv", "Bazacsv"},
        {"a*b|c\\d>e<f?g\"h", "a*b|c\\d>e<f?g\"h", "a_b_c_d_e_f_g_h"},
        {"../../etc/passwd", "../../etc/passwd", "__etc_passwd"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BezDijakritika(QString::fromUtf8(c.in)), QString::fromUtf8(c.bezDijakritika))
            << c.in;
        EXPECT_EQ(ImeDatoteke(QString::fromUtf8(c.in)), QString::fromUtf8(c.imeDatoteke)) << c.in;
    }
}

TEST(Datoteke, DocumentNameFollowsTheChosenOrder) {
    const struct {
        int redoslijed;
        const char* naziv;
    } cases[] = {
        {0, "PDV_Firma doo_2023"},  {1, "Firma doo_2023_PDV"}, {2, "2023_Firma doo_PDV"},
        {-1, "2023_Firma doo_PDV"}, {7, "2023_Firma doo_PDV"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NazivDokumenta(QStringLiteral("PDV"), QStringLiteral("Firma d.o.o."),
                                 QStringLiteral("2023"), c.redoslijed),
                  QString::fromUtf8(c.naziv));
        postavkeUsluga().DokIme = c.redoslijed;
        EXPECT_EQ(NazivDokumenta(QStringLiteral("PDV"), QStringLiteral("Firma d.o.o."),
                                 QStringLiteral("2023")),
                  QString::fromUtf8(c.naziv));
    }
    postavkeUsluga().DokIme = -1;
    EXPECT_EQ(NazivDokumenta(QStringLiteral("Obrazac PD"), QStringLiteral("Šuma & Žir j.d.o.o."),
                             QStringLiteral("2024"), 0),
              QStringLiteral("Obrazac PD_Suma  i  Zir jdoo_2024"));
}

TEST(Datoteke, BackupNameMovesTheFileAside) {
    QTemporaryDir dir;
    const QString baza = dir.filePath(QStringLiteral("Baza.csv"));
    EXPECT_EQ(PreimenujURezervu(baza), QString()) << "a missing file moves nothing";

    auto make = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    make(baza, "klijenti");
    EXPECT_EQ(PreimenujURezervu(baza), dir.filePath(QStringLiteral("Bazax.csv")));
    EXPECT_FALSE(QFile::exists(baza));

    // An older backup is not overwritten; the name comes back all the same.
    make(baza, "novi");
    EXPECT_EQ(PreimenujURezervu(baza), dir.filePath(QStringLiteral("Bazax.csv")));
    QFile rezerva(dir.filePath(QStringLiteral("Bazax.csv")));
    ASSERT_TRUE(rezerva.open(QIODevice::ReadOnly));
    EXPECT_EQ(rezerva.readAll(), QByteArray("klijenti"));
    EXPECT_TRUE(QFile::exists(baza));

    // A name shorter than four characters gets its "x" in front.
    QDir::setCurrent(dir.path());
    make(QStringLiteral("ab"), "x");
    EXPECT_EQ(PreimenujURezervu(QStringLiteral("ab")), QStringLiteral("xab"));
    EXPECT_TRUE(QFile::exists(QStringLiteral("xab")));
}

// While the file is rewritten its old bytes show under the backup name too,
// and the file itself never goes missing; the copy goes away after the
// write, also after one that failed. A backup already there that holds other
// bytes may be the last copy of a lost database: it stays, untouched.
TEST(Datoteke, ARewriteShowsItsBackupAndNeverMovesTheFile) {
    QTemporaryDir dir;
    const QString baza = dir.filePath(QStringLiteral("Baza.csv"));
    const QString rezerva = dir.filePath(QStringLiteral("Bazax.csv"));
    const auto bytes = [](const QString& p) {
        return QFileInfo::exists(p) ? text::readFile(p) : QByteArray("(nema)");
    };
    const auto files = [&] {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    };
    const auto write = [&](const QByteArray& b) { text::writeFileSafely(baza, b); };

    // A file that is not there yet gets no backup.
    ZapisiUzRezervu(baza, [&] {
        EXPECT_FALSE(QFileInfo::exists(rezerva));
        write("prvi");
    });
    EXPECT_EQ(files(), QStringList{"Baza.csv"});

    ZapisiUzRezervu(baza, [&] {
        EXPECT_EQ(bytes(baza), "prvi");
        EXPECT_EQ(bytes(rezerva), "prvi");
        write("drugi");
        EXPECT_EQ(bytes(rezerva), "prvi") << "the backup keeps the old bytes";
    });
    EXPECT_EQ(bytes(baza), "drugi");
    EXPECT_EQ(files(), QStringList{"Baza.csv"});

    EXPECT_THROW(ZapisiUzRezervu(baza, [] { throw Error(QStringLiteral("disk je pun")); }), Error);
    EXPECT_EQ(bytes(baza), "drugi");
    EXPECT_EQ(files(), QStringList{"Baza.csv"});

    // A backup of the file's own bytes is what a save cut short leaves: it
    // is made anew and goes.
    text::writeFileSafely(rezerva, "drugi");
    ZapisiUzRezervu(baza, [&] { write("treci"); });
    EXPECT_EQ(files(), QStringList{"Baza.csv"});

    // A backup of other bytes stays as it is, through the write and after it.
    text::writeFileSafely(rezerva, "izgubljena baza");
    ZapisiUzRezervu(baza, [&] {
        EXPECT_EQ(bytes(rezerva), "izgubljena baza");
        write("cetvrti");
    });
    EXPECT_EQ(bytes(baza), "cetvrti");
    EXPECT_EQ(bytes(rezerva), "izgubljena baza");
}
