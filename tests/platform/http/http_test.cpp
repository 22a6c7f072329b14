#include "platform/http/http.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "local_http_server.h"
#include "platform/base/error.h"

using namespace veltrano;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nema datoteke)");
}

QString failure(const http::Request& r, const QString& path) {
    try {
        http::download(r, path);
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("(uspjelo)");
}

http::Request request(const LocalHttpServer& server, const std::string& path) {
    http::Request r;
    r.url = QString::fromStdString(server.url(path));
    return r;
}

// Sends the head and a part of a body that promises more, then waits until
// the client gives up.
LocalHttpServer::Answer stallAfter(const std::string& part) {
    return [part](int s, const std::string&) {
        LocalHttpServer::send(s, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + part);
        pollfd p{s, POLLIN, 0};
        poll(&p, 1, 8000);
    };
}

class HttpTest : public ::testing::Test {
protected:
    QString target() const { return dir.filePath(QStringLiteral("Upute.pdf")); }
    // Only the target itself may be in the folder: no temporary file is left.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(HttpTest, DownloadsWithBasicAuthenticationThroughARedirect) {
    LocalHttpServer server({LocalHttpServer::status(302, "Location: /drugi\r\n"),
                            LocalHttpServer::ok("sadržaj datoteke")});
    http::Request r = request(server, "/prvi");
    r.user = QStringLiteral("korisnik");
    r.password = QStringLiteral("tajna:lozinka");
    std::vector<qint64> seen;
    r.progress = [&](qint64 received, qint64) {
        seen.push_back(received);
        return true;
    };
    http::download(r, target());
    EXPECT_EQ(readAll(target()), QByteArray("sadržaj datoteke"));
    EXPECT_EQ(files(), QStringList{"Upute.pdf"});
    EXPECT_FALSE(seen.empty());

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // "korisnik:tajna:lozinka" in Base64.
    const std::string auth = "Authorization: Basic a29yaXNuaWs6dGFqbmE6bG96aW5rYQ==\r\n";
    EXPECT_NE(requests[0].find("GET /prvi "), std::string::npos);
    EXPECT_NE(requests[0].find(auth), std::string::npos) << requests[0];
    EXPECT_NE(requests[0].find("User-Agent: Mozilla/5.0\r\n"), std::string::npos);
    EXPECT_NE(requests[1].find("GET /drugi "), std::string::npos);
}

TEST_F(HttpTest, AFailedDownloadLeavesNoFileAndKeepsTheOldOne) {
    {
        QFile old(target());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("stara verzija");
    }
    LocalHttpServer server({LocalHttpServer::status(404), stallAfter("dio"),
                            [](int s, const std::string&) {
                                LocalHttpServer::send(
                                    s, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nsamo dio");
                            },
                            LocalHttpServer::ok(std::string(200000, 'x'))});

    http::Request r = request(server, "/nema");
    r.url.replace(QStringLiteral("http://"), QStringLiteral("http://ja:tajna@"));
    QString message = failure(r, target());
    EXPECT_TRUE(message.contains(QStringLiteral("kodom 404"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("tajna"))) << "no password in a message";

    r = request(server, "/sporo");
    r.readTimeoutMs = 1000;
    message = failure(r, target());
    EXPECT_TRUE(message.contains(QStringLiteral("predugo"))) << message.toStdString();

    message = failure(request(server, "/prekid"), target());
    EXPECT_TRUE(message.contains(QStringLiteral("prekinut prije kraja"))) << message.toStdString();

    r = request(server, "/odustani");
    r.progress = [](qint64 received, qint64) { return received == 0; };
    message = failure(r, target());
    EXPECT_TRUE(message.contains(QStringLiteral("preuzimanje je prekinuto")))
        << message.toStdString();

    EXPECT_EQ(readAll(target()), QByteArray("stara verzija"));
    EXPECT_EQ(files(), QStringList{"Upute.pdf"});
}

TEST_F(HttpTest, WrongAddressesAndFoldersGiveMessages) {
    http::Request r;
    r.url = QStringLiteral("file:///etc/passwd");
    EXPECT_TRUE(failure(r, target()).contains(QStringLiteral("nije http ni https")));
    r.url = QStringLiteral("http://127.0.0.1:1/x");
    EXPECT_TRUE(failure(r, dir.filePath(QStringLiteral("nema/mape.pdf")))
                    .startsWith(QStringLiteral("Ne mogu zapisati")));
    EXPECT_TRUE(files().isEmpty());
}

TEST(Http, CanConnectTellsAnOpenPortFromAClosedOne) {
    int closedPort = 0;
    {
        LocalHttpServer server({});
        EXPECT_TRUE(http::canConnect(QStringLiteral("127.0.0.1"), server.port(), 2000));
        closedPort = server.port();
    }
    EXPECT_FALSE(http::canConnect(QStringLiteral("127.0.0.1"), closedPort, 2000));
    EXPECT_FALSE(http::canConnect(QString(), 80, 100));
}
