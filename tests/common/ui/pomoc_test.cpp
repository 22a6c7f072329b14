#include "common/ui/pomoc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUrl>

#include "common/ui/poruka.h"
#include "common/usluge.h"
#include "local_http_server.h"
#include "platform/base/error.h"

using namespace veltrano;

namespace {

// Takes the addresses the desktop would open.
class Preglednik : public QObject {
    Q_OBJECT
public:
    QList<QUrl> otvoreno;
public Q_SLOTS:
    void otvori(const QUrl& url) { otvoreno << url; }
};

class PomocTest : public ::testing::Test {
protected:
    void SetUp() override {
        prije_ = postavkeUsluga();
        postaviHandlerPoruka([this](const QString& t) { poruke << t; });
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &preglednik, "otvori");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        postaviHandlerPoruka({});
        postavkeUsluga() = prije_;
    }
    QStringList poruke;
    Preglednik preglednik;

private:
    PostavkeUsluga prije_;
};

}  // namespace

TEST_F(PomocTest, UserGuideOpensOnlyWithAServerAndTheInternet) {
    PostavkeUsluga& p = postavkeUsluga();
    p.provjeraInterneta = QStringLiteral("127.0.0.1");
    const QString nemaVeze = QStringLiteral("Ne mogu uspostaviti vezu s Internetom.");
    {
        LocalHttpServer server({});
        p.provjeraInternetaPort = server.port();
        UputeOtvori();
        ASSERT_EQ(poruke.size(), 1);
        EXPECT_TRUE(poruke[0].contains(QStringLiteral("Poslužitelj za preuzimanje")))
            << "no download server is set: " << poruke[0].toStdString();
        poruke.clear();

        p.posluziteljPreuzimanja = QStringLiteral("https://preuzimanja.example");
        UputeOtvori();
        EXPECT_EQ(preglednik.otvoreno,
                  QList<QUrl>{QUrl(
                      QStringLiteral("https://preuzimanja.example/download/veltrano/Upute.pdf"))});
        EXPECT_TRUE(poruke.isEmpty());
    }
    UputeOtvori();
    EXPECT_EQ(poruke, QStringList{nemaVeze}) << "the internet is not reachable";
    EXPECT_EQ(preglednik.otvoreno.size(), 1);
}

// A guide of its own (the working-time records') opens from the same folder
// of the server, with the same messages.
TEST_F(PomocTest, AnotherGuideOpensFromTheGuidesFolder) {
    PostavkeUsluga& p = postavkeUsluga();
    p.provjeraInterneta.clear();
    UputeOtvori(nullptr, QStringLiteral("ERV_upute.pdf"));
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].startsWith(QStringLiteral("Upute se preuzimaju")))
        << poruke[0].toStdString();
    poruke.clear();
    p.posluziteljPreuzimanja = QStringLiteral("https://preuzimanja.example");
    UputeOtvori(nullptr, QStringLiteral("ERV_upute.pdf"));
    EXPECT_EQ(preglednik.otvoreno,
              QList<QUrl>{QUrl(
                  QStringLiteral("https://preuzimanja.example/download/veltrano/ERV_upute.pdf"))});
    p.provjeraInterneta = QStringLiteral("127.0.0.1");
    p.provjeraInternetaPort = 1;  // nothing listens there
    UputeOtvori(nullptr, QStringLiteral("ERV_upute.pdf"));
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Ne mogu uspostaviti vezu s Internetom.")});
    EXPECT_EQ(preglednik.otvoreno.size(), 1);
}

