#include "common/usluge.h"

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

QString AdresaUputa() {
    QString posluzitelj = postavkeUsluga().posluziteljPreuzimanja.trimmed();
    while (posluzitelj.endsWith(u'/')) posluzitelj.chop(1);
    return posluzitelj.isEmpty() ? QString()
                                 : posluzitelj + QStringLiteral("/download/veltrano/Upute.pdf");
}

}  // namespace veltrano
