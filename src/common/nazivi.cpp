#include "common/nazivi.h"

namespace veltrano {

QString BezDijakritika(const QString& tekst) {
    static constexpr struct {
        char16_t slovo;
        char16_t zamjena;
    } slova[] = {{u'Č', u'C'}, {u'Ć', u'C'}, {u'Š', u'S'}, {u'Đ', u'D'}, {u'Ž', u'Z'},
                 {u'č', u'c'}, {u'ć', u'c'}, {u'š', u's'}, {u'đ', u'd'}, {u'ž', u'z'}};
    QString t = tekst;
    t.replace(u'&', QStringLiteral(" i "));
    for (const auto& s : slova) t.replace(QChar(s.slovo), QChar(s.zamjena));
    return t;
}

QString ImeDatoteke(const QString& tekst) {
    QString t = BezDijakritika(tekst);
    for (QChar c : {u'*', u'|', u'\\', u'>', u'<', u'?', u'/', u'"'}) t.replace(c, u'_');
    t.remove(u'.');
    return t;
}

QString NazivDokumenta(const QString& obrazac, const QString& klijent, const QString& godina,
                       int dokIme) {
    const QChar s = u'_';
    switch (dokIme) {
        case 0:
            return ImeDatoteke(obrazac + s + klijent + s + godina);
        case 1:
            return ImeDatoteke(klijent + s + godina + s + obrazac);
        default:
            return ImeDatoteke(godina + s + klijent + s + obrazac);
    }
}

}  // namespace veltrano
