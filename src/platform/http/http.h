#pragma once

#include <QString>
#include <functional>

// Downloads: one HTTP GET into a file, and a plain reachability check.
namespace veltrano::http {

struct Request {
    QString url;
    // Basic authentication when a user name is given. Neither is ever logged
    // nor put into a message.
    QString user;
    QString password;
    QString userAgent = QStringLiteral("Mozilla/5.0");
    // The transfer ends when no byte arrives for this long.
    int readTimeoutMs = 30000;
    int connectTimeoutMs = 30000;
    int maxRedirects = 10;
    // Only https, for the address and every redirect.
    bool httpsOnly = false;
    // Bytes received and expected (0 while unknown); returning false cancels.
    std::function<bool(qint64 received, qint64 total)> progress;
};

// GETs the URL (following redirects) into a temporary file beside `path`,
// which replaces `path` only when the whole body arrived with a success
// status: a failed or cut download leaves no file passed off as complete and
// an older file at `path` untouched. Throws veltrano::Error with a Croatian
// message that names the address without its user part.
void download(const Request& request, const QString& path);

// True when a TCP connection to the host and port opens within the time-out.
bool canConnect(const QString& host, int port, int timeoutMs);

}  // namespace veltrano::http
