#include "common/xml/xml_iznos.h"

#include "common/iznosi.h"
#include "platform/base/error.h"

namespace veltrano::xml {

QString xmlIznos(const QString& tekst) {
    if (tekst.trimmed().isEmpty()) return QStringLiteral("0.00");
    // Amount fields show their values in the display style; an exponent is
    // never an amount a user meant to file.
    if (tekst.contains(u'e', Qt::CaseInsensitive) && !tekst.contains(QLatin1String("kn")))
        throw Error(QStringLiteral("'%1' nije ispravan broj.").arg(tekst));
    return BrojUTekstXml(IznosUBroj(tekst));
}

}  // namespace veltrano::xml
