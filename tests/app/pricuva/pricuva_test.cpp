#include "app/pricuva/pricuva.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <tuple>

#include "common/kompenzacije_arhiva.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"

using namespace veltrano;
using namespace veltrano::pricuva;

namespace {

void pisi(const QString& put, const QByteArray& sadrzaj = "x") {
    QDir().mkpath(QFileInfo(put).absolutePath());
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sadrzaj);
}

QByteArray citaj(const QString& put) {
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QSet<QString> clanovi(const QString& arhiva) {
    const QStringList imena = ArchiveReader(arhiva).memberNames();
    return {imena.begin(), imena.end()};
}

// An archive written past the archive layer, as a hostile one would be.
void sirovaArhiva(const QString& put, const std::vector<std::string>& imena) {
    QDir().mkpath(QFileInfo(put).absolutePath());
    int greska = 0;
    zip_t* z = zip_open(QFile::encodeName(put).constData(), ZIP_CREATE | ZIP_TRUNCATE, &greska);
    ASSERT_NE(z, nullptr);
    for (const std::string& ime : imena) {
        zip_source_t* s = zip_source_buffer(z, "zlo", 3, 0);
        ASSERT_GE(zip_file_add(z, ime.c_str(), s, ZIP_FL_ENC_UTF_8), 0) << ime;
    }
    ASSERT_EQ(zip_close(z), 0);
}

class PricuvaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        mapa = dir.filePath(QStringLiteral("Arhiva"));
    }
    void TearDown() override { Clock::reset(); }
    void dan(const QDate& d) {
        Clock::setNowSource([d] { return QDateTime(d, QTime(18, 0)); });
    }
    QString arhiva(int n) const { return PutArhive(mapa, n); }

    QTemporaryDir dir;
    QString mapa;
};

}  // namespace

TEST_F(PricuvaTest, TheArchiveOfTheDayRotatesByTheArchivesDates) {
    SadrzajPricuve sadrzaj;
    sadrzaj.baza = dir.filePath(QStringLiteral("Baza.csv"));
    pisi(sadrzaj.baza, "prva");
    const QDate d1(2024, 3, 4);
    // A missing archive dates from 30.12.1899 and so comes first.
    const struct {
        QDate dan;
        int brisi;
        int pisana;
        const char* baza;
    } koraci[] = {
        {d1, 0, 1, "prva"},
        {d1, 0, 1, "isti dan"},
        {d1.addDays(1), 0, 1, "sutra"},
        {d1.addDays(2), 0, 2, "prekosutra"},
        {d1.addDays(3), 0, 3, "treći dan"},
        {d1.addDays(3), 0, 3, "opet treći dan"},
        {d1.addDays(4), 6, 6, "bez šeste"},
        {d1.addDays(5), 0, 4, "peti dan"},
    };
    for (const auto& k : koraci) {
        SCOPED_TRACE(k.baza);
        dan(k.dan);
        if (k.brisi) QFile::remove(arhiva(k.brisi));
        pisi(sadrzaj.baza, k.baza);
        EXPECT_EQ(Arhiv(sadrzaj, mapa, k.dan), arhiva(k.pisana));
        EXPECT_EQ(ArchiveReader(arhiva(k.pisana)).read(QStringLiteral("Baza.csv")), k.baza);
        EXPECT_EQ(QFileInfo(arhiva(k.pisana)).lastModified().date(), k.dan);
    }
    // The first backup went to all seven; the ones not rotated yet still hold it.
    EXPECT_EQ(ArchiveReader(arhiva(5)).read(QStringLiteral("Baza.csv")), "prva");
    EXPECT_EQ(ArchiveReader(arhiva(7)).read(QStringLiteral("Baza.csv")), "prva");

    Grid g(3, 8);
    PricuvaPopuni(g, mapa);
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("04.03.2024"));
    EXPECT_EQ(g.cell(2, 1), QStringLiteral("arhiva_5.fxc"));
    EXPECT_EQ(g.cell(1, 7), QStringLiteral("09.03.2024"));
    EXPECT_EQ(g.cell(2, 7), QStringLiteral("arhiva_4.fxc"));
    EXPECT_EQ(g.cell(0, 7), QStringLiteral("7"));
    QFile::remove(arhiva(2));
    Grid datumi(2, 7);
    EXPECT_EQ(ArhivaDatum(datumi, mapa, d1.addDays(9)), arhiva(2));
    EXPECT_EQ(datumi.cell(1, 1), QStringLiteral("30.12.1899"));
    // The settings page shows a backup never made without a date, first.
    PricuvaPopuni(g, mapa);
    EXPECT_EQ(g.cell(1, 1), QString());
    EXPECT_EQ(g.cell(2, 1), QStringLiteral("arhiva_2.fxc"));
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("04.03.2024"));
}

