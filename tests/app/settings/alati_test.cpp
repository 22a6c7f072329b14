#include "app/settings/alati.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "app/settings/postavke.h"
#include "common/usluge.h"

using namespace veltrano;

namespace {

// A tree with three client databases of different ages, one more behind a
// link that the search must not follow, and a file of another name.
class DatabaseSearch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tree.isValid());
        baza(QStringLiteral("Stari/Baza.csv"), QDate(2021, 3, 4));
        baza(QStringLiteral("Novi/duboko/mapa/Baza.csv"), QDate(2024, 1, 2));
        baza(QStringLiteral("Baza.csv"), QDate(2022, 11, 30));
        baza(QStringLiteral("Novi/Baza.txt"), QDate(2020, 1, 1));
        ASSERT_TRUE(outside.isValid());
        baza(QStringLiteral("Baza.csv"), QDate(2019, 1, 1), outside.path());
        ASSERT_TRUE(QFile::link(outside.path(), tree.filePath(QStringLiteral("Link"))));
    }
    void baza(const QString& put, const QDate& dan, QString korijen = {}) {
        if (korijen.isEmpty()) korijen = tree.path();
        const QString puni = korijen + u'/' + put;
        QDir().mkpath(QFileInfo(puni).absolutePath());
        QFile f(puni);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1;2\r\n");
        // Written out first, so that closing does not stamp the file again.
        f.flush();
        f.setFileTime(QDateTime(dan, QTime(12, 0)), QFileDevice::FileModificationTime);
    }
    QString red(const QString& dan, const QString& put) const {
        return dan + QStringLiteral(" - ") + tree.filePath(put);
    }
    // Lets the event loop run until the search ends.
    bool dovrsi(TrazenjeBaze& t) {
        QElapsedTimer sat;
        sat.start();
        while (t.radi() && sat.elapsed() < 10000) QCoreApplication::processEvents();
        return !t.radi();
    }
    QTemporaryDir tree;
    QTemporaryDir outside;
};

TEST_F(DatabaseSearch, ListsEveryDatabaseOfTheTreeOldestFirstAndFollowsNoLink) {
    TrazenjeBaze t;
    int gotovo = 0;
    QObject::connect(&t, &TrazenjeBaze::gotovo, [&] { ++gotovo; });
    t.bt_TraziBazuClick(tree.path());
    EXPECT_EQ(t.natpisGumba(), QStringLiteral("Tražim ..."));
    EXPECT_TRUE(t.podebljano());
    ASSERT_TRUE(dovrsi(t));

    EXPECT_EQ(t.lb_TraziBazu(),
              (QStringList{red("2021.03.04", "Stari/Baza.csv"), red("2022.11.30", "Baza.csv"),
                           red("2024.01.02", "Novi/duboko/mapa/Baza.csv")}));
    EXPECT_EQ(gotovo, 1);
    EXPECT_EQ(t.natpisGumba(), QStringLiteral("Traži Bazu"));
    EXPECT_FALSE(t.podebljano());
    EXPECT_EQ(TrazenjeBaze::putIzReda(t.lb_TraziBazu()[0]), tree.filePath("Stari/Baza.csv"));
}

TEST_F(DatabaseSearch, SearchesAccumulateAndStopAndContinueHoldTheWalk) {
    TrazenjeBaze t;
    t.bt_TraziBazuClick(tree.filePath(QStringLiteral("Novi")));
    ASSERT_TRUE(dovrsi(t));
    ASSERT_EQ(t.lb_TraziBazu().size(), 1);

    // Stopped before its first step, the search finds nothing however long
    // the event loop runs, and goes on from where it was when continued.
    t.bt_TraziBazuClick(tree.filePath(QStringLiteral("Stari")));
    t.Button2Click();
    EXPECT_TRUE(t.zaustavljena());
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(t.radi());
    EXPECT_EQ(t.lb_TraziBazu().size(), 1);
    EXPECT_EQ(t.natpisGumba(), QStringLiteral("Tražim ..."));

    t.Button3Click();
    ASSERT_TRUE(dovrsi(t));
    EXPECT_EQ(t.lb_TraziBazu(), (QStringList{red("2021.03.04", "Stari/Baza.csv"),
                                             red("2024.01.02", "Novi/duboko/mapa/Baza.csv")}));
}

TEST_F(DatabaseSearch, TakingAHitSetsTheLocationAndReloadsTheDatabase) {
    Postavke p;
    QString ucitano;
    postaviOtvaranjeBaze([&] { ucitano = p.PutBaze(); });
    UbaciULokaciju(p, red("2021.03.04", "Stari/Baza.csv"));
    EXPECT_EQ(p.PutBaze(), tree.filePath("Stari/Baza.csv"));
    EXPECT_EQ(ucitano, tree.filePath("Stari/Baza.csv"));

    // No hit chosen: nothing happens.
    ucitano.clear();
    UbaciULokaciju(p, QString());
    EXPECT_EQ(p.PutBaze(), tree.filePath("Stari/Baza.csv"));
    EXPECT_TRUE(ucitano.isEmpty());
    postaviOtvaranjeBaze(nullptr);
}

TEST(ToolPages, TheHomeFolderAndTheRootAreAmongTheDrivesButNoVirtualFileSystem) {
    const QStringList d = TrazenjeBaze::diskovi();
    EXPECT_EQ(d.value(0), QDir::homePath());
    EXPECT_TRUE(d.contains(QStringLiteral("/")));
    EXPECT_FALSE(d.contains(QStringLiteral("/proc")));
    EXPECT_FALSE(d.contains(QStringLiteral("/sys")));
}

TEST(ToolPages, LinksOfTheServerOpenOnlyOverHttp) {
    const PostavkeUsluga stare = postavkeUsluga();
    postavkeUsluga().posluziteljPreuzimanja = QStringLiteral("https://preuzimanja.example/");
    EXPECT_EQ(AdresaDatotekePrograma(QString::fromUtf16(linkoviMisljenja()[2].datoteka)),
              QStringLiteral("https://preuzimanja.example/download/Veltrano/1001_2000.fxc"));
    postavkeUsluga().posluziteljPreuzimanja.clear();
    EXPECT_EQ(AdresaDatotekePrograma(QStringLiteral("Upute.pdf")), QString());
    postavkeUsluga() = stare;

    const struct {
        const char* adresa;
        bool otvara;
    } slucajevi[] = {{"https://trgovina.example/Veltrano24.html", true},
                     {"http://trgovina.example", true},
                     {"file:///etc/passwd", false},
                     {"javascript:alert(1)", false},
                     {"", false},
                     {"https://", false}};
    for (const auto& s : slucajevi)
        EXPECT_EQ(MozeSeOtvoriti(QString::fromUtf8(s.adresa)), s.otvara) << s.adresa;
}

}  // namespace
