#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "app/pricuva/pricuva.h"
#include "app/settings/ui/podaci.h"
#include "app/ui/aplikacija.h"
#include "app/ui/poruke.h"
#include "app/ui/prozori_obrazaca.h"
#include "app/ui/registr.h"
#include "common/nalazi.h"
#include "common/paths.h"
#include "common/ui/poruka.h"
#include "common/usluge.h"
#include "common/verzija.h"
#include "korisnik.h"
#include "local_http_server.h"
#include "platform/base/clock.h"
#include "platform/grid/ui/grid_view.h"

using namespace veltrano;

namespace {

void pisi(const QString& put, const QByteArray& sadrzaj = "x") {
    QDir().mkpath(QFileInfo(put).absolutePath());
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sadrzaj);
}

struct Pricuva : ::testing::Test {
    QStringList poruke;
    std::unique_ptr<Aplikacija> app;
    QString podaci;

    void SetUp() override {
        QDir(paths::MapaIznadPrograma()).removeRecursively();
        QFile::remove(paths::MapaIznadPrograma().chopped(1));
        postaviHandlerPoruka([this](const QString& t) { poruke << t; });
        app = std::make_unique<Aplikacija>();
        app->pokreni();
        podaci = paths::MapaIznadPrograma() + QStringLiteral("Obrasci");
        pisi(podaci + QStringLiteral("/2024/a.pdv"), "pdv");
        postavke().postaviTekst(QStringLiteral("de_Podaci"), podaci);
        postavke().postaviOznaceno(QStringLiteral("cb_arhiva"), true);
        // Saved settings: no first-run window comes up while the event loop runs.
        postavke().SpremiIni();
        Clock::setNowSource([] { return QDateTime(QDate(2024, 6, 3), QTime(17, 0)); });
    }
    void TearDown() override {
        app.reset();
        postaviHandlerPoruka(nullptr);
        postaviProvjeruInterneta(nullptr);
        postaviOtvaranjeStranice(nullptr);
        postavkeUsluga().posluziteljPreuzimanja.clear();
        Clock::reset();
    }
    TRegistr& r() { return *app->registr(); }
    TfPodaci* fPodaci() {
        return qobject_cast<TfPodaci*>(
            ProzoriObrazaca::instanca().trenutni(QStringLiteral("fPodaci")));
    }
    QString arhiva1() const { return pricuva::PutArhive(paths::MapaPricuve(), 1); }
};

}  // namespace

TEST_F(Pricuva, ClosingWritesTheBackupThatTheSettingsListAndRestore) {
    r().close();
    ASSERT_TRUE(QFileInfo(arhiva1()).isFile());
    EXPECT_TRUE(ArchiveReader(arhiva1()).contains(QStringLiteral("2024/a.pdv")));
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();

    TfPodaci* p = fPodaci();
    ASSERT_NE(p, nullptr);
    p->show();
    const Grid& g = p->podaci().sg_pricuva;
    int red = -1;
    for (int i = 1; i <= 7; ++i)
        if (g.cell(2, i) == QLatin1String("arhiva_1.fxc")) red = i;
    ASSERT_GT(red, 0);
    EXPECT_EQ(g.cell(1, red), QStringLiteral("03.06.2024"));
    GridView* v = p->sg_pricuvaView();
    test::dodjiDo(v);
    test::klikniCeliju(v, static_cast<GridModel*>(v->model())->modelRowOf(red), 1);
    test::klikni(p->findChild<QPushButton*>(QStringLiteral("Button4")));
    p->hide();
    const QString vraceno = paths::MapaVracenePricuve();
    EXPECT_TRUE(QFileInfo(vraceno + QStringLiteral("2024/a.pdv")).isFile());
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].contains(vraceno)) << poruke[0].toStdString();
}

TEST_F(Pricuva, AFailedBackupSaysWhyAndCancelSaysNothing) {
    // Cancel pressed as soon as the progress window shows.
    auto veza = QObject::connect(&zajednickiNapredak(), &Napredak::promijenjeno, [] {
        if (zajednickiNapredak().ukupno == 0 && zajednickiNapredak().imeDatoteke.isEmpty())
            zajednickiNapredak().Prekid = true;
    });
    r().Arhiv();
    QObject::disconnect(veza);
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(arhiva1()));

    // A file where the backup folder should be.
    QDir(paths::MapaPricuve()).removeRecursively();
    pisi(paths::MapaPricuve().chopped(1));
    r().close();
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].startsWith(QStringLiteral("Dnevna pričuva nije spremljena.")));
    EXPECT_TRUE(poruke[0].contains(paths::MapaPricuve().chopped(1))) << poruke[0].toStdString();
}