TEST_F(PricuvaTest, TheFirstBackupLeavesExistingArchivesAndMakesTheFolder) {
    SadrzajPricuve sadrzaj;
    pisi(arhiva(3), "stara");
    dan(QDate(2024, 1, 2));
    EXPECT_EQ(Arhiv(sadrzaj, mapa, QDate(2024, 1, 2)), arhiva(1));
    EXPECT_EQ(citaj(arhiva(3)), "stara");
    for (int n : {2, 4, 5, 6, 7}) EXPECT_TRUE(ArchiveReader(arhiva(n)).memberNames().isEmpty());
}

TEST_F(PricuvaTest, ABackupHoldsTheDatabaseTheDocumentsAndTheDataFolders) {
    const QString podaci = dir.filePath(QStringLiteral("Obrasci"));
    const QString kpi = dir.filePath(QStringLiteral("LMR_KPI"));
    const QString erv = dir.filePath(QStringLiteral("LMR_ERV"));
    SadrzajPricuve sadrzaj;
    sadrzaj.baza = dir.filePath(QStringLiteral("Baza.csv"));
    sadrzaj.mapaPodataka = podaci;
    sadrzaj.maske = MaskePricuve({QStringLiteral("pde"), QStringLiteral("*.TXT")});
    sadrzaj.mapeCijele = {kpi, erv};
    pisi(sadrzaj.baza);
    QSet<QString> dokumenti;
    for (const QString& m : sadrzaj.maske) {
        const QString ime = QStringLiteral("dok") + m.mid(1);
        pisi(podaci + u'/' + ime);
        dokumenti << ime;
    }
    EXPECT_EQ(sadrzaj.maske.size(), 26);
    pisi(podaci + QStringLiteral("/2024/pod.PDV"));
    pisi(podaci + QStringLiteral("/.skriven.txt"));
    pisi(podaci + QStringLiteral("/izvoz.xml"));
    dokumenti << QStringLiteral("2024/pod.PDV") << QStringLiteral(".skriven.txt");
    pisi(kpi + QStringLiteral("/knjiga.dat"));
    pisi(kpi + QStringLiteral("/2024/dok.txt"), "kpi");
    // The same relative name as a document: kept under its folder's name.
    pisi(erv + QStringLiteral("/2024/dok.txt"), "erv");

    const QSet<QString> mape = {QStringLiteral("Baza.csv"), QStringLiteral("knjiga.dat"),
                                QStringLiteral("2024/dok.txt"),
                                QStringLiteral("LMR_ERV/2024/dok.txt")};
    dan(QDate(2024, 5, 6));
    EXPECT_EQ(clanovi(Arhiv(sadrzaj, mapa, QDate(2024, 5, 6))), mape | dokumenti);

    sadrzaj.arhiviranje = false;
    EXPECT_EQ(clanovi(Arhiv(sadrzaj, mapa, QDate(2024, 5, 6))), mape);

    // A root or a name shorter than 4 characters is never backed up.
    sadrzaj.arhiviranje = true;
    sadrzaj.mapeCijele.clear();
    pisi(dir.filePath(QStringLiteral("abc/a.txt")));
    pisi(dir.filePath(QStringLiteral("abcd/a.txt")));
    const QString prije = QDir::currentPath();
    QDir::setCurrent(dir.path());
    for (const char* m : {"/", "abc"}) {
        SCOPED_TRACE(m);
        sadrzaj.mapaPodataka = QString::fromLatin1(m);
        EXPECT_EQ(clanovi(Arhiv(sadrzaj, mapa, QDate(2024, 5, 6))),
                  QSet<QString>{QStringLiteral("Baza.csv")});
    }
    sadrzaj.mapaPodataka = QStringLiteral("abcd");
    EXPECT_EQ(clanovi(Arhiv(sadrzaj, mapa, QDate(2024, 5, 6))),
              (QSet<QString>{QStringLiteral("Baza.csv"), QStringLiteral("a.txt")}));
    QDir::setCurrent(prije);
}

