#include "common/datoteke.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/usluge.h"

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