TEST_F(Pricuva, SettlementDocumentsComeBackFromTheChosenDay) {
    TfPodaci* p = fPodaci();
    p->show();
    auto* zamijeni = p->findChild<QPushButton*>(QStringLiteral("fcShapeBtn57"));
    test::dodjiDo(zamijeni);
    test::klikni(zamijeni);
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_EQ(poruke[0], QStringLiteral("Nije odabran arhivski dokument!"));

    const QString izvor = paths::MapaIznadPrograma() + QStringLiteral("izvor");
    pisi(izvor + QStringLiteral("/k_kmp.txt"), "k");
    pisi(izvor + QStringLiteral("/cesije.txt"), "c");
    ArchiveWriter w(pricuva::PutArhive(paths::MapaArhivaKompenzacija(), 3));
    w.addFiles(izvor, {QStringLiteral("*.*")});
    paths::napraviMapu(paths::MapaArhivaKompenzacija());
    w.commit();
    test::odaberi(p->cb_pst_arhiva(), QStringLiteral("Utorak"));  // archive 3
    EXPECT_EQ(p->cb_pst_arhiva()->currentIndex(), 2);
    test::klikni(p->rg_pst_arhiva()->button(0));
    test::klikni(zamijeni);
    p->hide();
    EXPECT_EQ(poruke.size(), 1);
    EXPECT_TRUE(QFileInfo(paths::MapaKompenzacija() + QStringLiteral("k_kmp.txt")).isFile());
    EXPECT_FALSE(QFileInfo::exists(paths::MapaKompenzacija() + QStringLiteral("cesije.txt")));
}

TEST_F(Pricuva, TheNewVersionNoticeOffersTheDownloadPageAndEndsWithoutBackup) {
    QList<QUrl> otvoreno;
    postaviOtvaranjeStranice([&otvoreno](const QUrl& u) {
        otvoreno << u;
        return true;
    });
    postaviProvjeruInterneta([] { return true; });
    for (const bool da : {false, true}) {
        SCOPED_TRACE(da);
        LocalHttpServer server(
            {LocalHttpServer::ok("1.99.9\r\n"), LocalHttpServer::ok("NOVO u verziji 1.99.9\r\n")});
        postavkeUsluga().posluziteljPreuzimanja = QString::fromStdString(server.url(""));
        QString memo;
        QTimer::singleShot(0, [&memo, da] {
            auto* p = qobject_cast<Tfr_poruke*>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            memo = p->mm_poruka->toPlainText();
            test::klikni(da ? p->bt_da : p->bt_ne);
        });
        r().ProvjeriVerziju();
        EXPECT_TRUE(memo.startsWith(QStringLiteral("Vaša verzija programa je ") +
                                    TRegistr::GetVersion() + QStringLiteral(".\nNa našoj")))
            << memo.toStdString();
        EXPECT_TRUE(memo.endsWith(QStringLiteral("\nNOVO u verziji 1.99.9\n")));
        EXPECT_EQ(r().zavrsavaBezGasenja(), da);
        EXPECT_EQ(otvoreno.size(), da ? 1 : 0);
    }
    EXPECT_EQ(otvoreno.value(0),
              QUrl(postavkeUsluga().posluziteljPreuzimanja + QStringLiteral("/Veltrano24.html")));
    r().close();
    EXPECT_FALSE(QFileInfo::exists(arhiva1()));
    // The program's end leaves every later modal loop of this process ending
    // at once; a run of the program's own loop takes that back.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

TEST(BrowseURL, OpensOnlyWebPagesWithTheDesktopsHandler) {
    QList<QUrl> otvoreno;
    postaviOtvaranjeStranice([&otvoreno](const QUrl& u) {
        otvoreno << u;
        return true;
    });
    EXPECT_TRUE(BrowseURL(QStringLiteral("https://example.org/Veltrano24.html")));
    EXPECT_TRUE(BrowseURL(QStringLiteral("http://127.0.0.1:8080/Veltrano24.html")));
    for (const char* los : {"file:///etc/passwd", "javascript:alert(1)", "", "/Veltrano24.html",
                            "ftp://example.org/x", "https://"})
        EXPECT_FALSE(BrowseURL(QString::fromLatin1(los))) << los;
    EXPECT_EQ(otvoreno.size(), 2);
    postaviOtvaranjeStranice(nullptr);
}