TEST_F(PricuvaTest, ARestoreFillsTheFolderAndKeepsTheAttributes) {
    const QString podaci = dir.filePath(QStringLiteral("Obrasci"));
    SadrzajPricuve sadrzaj;
    sadrzaj.mapaPodataka = podaci;
    sadrzaj.maske = OsnovneMaske();
    pisi(podaci + QStringLiteral("/a.pdv"), "novo");
    pisi(podaci + QStringLiteral("/2023/b/c.gfi"), "duboko");
    pisi(podaci + QStringLiteral("/samo_citanje.txt"), "ro");
    QFile::setPermissions(podaci + QStringLiteral("/samo_citanje.txt"),
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QDateTime staro(QDate(2020, 2, 3), QTime(4, 5, 6));
    {
        QFile f(podaci + QStringLiteral("/a.pdv"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(staro, QFileDevice::FileModificationTime);
    }
    dan(QDate(2024, 5, 6));
    const QString a = Arhiv(sadrzaj, mapa, QDate(2024, 5, 6));

    const QString vraceno = dir.filePath(QStringLiteral("VK/VK_Arhiva/"));
    pisi(vraceno + QStringLiteral("a.pdv"), "staro");
    EXPECT_EQ(VratiPricuvu(a, vraceno), 3);
    EXPECT_EQ(citaj(vraceno + QStringLiteral("a.pdv")), "novo");
    EXPECT_EQ(citaj(vraceno + QStringLiteral("2023/b/c.gfi")), "duboko");
    const QFileInfo ro(vraceno + QStringLiteral("samo_citanje.txt"));
    EXPECT_FALSE(ro.permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(ro.permissions() & QFileDevice::ReadOwner);
    EXPECT_EQ(QFileInfo(vraceno + QStringLiteral("a.pdv")).lastModified(), staro);

    EXPECT_THROW(VratiPricuvu(dir.filePath(QStringLiteral("nema.fxc")), vraceno), Error);
    // A file where the folder should be.
    pisi(dir.filePath(QStringLiteral("zauzeto")));
    try {
        VratiPricuvu(a, dir.filePath(QStringLiteral("zauzeto/VK_Arhiva")));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("zauzeto/VK_Arhiva"))) << e.what();
    }
}

TEST_F(PricuvaTest, HostileMembersAreRefusedBeforeAnythingIsWritten) {
    const QString kompenzacije = dir.filePath(QStringLiteral("Kompenzacije"));
    const QString cilj = dir.filePath(QStringLiteral("a/b/VK_Arhiva"));
    const std::vector<std::string> zli[] = {
        {"dobar_kmp.txt", "../zlo_kmp.txt"},   {"dobar_kmp.txt", "x/../../zlo_kmp.txt"},
        {"dobar_kmp.txt", "/tmp/zlo_kmp.txt"}, {"dobar_kmp.txt", "C:/zlo_kmp.txt"},
        {"dobar_kmp.txt", "..\\zlo_kmp.txt"},
    };
    for (const auto& imena : zli) {
        SCOPED_TRACE(imena[1]);
        const QString a = PutArhive(kompenzacije, 2);
        sirovaArhiva(a, imena);
        EXPECT_THROW(VratiPricuvu(a, cilj), Error);
        VracanjeKompenzacija v;
        EXPECT_THROW(v.Zamijeni(2, 0, kompenzacije, cilj), Error);
        EXPECT_FALSE(QFileInfo::exists(cilj + QStringLiteral("/dobar_kmp.txt")));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a/b/zlo_kmp.txt"))));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a/zlo_kmp.txt"))));
    }
    EXPECT_TRUE(SigurnaStavka(QStringLiteral("a/b..c/d.txt")));
}

