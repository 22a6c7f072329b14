#include "common/kompenzacije_arhiva.h"

#include <QDir>
#include <QFileInfo>
#include <iterator>

#include "platform/archive/archive.h"
#include "platform/base/error.h"

namespace veltrano {

int DanArhiveKompenzacija(const QDate& dan) {
    // Qt counts Monday as 1 and Sunday as 7.
    return dan.dayOfWeek() % 7 + 1;
}

QString PutArhiveKompenzacija(const QString& mapa, int dan) {
    return QDir(mapa).filePath(QStringLiteral("arhiva_%1.fxc").arg(dan));
}

QString MaskaKompenzacija(int vrsta) {
    static const char16_t* const kMaske[] = {u"*_kmp*", u"*asignacije*", u"*cesije*",
                                             u"*preuzimanja*", u"*SubjektiKomp.txt*"};
    if (vrsta < 0 || vrsta >= static_cast<int>(std::size(kMaske))) return {};
    return QString::fromUtf16(kMaske[vrsta]);
}

QString ArhivirajKompenzacije(const QString& mapaPodataka, const QString& mapaArhiva,
                              const QDate& danas) {
    const QString arhiva = PutArhiveKompenzacija(mapaArhiva, DanArhiveKompenzacija(danas));
    const auto neuspjeh = [&](const QString& uzrok) {
        return Error(QStringLiteral("Arhiva kompenzacija \"%1\" nije spremljena: %2")
                         .arg(QDir::toNativeSeparators(arhiva), uzrok));
    };
    for (const QString& mapa : {mapaPodataka, mapaArhiva})
        if (!QDir().mkpath(mapa))
            throw neuspjeh(QStringLiteral("ne mogu napraviti mapu \"%1\".")
                               .arg(QDir::toNativeSeparators(mapa)));
    try {
        ArchiveWriter w(arhiva);
        w.addFiles(mapaPodataka, {QStringLiteral("*.*")}, false);
        w.commit();
    } catch (const Error& e) {
        throw neuspjeh(e.message());
    }
    return arhiva;
}

}  // namespace veltrano
