#include "common/datoteke.h"

#include <QFile>

#include "common/usluge.h"

namespace veltrano {

QString BezDijakritika(const QString& tekst) {
    static const std::pair<char16_t, char16_t> kSlova[] = {
        {u'Č', u'C'}, {u'Ć', u'C'}, {u'Š', u'S'}, {u'Đ', u'D'}, {u'Ž', u'Z'},
        {u'č', u'c'}, {u'ć', u'c'}, {u'š', u's'}, {u'đ', u'd'}, {u'ž', u'z'},
    };
    QString out = tekst;
    out.replace(u'&', QStringLiteral(" i "));
    for (const auto& [slovo, zamjena] : kSlova) out.replace(QChar(slovo), QChar(zamjena));
    return out;
}

QString ImeDatoteke(const QString& tekst) {
    QString out = BezDijakritika(tekst);
    for (QChar& c : out)
        if (QStringView(u"*|\\><?/\"").contains(c)) c = u'_';
    out.remove(u'.');
    return out;
}

QString NazivDokumenta(const QString& obrazac, const QString& naziv, const QString& godina,
                       int redoslijed) {
    const QChar _ = u'_';
    switch (redoslijed) {
        case 0:
            return ImeDatoteke(obrazac + _ + naziv + _ + godina);
        case 1:
            return ImeDatoteke(naziv + _ + godina + _ + obrazac);
        default:
            return ImeDatoteke(godina + _ + naziv + _ + obrazac);
    }
}

QString NazivDokumenta(const QString& obrazac, const QString& naziv, const QString& godina) {
    return NazivDokumenta(obrazac, naziv, godina, postavkeUsluga().DokIme);
}

QString PreimenujURezervu(const QString& datoteka) {
    if (!QFile::exists(datoteka)) return QString();
    const qsizetype kraj = std::max<qsizetype>(datoteka.size() - 4, 0);
    const QString rezerva = datoteka.left(kraj) + u'x' + datoteka.mid(kraj);
    QFile::rename(datoteka, rezerva);
    return rezerva;
}

}  // namespace veltrano
