#include "platform/http/http.h"

#include <curl/curl.h>

#include <QElapsedTimer>
#include <QSaveFile>
#include <QUrl>
#include <mutex>

#include "platform/base/error.h"

namespace veltrano::http {
namespace {

void initOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Easy {
    Easy() : handle(curl_easy_init()) {}
    ~Easy() { curl_easy_cleanup(handle); }
    CURL* handle;
};

struct Transfer {
    QSaveFile* file = nullptr;
    const Request* request = nullptr;
    bool writeFailed = false;
    bool timedOut = false;
    qint64 lastReceived = -1;
    QElapsedTimer sinceData;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const qint64 n = qint64(size * count);
    if (t->file->write(data, n) != n) {
        t->writeFailed = true;
        return 0;
    }
    return size_t(n);
}

// Runs at least once a second while the transfer waits, so it also keeps the
// read time-out: no new byte for that long ends the transfer.
int progressOf(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (qint64(received) != t->lastReceived) {
        t->lastReceived = qint64(received);
        t->sinceData.restart();
    } else if (t->sinceData.elapsed() > t->request->readTimeoutMs) {
        t->timedOut = true;
        return 1;
    }
    if (t->request->progress && !t->request->progress(qint64(received), qint64(total))) return 1;
    return 0;
}

// The address as a message may show it: without user name and password.
QString shown(const QString& url) {
    return QUrl(url).toDisplayString(QUrl::RemoveUserInfo);
}

QString reason(CURLcode code, long status) {
    switch (code) {
        case CURLE_HTTP_RETURNED_ERROR:
            return QStringLiteral("poslužitelj je odgovorio kodom %1").arg(status);
        case CURLE_OPERATION_TIMEDOUT:
            return QStringLiteral("poslužitelj predugo ne šalje podatke");
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return QStringLiteral("adresa poslužitelja nije pronađena");
        case CURLE_COULDNT_CONNECT:
            return QStringLiteral("veza s poslužiteljem nije uspostavljena");
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return QStringLiteral("prijenos je prekinut prije kraja datoteke");
        case CURLE_ABORTED_BY_CALLBACK:
            return QStringLiteral("preuzimanje je prekinuto");
        case CURLE_TOO_MANY_REDIRECTS:
            return QStringLiteral("previše preusmjeravanja");
        case CURLE_UNSUPPORTED_PROTOCOL:
            return QStringLiteral("adresa nije http ni https");
        default:
            return QString::fromUtf8(curl_easy_strerror(code));
    }
}

}  // namespace

void download(const Request& request, const QString& path) {
    initOnce();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(
            QStringLiteral("Ne mogu zapisati datoteku \"%1\": %2").arg(path, file.errorString()));

    Easy easy;
    CURL* h = easy.handle;
    if (!h) throw Error(QStringLiteral("Preuzimanje nije moguće pokrenuti."));
    Transfer transfer;
    transfer.file = &file;
    transfer.request = &request;
    const QByteArray url = request.url.toUtf8();
    const QByteArray agent = request.userAgent.toUtf8();
    const QByteArray user = request.user.toUtf8();
    const QByteArray password = request.password.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    const char* protocols = request.httpsOnly ? "https" : "http,https";
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, long(request.maxRedirects));
    curl_easy_setopt(h, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutMs));
    if (!request.user.isEmpty()) {
        // Sent to the first host only: curl drops the credentials on a
        // redirect to another host.
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progressOf);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    transfer.sinceData.start();

    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK || transfer.writeFailed) {
        file.cancelWriting();
        const QString why = transfer.writeFailed ? file.errorString()
                            : transfer.timedOut  ? reason(CURLE_OPERATION_TIMEDOUT, status)
                                                 : reason(code, status);
        throw Error(QStringLiteral("Preuzimanje s adrese \"%1\" nije uspjelo: %2.")
                        .arg(shown(request.url), why));
    }
    if (!file.commit())
        throw Error(
            QStringLiteral("Ne mogu zapisati datoteku \"%1\": %2").arg(path, file.errorString()));
}

bool canConnect(const QString& host, int port, int timeoutMs) {
    initOnce();
    Easy easy;
    if (!easy.handle || host.isEmpty()) return false;
    const QString name = host.contains(u':') ? u'[' + host + u']' : host;
    const QByteArray url = QStringLiteral("http://%1:%2/").arg(name).arg(port).toUtf8();
    CURL* h = easy.handle;
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(timeoutMs));
    return curl_easy_perform(h) == CURLE_OK;
}

}  // namespace veltrano::http