TEST_F(PricuvaTest, SettlementDocumentsComeBackByKind) {
    const QString kompenzacije = dir.filePath(QStringLiteral("Kompenzacije"));
    const QString komp = dir.filePath(QStringLiteral("LMR_KOMP"));
    const QString izvor = dir.filePath(QStringLiteral("izvor"));
    pisi(izvor + QStringLiteral("/2024/k1_kmp.txt"), "k1");
    pisi(izvor + QStringLiteral("/asignacije_1.txt"), "as");
    pisi(izvor + QStringLiteral("/cesije_1.txt"), "ce");
    pisi(izvor + QStringLiteral("/preuzimanja_1.txt"), "pr");
    pisi(izvor + QStringLiteral("/SubjektiKomp.txt"), "su");
    QDir().mkpath(kompenzacije);
    ArchiveWriter w(PutArhive(kompenzacije, 3));
    w.addFiles(izvor, {QStringLiteral("*.*")});
    w.commit();
    pisi(komp + QStringLiteral("/asignacije_1.txt"), "lokalno");

    VracanjeKompenzacija v;
    const struct {
        int dan, vrsta;
        const char* poruka;
        QStringList ima;
    } slucajevi[] = {
        {0, 0, "Nije odabran arhivski dokument!", {}},
        {4, 0, "Na odabrani dan u tjednu nema spremljenog arhivskog dokumenta!", {}},
        {3, 1, nullptr, {QStringLiteral("asignacije_1.txt")}},
        {3, -1, nullptr, {QStringLiteral("asignacije_1.txt")}},
        {3, 0, nullptr, {QStringLiteral("2024/k1_kmp.txt")}},
        {3, 4, nullptr, {QStringLiteral("SubjektiKomp.txt")}},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.dan * 10 + c.vrsta);
        QDir(komp).removeRecursively();
        pisi(komp + QStringLiteral("/asignacije_1.txt"), "lokalno");
        try {
            v.Zamijeni(c.dan, c.vrsta, kompenzacije, komp);
            EXPECT_EQ(c.poruka, nullptr);
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.poruka));
        }
        for (const QString& ime : c.ima)
            EXPECT_TRUE(QFileInfo::exists(komp + u'/' + ime)) << ime.toStdString();
        const bool asignacije = c.ima.contains(QStringLiteral("asignacije_1.txt"));
        EXPECT_EQ(citaj(komp + QStringLiteral("/asignacije_1.txt")),
                  asignacije ? QByteArray("as") : QByteArray("lokalno"));
        EXPECT_EQ(QFileInfo::exists(komp + QStringLiteral("/cesije_1.txt")), false);
    }
}

TEST_F(PricuvaTest, AFailedBackupNamesTheCauseAndKeepsTheOldArchive) {
    SadrzajPricuve sadrzaj;
    sadrzaj.baza = dir.filePath(QStringLiteral("Baza.csv"));
    pisi(sadrzaj.baza, "stara");
    dan(QDate(2024, 1, 1));
    Arhiv(sadrzaj, mapa, QDate(2024, 1, 1));
    const QByteArray prije = citaj(arhiva(1));

    pisi(sadrzaj.baza, "nova");
    ArchiveProgress prekid;
    prekid.overall = [](ArchiveProgress::Phase f, double) {
        return f != ArchiveProgress::Phase::Start;
    };
    dan(QDate(2024, 1, 2));
    EXPECT_THROW(Arhiv(sadrzaj, mapa, QDate(2024, 1, 2), prekid), Error);
    EXPECT_EQ(citaj(arhiva(1)), prije);

    pisi(dir.filePath(QStringLiteral("datoteka")));
    try {
        Arhiv(sadrzaj, dir.filePath(QStringLiteral("datoteka/Arhiva")), QDate(2024, 1, 2));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("datoteka/Arhiva"))) << e.what();
    }
}

