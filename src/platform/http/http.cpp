#include "platform/http/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <QElapsedTimer>
#include <QSaveFile>
#include <QUrl>

#include "platform/base/error.h"

namespace veltrano::http {
namespace {

// libcurl, opened when the program first goes to the network.
struct Curl {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
};

// The library with curl_global_init done, or nullptr when it is not installed.
const Curl* curl() {
    static const Curl* const loaded = []() -> const Curl* {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static Curl c;
        c.global_init = reinterpret_cast<decltype(c.global_init)>(dlsym(lib, "curl_global_init"));
        c.easy_init = reinterpret_cast<decltype(c.easy_init)>(dlsym(lib, "curl_easy_init"));
        c.easy_cleanup =
            reinterpret_cast<decltype(c.easy_cleanup)>(dlsym(lib, "curl_easy_cleanup"));
        c.easy_setopt = reinterpret_cast<decltype(c.easy_setopt)>(dlsym(lib, "curl_easy_setopt"));
        c.easy_perform =
            reinterpret_cast<decltype(c.easy_perform)>(dlsym(lib, "curl_easy_perform"));
        c.easy_getinfo =
            reinterpret_cast<decltype(c.easy_getinfo)>(dlsym(lib, "curl_easy_getinfo"));
        c.easy_strerror =
            reinterpret_cast<decltype(c.easy_strerror)>(dlsym(lib, "curl_easy_strerror"));
        if (!c.global_init || !c.easy_init || !c.easy_cleanup || !c.easy_setopt ||
            !c.easy_perform || !c.easy_getinfo || !c.easy_strerror)
            return nullptr;
        c.global_init(CURL_GLOBAL_DEFAULT);
        return &c;
    }();
    return loaded;
}

struct Easy {
    explicit Easy(const Curl* c) : curl(c), handle(c ? c->easy_init() : nullptr) {}
    ~Easy() {
        if (handle) curl->easy_cleanup(handle);
    }
    const Curl* curl;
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

QString reason(const Curl& c, CURLcode code, long status) {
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
            return QString::fromUtf8(c.easy_strerror(code));
    }
}

}  // namespace

void download(const Request& request, const QString& path) {
    const Curl* c = curl();
    if (!c)
        throw Error(
            QStringLiteral("Preuzimanje nije moguće: mrežna biblioteka libcurl nije "
                           "instalirana."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(
            QStringLiteral("Ne mogu zapisati datoteku \"%1\": %2").arg(path, file.errorString()));

    Easy easy(c);
    CURL* h = easy.handle;
    if (!h) throw Error(QStringLiteral("Preuzimanje nije moguće pokrenuti."));
    Transfer transfer;
    transfer.file = &file;
    transfer.request = &request;
    const QByteArray url = request.url.toUtf8();
    const QByteArray agent = request.userAgent.toUtf8();
    const QByteArray user = request.user.toUtf8();
    const QByteArray password = request.password.toUtf8();
    easy.curl->easy_setopt(h, CURLOPT_URL, url.constData());
    const char* protocols = request.httpsOnly ? "https" : "http,https";
    easy.curl->easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols);
    easy.curl->easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    easy.curl->easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    easy.curl->easy_setopt(h, CURLOPT_MAXREDIRS, long(request.maxRedirects));
    easy.curl->easy_setopt(h, CURLOPT_USERAGENT, agent.constData());
    easy.curl->easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    easy.curl->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    easy.curl->easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutMs));
    if (!request.user.isEmpty()) {
        // Sent to the first host only: curl drops the credentials on a
        // redirect to another host.
        easy.curl->easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        easy.curl->easy_setopt(h, CURLOPT_USERNAME, user.constData());
        easy.curl->easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    easy.curl->easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    easy.curl->easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    easy.curl->easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    easy.curl->easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progressOf);
    easy.curl->easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    transfer.sinceData.start();

    const CURLcode code = c->easy_perform(h);
    long status = 0;
    c->easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK || transfer.writeFailed) {
        file.cancelWriting();
        const QString why = transfer.writeFailed ? file.errorString()
                            : transfer.timedOut  ? reason(*c, CURLE_OPERATION_TIMEDOUT, status)
                                                 : reason(*c, code, status);
        throw Error(QStringLiteral("Preuzimanje s adrese \"%1\" nije uspjelo: %2.")
                        .arg(shown(request.url), why));
    }
    if (!file.commit())
        throw Error(
            QStringLiteral("Ne mogu zapisati datoteku \"%1\": %2").arg(path, file.errorString()));
}

bool canConnect(const QString& host, int port, int timeoutMs) {
    Easy easy(curl());
    if (!easy.handle || host.isEmpty()) return false;
    const QString name = host.contains(u':') ? u'[' + host + u']' : host;
    const QByteArray url = QStringLiteral("http://%1:%2/").arg(name).arg(port).toUtf8();
    CURL* h = easy.handle;
    easy.curl->easy_setopt(h, CURLOPT_URL, url.constData());
    easy.curl->easy_setopt(h, CURLOPT_CONNECT_ONLY, 1L);
    easy.curl->easy_setopt(h, CURLOPT_NOPROXY, "*");
    easy.curl->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    easy.curl->easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs));
    easy.curl->easy_setopt(h, CURLOPT_TIMEOUT_MS, long(timeoutMs));
    return easy.curl->easy_perform(h) == CURLE_OK;
}

}  // namespace veltrano::http