// Another file of the server, such as the list of tax offices, opens the same
// way, and without a server the message names it.
TEST_F(PomocTest, AnotherFileOfTheServerOpensAsTheGuideDoes) {
    PostavkeUsluga& p = postavkeUsluga();
    p.provjeraInterneta.clear();
    StranicaPosluziteljaOtvori(QStringLiteral("Ispostave.pdf"), QStringLiteral("Ispostave"));
    ASSERT_EQ(poruke.size(), 1);
    EXPECT_TRUE(poruke[0].startsWith(QStringLiteral("Ispostave se preuzimaju")))
        << poruke[0].toStdString();
    EXPECT_TRUE(poruke[0].contains(QStringLiteral("Poslužitelj za preuzimanje")));
    poruke.clear();
    p.posluziteljPreuzimanja = QStringLiteral("https://preuzimanja.example/");
    StranicaPosluziteljaOtvori(QStringLiteral("Ispostave.pdf"), QStringLiteral("Ispostave"));
    EXPECT_EQ(preglednik.otvoreno,
              QList<QUrl>{QUrl(
                  QStringLiteral("https://preuzimanja.example/download/veltrano/Ispostave.pdf"))});
    EXPECT_TRUE(poruke.isEmpty());
}

TEST_F(PomocTest, BalloonShowsWhileTheMouseIsOverTheControl) {
    QLineEdit edit;
    edit.show();
    BalonSavjet(&edit, 1, QStringLiteral("OIB"),
                QStringLiteral("Upišite 11 znamenki & provjerite."), Qt::yellow, Qt::black);
    BalonSavjet(&edit, 6, QStringLiteral("OIB"), QStringLiteral("Drugi savjet & više."), Qt::yellow,
                Qt::black);
    const auto baloni = edit.findChildren<QFrame*>(QStringLiteral("BalonSavjet"));
    ASSERT_EQ(baloni.size(), 1) << "a later call replaces the balloon";
    QFrame* balon = baloni.front();
    EXPECT_FALSE(balon->isVisible());

    QEvent ulaz(QEvent::Enter);
    QApplication::sendEvent(&edit, &ulaz);
    EXPECT_TRUE(balon->isVisible());
    QStringList tekstovi;
    for (QLabel* l : balon->findChildren<QLabel*>()) tekstovi << l->text();
    EXPECT_TRUE(tekstovi.contains(QStringLiteral("Drugi savjet & više.")));
    EXPECT_TRUE(tekstovi.contains(QStringLiteral("OIB")));
    EXPECT_EQ(balon->palette().color(QPalette::Window), QColor(Qt::yellow));

    QEvent izlaz(QEvent::Leave);
    QApplication::sendEvent(&edit, &izlaz);
    EXPECT_FALSE(balon->isVisible());
}

TEST_F(PomocTest, AuthenticatedDownloadTellsTheUserAndFailsWithoutAFile) {
    QTemporaryDir dir;
    const QString datoteka = dir.filePath(QStringLiteral("tablice.fxc"));
    postavkeUsluga().korisnikPreuzimanja = QStringLiteral("servis");
    postavkeUsluga().lozinkaPreuzimanja = QStringLiteral("t&jna");
    LocalHttpServer server({LocalHttpServer::ok("ZIP"), LocalHttpServer::status(401)});

    EXPECT_TRUE(
        PreuzmiSAutentikacijom(QString::fromStdString(server.url("/tablice.fxc")), datoteka));
    EXPECT_EQ(poruke, QStringList{QStringLiteral("Fajl uspešno preuzet: ") + datoteka});
    EXPECT_NE(server.requests().at(0).find("Authorization: Basic c2VydmlzOnQmam5h\r\n"),
              std::string::npos);

    QFile::remove(datoteka);
    EXPECT_THROW(
        PreuzmiSAutentikacijom(QString::fromStdString(server.url("/tablice.fxc")), datoteka),
        Error);
    EXPECT_FALSE(QFile::exists(datoteka));
    EXPECT_EQ(poruke.size(), 1);
}

TEST_F(PomocTest, AuthenticatedDownloadRefusesAPlainConnection) {
    QTemporaryDir dir;
    const QString datoteka = dir.filePath(QStringLiteral("tablice.fxc"));
    postavkeUsluga().korisnikPreuzimanja = QStringLiteral("servis");
    postavkeUsluga().lozinkaPreuzimanja = QStringLiteral("tajna");
    try {
        PreuzmiSAutentikacijom(QStringLiteral("http://preuzimanja.example/tablice.fxc"), datoteka);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("https://"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("tajna")));
    }
    EXPECT_FALSE(QFile::exists(datoteka));
    EXPECT_TRUE(poruke.isEmpty());
}

#include "pomoc_test.moc"