// Kill trials: a process that backs up or restores over and over is killed
// at random points; what its kills left is then cleaned as the next start
// cleans it.
class KillTrial : public ::testing::Test {
protected:
    // Starts the loop and kills it after a random time of up to `najduljeUs`,
    // counted from its start or, when `popisU` names a folder, from the moment
    // an extraction there has written its journal and starts to put files in
    // place.
    void ubij(const QStringList& argumenti, qint64 najduljeUs, const QString& popisU = {}) {
        QProcess dijete;
        dijete.start(QStringLiteral(VELTRANO_PRICUVA_PETLJA), argumenti);
        ASSERT_TRUE(dijete.waitForReadyRead(60000)) << dijete.readAllStandardError().toStdString();
        QElapsedTimer sat;
        sat.start();
        while (!popisU.isEmpty() && !imaPopis(popisU) && sat.elapsed() < 60000) {
        }
        std::uniform_int_distribution<qint64> kada(0, najduljeUs);
        std::this_thread::sleep_for(std::chrono::microseconds(kada(slucaj)));
        ::kill(static_cast<pid_t>(dijete.processId()), SIGKILL);
        ASSERT_TRUE(dijete.waitForFinished(60000));
        EXPECT_EQ(dijete.exitStatus(), QProcess::CrashExit)
            << dijete.readAllStandardError().toStdString();
    }
    static bool imaPopis(const QString& mapa) {
        for (const QString& s : sve(mapa))
            if (s.endsWith(QStringLiteral("/popis"))) return true;
        return false;
    }
    // Every entry below a folder, hidden ones included.
    static QStringList sve(const QString& mapa) {
        QStringList s;
        QDirIterator it(mapa, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) s << QDir(mapa).relativeFilePath(it.next());
        s.sort();
        return s;
    }
    // The start after the kill: everything older than it is a leftover.
    static QDateTime nakon() { return QDateTime::currentDateTime().addSecs(2); }

    QTemporaryDir dir;
    const unsigned sjeme = std::random_device{}();
    std::mt19937 slucaj{sjeme};
};

// A restore is all or nothing across a kill: the target holds the files of
// one archive or of the other, never a mix, and nothing of the restore stays.
TEST_F(KillTrial, ARestoreKilledAnywhereIsWholeOrUndone) {
    SCOPED_TRACE("sjeme " + std::to_string(sjeme));
    constexpr int kDatoteka = 300;
    // B holds every file of A, with other content, and a folder of its own.
    const QString a = dir.filePath(QStringLiteral("a.fxc"));
    const QString b = dir.filePath(QStringLiteral("b.fxc"));
    for (const auto& [put, slovo, nova] : {std::tuple{a, "A", false}, std::tuple{b, "B", true}}) {
        ArchiveWriter w(put);
        for (int i = 0; i < kDatoteka; ++i)
            w.addData(QStringLiteral("d%1.pdv").arg(i), QByteArray(slovo).repeated(1000 + i));
        if (nova)
            for (int i = 0; i < 20; ++i)
                w.addData(QStringLiteral("nova/n%1.pdv").arg(i), QByteArray(slovo));
        w.commit();
    }
    const QString cilj = dir.filePath(QStringLiteral("cilj"));
    QElapsedTimer sat;
    sat.start();
    VratiPricuvu(b, cilj);
    VratiPricuvu(a, cilj);
    const qint64 par = std::max<qint64>(sat.nsecsElapsed() / 1000, 1000);
    int usred = 0;
    // Most kills aim at the placing, which takes a few milliseconds; the
    // others land anywhere in the work.
    for (int krug = 0; krug < 6; ++krug) {
        SCOPED_TRACE(krug);
        QDir(cilj).removeRecursively();
        VratiPricuvu(a, cilj);
        if (krug % 3 == 2)
            ubij({QStringLiteral("vracanje"), b, a, cilj}, 2 * par);
        else
            ubij({QStringLiteral("vracanje"), b, a, cilj}, 4000, cilj);
        if (imaPopis(cilj)) ++usred;
        removeLeftovers(cilj, nakon());
        // All of A, with or without B's own folder, or all of B.
        const QByteArray prvi = citaj(cilj + QStringLiteral("/d0.pdv")).left(1);
        ASSERT_TRUE(prvi == "A" || prvi == "B");
        for (int i = 0; i < kDatoteka; ++i)
            ASSERT_EQ(citaj(cilj + QStringLiteral("/d%1.pdv").arg(i)), prvi.repeated(1000 + i))
                << i;
        const QStringList sada = sve(cilj);
        const bool novaIma = sada.contains(QStringLiteral("nova"));
        EXPECT_EQ(sada.size(), kDatoteka + (novaIma ? 21 : 0)) << sada.join(u' ').toStdString();
        EXPECT_TRUE(novaIma || prvi == "A");
    }
    EXPECT_GT(usred, 0) << "no kill came while a restore put its files in place";
    std::printf("kills while a restore put its files in place: %d of 6\n", usred);
}

