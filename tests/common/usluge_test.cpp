#include "common/usluge.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "local_http_server.h"
#include "platform/base/clock.h"

using namespace veltrano;

TEST(Usluge, Base64WithoutPadding) {
    const struct {
        const char* tekst;
        const char* base64;
    } cases[] = {
        {"", ""},
        {"a", "YQ"},
        {"ab", "YWI"},
        {"abc", "YWJj"},
        {"korisnik:lozinka", "a29yaXNuaWs6bG96aW5rYQ"},
        {"Š", "ig"},  // the CP1250 byte 0x8A
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base64(QString::fromUtf8(c.tekst)), QString::fromUtf8(c.base64)) << c.tekst;
}

TEST(Usluge, NewGuidComesFromTheClock) {
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
            .match(NoviGuid())
            .hasMatch());
    Clock::setGuidSource([] { return QStringLiteral("{00000000-0000-0000-0000-000000000001}"); });
    EXPECT_EQ(NoviGuid(), QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    Clock::reset();
}

TEST(Usluge, InternetCheckTriesTheConfiguredHost) {
    PostavkeUsluga& p = postavkeUsluga();
    const PostavkeUsluga prije = p;
    p.provjeraInterneta = QStringLiteral("127.0.0.1");
    p.provjeraInternetaMs = 2000;
    {
        LocalHttpServer server({});
        p.provjeraInternetaPort = server.port();
        EXPECT_TRUE(ImaInterneta());
    }
    EXPECT_FALSE(ImaInterneta()) << "the port is closed now";
    p.provjeraInterneta.clear();
    EXPECT_TRUE(ImaInterneta()) << "no site to try";
    p = prije;
}

TEST(Usluge, CredentialsGoOnlyToHttpsOrToThisComputer) {
    const struct {
        const char* adresa;
        bool sigurna;
    } cases[] = {
        {"https://preuzimanja.example/download/veltrano/Tablice.fxc", true},
        {"HTTPS://preuzimanja.example", true},
        {"http://preuzimanja.example/Tablice.fxc", false},
        {"ftp://preuzimanja.example/Tablice.fxc", false},
        {"http://127.0.0.1:8080/Tablice.fxc", true},
        {"http://localhost/Tablice.fxc", true},
        {"http://127.0.0.1.example/Tablice.fxc", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SigurnaAdresa(QString::fromUtf8(c.adresa)), c.sigurna) << c.adresa;
}

TEST(Usluge, UserGuideAddressNeedsAServer) {
    PostavkeUsluga& p = postavkeUsluga();
    EXPECT_EQ(AdresaUputa(), QString());
    p.posluziteljPreuzimanja = QStringLiteral("https://preuzimanja.example/");
    EXPECT_EQ(AdresaUputa(),
              QStringLiteral("https://preuzimanja.example/download/veltrano/Upute.pdf"));
    p.posluziteljPreuzimanja.clear();
}
