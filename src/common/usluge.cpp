#include "common/usluge.h"

#include <QRegularExpression>
#include <QUrl>

#include "platform/base/clock.h"
#include "platform/http/http.h"
#include "platform/text/text.h"

namespace veltrano {

PostavkeUsluga& postavkeUsluga() {
    static PostavkeUsluga p;
    return p;
}

QString NoviGuid() {
    return Clock::newGuid();
}

QString Base64(const QString& tekst) {
    QByteArray bajtovi;
    text::toCp1250(tekst, bajtovi);
    return QString::fromLatin1(bajtovi.toBase64(QByteArray::OmitTrailingEquals));
}

bool ImaInterneta() {
    const PostavkeUsluga& p = postavkeUsluga();
    if (p.provjeraInterneta.trimmed().isEmpty()) return true;
    return http::canConnect(p.provjeraInterneta.trimmed(), p.provjeraInternetaPort,
                            p.provjeraInternetaMs);
}

QString AdresaPreuzimanja(const QString& datoteka) {
    QString posluzitelj = postavkeUsluga().posluziteljPreuzimanja.trimmed();
    while (posluzitelj.endsWith(u'/')) posluzitelj.chop(1);
    return posluzitelj.isEmpty() ? QString()
                                 : posluzitelj + QStringLiteral("/download/veltrano/") + datoteka;
}

QString AdresaUputa() {
    return AdresaPreuzimanja(QStringLiteral("Upute.pdf"));
}

bool SigurnaAdresa(const QString& adresa) {
    const QUrl url(adresa.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == u"https") return true;
    // A server on this computer: nothing travels over the network.
    static const QRegularExpression petlja(
        QStringLiteral("^(localhost|::1|127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3})$"));
    return url.scheme() == u"http" && petlja.match(url.host()).hasMatch();
}

}  // namespace veltrano