// A backup killed anywhere leaves every archive of the seven whole (the old
// one or the new one), and nothing else beside them once the start has cleaned.
TEST_F(KillTrial, ABackupKilledAnywhereLeavesWholeArchivesOnly) {
    SCOPED_TRACE("sjeme " + std::to_string(sjeme));
    const QString izvor = dir.filePath(QStringLiteral("LMR_KPI"));
    for (int i = 0; i < 200; ++i)
        pisi(izvor + QStringLiteral("/k%1.txt").arg(i), QByteArray::number(i).repeated(5000));
    const QString mapa = dir.filePath(QStringLiteral("Arhiva"));
    SadrzajPricuve sadrzaj;
    sadrzaj.mapeCijele << izvor;
    QElapsedTimer sat;
    sat.start();
    Arhiv(sadrzaj, dir.filePath(QStringLiteral("proba")), QDate(2025, 1, 1));
    const qint64 jedna = std::max<qint64>(sat.nsecsElapsed() / 1000, 1000);
    for (int krug = 0; krug < 10; ++krug) {
        SCOPED_TRACE(krug);
        ubij({QStringLiteral("pricuva"), izvor, mapa}, 8 * jedna);
        removeLeftovers(mapa, nakon());
        for (const QString& ime : sve(mapa)) {
            ASSERT_TRUE(
                QRegularExpression(QStringLiteral("^arhiva_[1-7]\\.fxc$")).match(ime).hasMatch())
                << ime.toStdString();
            const ArchiveReader r(mapa + u'/' + ime);
            ASSERT_EQ(r.memberNames().size(), 200) << ime.toStdString();
            for (const QString& clan : r.memberNames()) r.read(clan);
        }
    }
}

// The settlement window's weekday archive holds its whole data folder; the
// settings page puts back one kind of document from it, and only that kind.
TEST(VracanjeKompenzacija, EachKindComesBackFromTheWeekdayArchive) {
    QTemporaryDir dir;
    const QString podaci = dir.filePath(QStringLiteral("Kompenzacije/"));
    const QString arhive = dir.filePath(QStringLiteral("Arhiva"));
    const QStringList datoteke = {QStringLiteral("2024_10000_kmp.txt"),
                                  QStringLiteral("2024_10000_obveze_kmp.txt"),
                                  QStringLiteral("2024_asignacije.txt"),
                                  QStringLiteral("2024_cesije.txt"),
                                  QStringLiteral("2024_preuzimanja.txt"),
                                  QStringLiteral("SubjektiKomp.txt"),
                                  QStringLiteral("master.txt")};
    for (const QString& d : datoteke) pisi(podaci + d, d.toUtf8());
    // A Wednesday's archive is number 4.
    ASSERT_EQ(ArhivirajKompenzacije(podaci, arhive, QDate(2024, 3, 6)),
              PutArhiveKompenzacija(arhive, 4));
    const struct {
        int vrsta;
        QStringList vracene;
    } slucajevi[] = {
        {0, {datoteke[0], datoteke[1]}},
        {1, {datoteke[2]}},
        {2, {datoteke[3]}},
        {3, {datoteke[4]}},
        {4, {datoteke[5]}},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.vrsta);
        QDir(podaci).removeRecursively();
        VracanjeKompenzacija v;
        v.Zamijeni(4, c.vrsta, arhive, podaci);
        const QStringList ima = QDir(podaci).entryList(QDir::Files, QDir::Name);
        QStringList vracene = c.vracene;
        vracene.sort();
        EXPECT_EQ(ima, vracene);
        for (const QString& d : ima) EXPECT_EQ(citaj(podaci + d), d.toUtf8());
    }
}
