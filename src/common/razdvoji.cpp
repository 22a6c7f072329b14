#include "common/razdvoji.h"

namespace veltrano {

QStringList Razdvoji(const QString& tekst, const QString& granica) {
    QStringList lista;
    return Razdvoji(tekst, granica, lista);
}

QStringList& Razdvoji(const QString& tekst, const QString& granica, QStringList& lista) {
    if (granica.isEmpty()) {
        lista.append(tekst);
        return lista;
    }
    lista.append(tekst.split(granica, Qt::KeepEmptyParts));
    return lista;
}

void RazdvojiUListu(const QString& granica, const QString& tekst, QStringList& lista) {
    lista.clear();
    QString t = tekst;
    if (granica != QLatin1String(",") && !granica.isEmpty())
        t.replace(granica, QStringLiteral(","), Qt::CaseInsensitive);

    // The comma-text rules of the Windows string lists.
    auto blank = [](QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; };
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n && blank(t[i])) ++i;
    while (i < n && t[i] != QChar(0)) {
        QString dio;
        if (t[i] == u'"') {
            ++i;
            while (i < n) {
                if (t[i] == u'"') {
                    if (i + 1 < n && t[i + 1] == u'"') {
                        dio += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                dio += t[i++];
            }
        } else {
            const qsizetype pocetak = i;
            while (i < n && !blank(t[i]) && t[i] != u',' && t[i] != QChar(0)) ++i;
            dio = t.mid(pocetak, i - pocetak);
        }
        lista.append(dio);
        while (i < n && blank(t[i])) ++i;
        if (i < n && t[i] == u',') {
            ++i;
            while (i < n && blank(t[i])) ++i;
        }
    }
}

QString SljedeciDio(const QString& tekst, QChar granica, qsizetype& pozicija) {
    const qsizetype n = tekst.size();
    qsizetype i = std::max<qsizetype>(pozicija, 1) - 1;
    while (i < n && tekst[i] == granica) ++i;
    if (i >= n) {
        pozicija = n + 1;
        return QString();
    }
    const qsizetype kraj = tekst.indexOf(granica, i);
    if (kraj < 0) {
        pozicija = n + 1;
        return tekst.mid(i);
    }
    pozicija = kraj + 2;
    return tekst.mid(i, kraj - i);
}

void RazdvojiZnakom(const QString& tekst, QChar granica, QStringList& lista) {
    qsizetype pozicija = 1;
    while (pozicija <= tekst.size()) lista.append(SljedeciDio(tekst, granica, pozicija));
}

QString DioPrijeZareza(const QString& tekst) {
    const qsizetype zarez = tekst.indexOf(u',');
    return zarez < 0 ? QString() : tekst.left(zarez);
}

QString DioIzaZareza(const QString& tekst) {
    const qsizetype zarez = tekst.indexOf(u',');
    return zarez < 0 ? tekst : tekst.mid(zarez + 1);
}

}  // namespace veltrano
