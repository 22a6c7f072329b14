#include "common/verzija.h"

#include <gtest/gtest.h>

#include <QFile>

#include "common/paths.h"
#include "common/usluge.h"
#include "local_http_server.h"
#include "platform/text/text.h"

using namespace veltrano;

namespace {

class VerzijaTest : public ::testing::Test {
protected:
    void SetUp() override {
        prije_ = postavkeUsluga();
        postaviProvjeruInterneta([this] {
            ++provjera;
            return internet;
        });
        QFile::remove(paths::MapaIznadPrograma() + QStringLiteral("verzija.txt"));
        QFile::remove(paths::MapaVK() + QStringLiteral("verzija_tekst.txt"));
    }
    void TearDown() override {
        postaviProvjeruInterneta(nullptr);
        postavkeUsluga() = prije_;
    }
    void server(const LocalHttpServer& s) {
        postavkeUsluga().posluziteljPreuzimanja = QString::fromStdString(s.url("/"));
    }

    bool internet = true;
    int provjera = 0;

private:
    PostavkeUsluga prije_;
};

const QString kTocke = QStringLiteral("...................");

QString obavijest(const QString& nova, const QString& novosti) {
    return QStringLiteral(
               "Vaša verzija programa je 1.38.\r\nNa našoj internet stranici možete "
               "besplatno preuzeti novu verziju programa (") +
           nova +
           QStringLiteral(
               ").\rAko želite nadograditi program, kliknite na \"DA\", ako ne želite "
               "kliknite na \"NE\".\r\n") +
           kTocke + QStringLiteral("\r\n") + kTocke + QStringLiteral("\r\n") + novosti;
}

}  // namespace

TEST_F(VerzijaTest, ServerAnswersDecideTheNotice) {
    using A = LocalHttpServer::Answer;
    // The server's files are in the Central European code page: "\x9e" is "ž".
    const A novosti =
        LocalHttpServer::ok("NOVO u verziji 1.39\r\nBr\x9ei ispis\r\nNovi obrazac\r\n");
    const QString tekstNovosti =
        QStringLiteral("NOVO u verziji 1.39\r\nBrži ispis\r\nNovi obrazac\r\n");
    const struct {
        const char* slucaj;
        std::vector<A> odgovori;
        bool nova;
        QString prviRed;
        QString novostiOcekivane;
    } slucajevi[] = {
        {"ista verzija", {LocalHttpServer::ok("1.38\r\n")}, false, {}, {}},
        {"visa", {LocalHttpServer::ok("1.39\r\nostalo\r\n"), novosti}, true, "1.39", tekstNovosti},
        {"niza", {LocalHttpServer::ok("1.37"), novosti}, true, "1.37", tekstNovosti},
        {"razmak na kraju",
         {LocalHttpServer::ok("1.38 \r\n"), novosti},
         true,
         "1.38 ",
         tekstNovosti},
        {"novosti bez NOVO",
         {LocalHttpServer::ok("1.39\r\n"), LocalHttpServer::ok("U verziji 1.39\r\nx\r\n")},
         true,
         "1.39",
         {}},
        {"novosti s greškom 500",
         {LocalHttpServer::ok("1.39\r\n"), LocalHttpServer::status(500)},
         true,
         "1.39",
         {}},
        {"HTML", {LocalHttpServer::ok("<html><body>Not found</body></html>")}, false, {}, {}},
        {"prazno", {LocalHttpServer::ok("")}, false, {}, {}},
        {"status 500", {LocalHttpServer::status(500)}, false, {}, {}},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.slucaj);
        LocalHttpServer s(c.odgovori);
        server(s);
        ProvjeriVerziju(QStringLiteral("1.38"));
        EXPECT_EQ(NovaVerzija, c.nova);
        EXPECT_TRUE(InternetDostupan);
        const auto zahtjevi = s.requests();
        ASSERT_FALSE(zahtjevi.empty());
        EXPECT_NE(zahtjevi[0].find("GET /download/veltrano/verzija.txt"), std::string::npos);
        if (c.nova) {
            EXPECT_EQ(PorukaVerzija, obavijest(c.prviRed, c.novostiOcekivane));
            EXPECT_EQ(TekstNovosti, c.novostiOcekivane);
            ASSERT_EQ(zahtjevi.size(), 2u);
            EXPECT_NE(zahtjevi[1].find("GET /download/veltrano/verzija_tekst.txt"),
                      std::string::npos);
        } else {
            EXPECT_TRUE(PorukaVerzija.isEmpty());
            EXPECT_EQ(zahtjevi.size(), 1u);
        }
    }
}

TEST_F(VerzijaTest, TheAnswersAreKeptInTheUsersDataFolder) {
    LocalHttpServer s({LocalHttpServer::ok("1.39\r\n"), LocalHttpServer::ok("NOVO\r\n")});
    server(s);
    ProvjeriVerziju(QStringLiteral("1.38"));
    ASSERT_TRUE(NovaVerzija);
    EXPECT_EQ(text::readCp1250Lines(paths::MapaIznadPrograma() + QStringLiteral("verzija.txt")),
              QStringList{QStringLiteral("1.39")});
    EXPECT_EQ(text::readCp1250Lines(paths::MapaVK() + QStringLiteral("verzija_tekst.txt")),
              QStringList{QStringLiteral("NOVO")});
    EXPECT_EQ(StranicaPreuzimanja(), QString::fromStdString(s.url("/Veltrano24.html")));
}

TEST_F(VerzijaTest, NoServerOrNoInternetSendsNothing) {
    LocalHttpServer s({LocalHttpServer::ok("1.39\r\n")});
    postavkeUsluga().posluziteljPreuzimanja.clear();
    ProvjeriVerziju(QStringLiteral("1.38"));
    EXPECT_FALSE(NovaVerzija);
    EXPECT_FALSE(InternetDostupan);
    EXPECT_EQ(provjera, 0);
    EXPECT_TRUE(StranicaPreuzimanja().isEmpty());

    server(s);
    internet = false;
    ProvjeriVerziju(QStringLiteral("1.38"));
    EXPECT_FALSE(NovaVerzija);
    EXPECT_FALSE(InternetDostupan);
    EXPECT_EQ(provjera, 1);
    EXPECT_TRUE(s.requests().empty());
}

TEST_F(VerzijaTest, AFailedDownloadLeavesNoAnswerBehind) {
    // An older copy must not pass for the server's answer.
    const QString lokalna = paths::MapaIznadPrograma() + QStringLiteral("verzija.txt");
    paths::napraviMapu(paths::MapaIznadPrograma());
    text::writeCp1250Lines(lokalna, {QStringLiteral("1.39")});
    LocalHttpServer s({LocalHttpServer::status(404)});
    server(s);
    ProvjeriVerziju(QStringLiteral("1.38"));
    EXPECT_FALSE(NovaVerzija);
    EXPECT_FALSE(QFile::exists(lokalna));
    EXPECT_FALSE(GetInetFile(QStringLiteral("http://127.0.0.1:1/x"), lokalna));
}
