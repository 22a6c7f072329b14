#include "common/datoteke.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "common/usluge.h"
#include "platform/base/error.h"
#include "platform/text/text.h"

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

QString ImeRezerve(const QString& datoteka) {
    const qsizetype kraj = std::max<qsizetype>(datoteka.size() - 4, 0);
    return datoteka.left(kraj) + u'x' + datoteka.mid(kraj);
}

QString PreimenujURezervu(const QString& datoteka) {
    if (!QFile::exists(datoteka)) return QString();
    const QString rezerva = ImeRezerve(datoteka);
    QFile::rename(datoteka, rezerva);
    return rezerva;
}

namespace {

bool isteDatoteke(const QString& a, const QString& b) {
    if (QFileInfo(a).size() != QFileInfo(b).size()) return false;
    try {
        return text::readFile(a) == text::readFile(b);
    } catch (const Error&) {
        return false;
    }
}

// The old file under the backup name: a second name of the same bytes, which
// the safe write leaves alone, as it puts a new file in the old one's place.
bool napraviRezervu(const QString& datoteka, const QString& rezerva) {
    const QString izvor = QFileInfo(datoteka).canonicalFilePath();
    if (izvor.isEmpty()) return false;
    if (::link(QFile::encodeName(izvor).constData(), QFile::encodeName(rezerva).constData()) == 0)
        return true;
    try {
        text::writeFileSafely(rezerva, text::readFile(izvor));
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

void ZapisiUzRezervu(const QString& datoteka, const std::function<void()>& zapisi) {
    const QString rezerva = ImeRezerve(datoteka);
    bool nasa = false;
    if (QFileInfo(datoteka).isFile()) {
        // A backup of the file's own bytes is what a save cut short leaves;
        // nothing is lost with it.
        if (QFileInfo(rezerva).isFile() && isteDatoteke(datoteka, rezerva)) QFile::remove(rezerva);
        // Without a copy the save still goes on: the safe write alone keeps
        // the old file whole until the new one has replaced it.
        if (!QFileInfo::exists(rezerva)) nasa = napraviRezervu(datoteka, rezerva);
    }
    try {
        zapisi();
    } catch (...) {
        if (nasa) QFile::remove(rezerva);
        throw;
    }
    if (nasa) QFile::remove(rezerva);
}

}  // namespace veltrano
