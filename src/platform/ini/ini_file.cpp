#include "platform/ini/ini_file.h"

#include <QFileInfo>

#include "platform/base/error.h"
#include "platform/text/text.h"

namespace veltrano {
namespace {

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// "[name]" with blanks allowed around; a header without "]" runs to the line end.
bool sectionHeader(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'[')) return false;
    const qsizetype close = t.indexOf(u']');
    if (name) *name = t.mid(1, close < 0 ? -1 : close - 1).trimmed();
    return true;
}

// "key=value"; comment lines and lines without "=" are not keys. A value in a
// pair of equal quotation marks loses them, as Windows reads it.
bool keyLine(const QString& line, QString* key, QString* value) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0 || line.trimmed().startsWith(u';')) return false;
    const QString k = line.left(eq).trimmed();
    if (k.isEmpty()) return false;
    if (key) *key = k;
    if (value) {
        QString v = line.mid(eq + 1).trimmed();
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

void checkWritable(const QString& what) {
    if (what.contains(u'\r') || what.contains(u'\n'))
        throw Error(QStringLiteral(
                        "Tekst \"%1\" ne može se upisati u INI datoteku jer sadrži prijelom retka.")
                        .arg(what.simplified()));
    QByteArray unused;
    QString bad;
    if (!text::toCp1250(what, unused, &bad))
        throw Error(
            QStringLiteral("Znak \"%1\" ne može se zapisati u kodnoj stranici 1250.").arg(bad));
}

}  // namespace

IniFile::IniFile(const QString& path) : path_(path) {
    if (QFileInfo::exists(path)) lines_ = text::readCp1250Lines(path);
}

IniFile IniFile::fromText(const QString& text) {
    IniFile ini;
    ini.lines_ = text::splitLines(text);
    return ini;
}

void IniFile::save() const {
    saveAs(path_);
}

void IniFile::saveAs(const QString& path) const {
    text::writeCp1250Lines(path, lines_);
}

QString IniFile::text() const {
    return text::joinCrLf(lines_);
}

qsizetype IniFile::findSection(const QString& section) const {
    QString name;
    for (qsizetype i = 0; i < lines_.size(); ++i)
        if (sectionHeader(lines_[i], &name) && sameName(name, section)) return i;
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < lines_.size() && !sectionHeader(lines_[i], nullptr)) ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype header, const QString& key) const {
    const qsizetype end = sectionEnd(header);
    QString k;
    for (qsizetype i = header + 1; i < end; ++i)
        if (keyLine(lines_[i], &k, nullptr) && sameName(k, key)) return i;
    return -1;
}

QString IniFile::value(const QString& section, const QString& key) const {
    const qsizetype header = findSection(section);
    if (header < 0) return {};
    const qsizetype line = findKey(header, key);
    if (line < 0) return {};
    QString v;
    keyLine(lines_[line], nullptr, &v);
    return v.isNull() ? QStringLiteral("") : v;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const QString v = value(section, key);
    return v.isEmpty() ? def : v;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    for (const QString* s : {&section, &key, &value}) checkWritable(*s);
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || key.contains(u'=') ||
        section.contains(u']'))
        throw Error(QStringLiteral("Neispravan naziv odjeljka ili ključa INI datoteke: [%1] %2")
                        .arg(section, key));
    qsizetype header = findSection(section);
    if (header < 0) {
        lines_.append(u'[' + section + u']');
        lines_.append(key + u'=' + value);
        return;
    }
    const qsizetype line = findKey(header, key);
    if (line >= 0) {
        // The key keeps the spelling it has in the file.
        QString stored;
        keyLine(lines_[line], &stored, nullptr);
        lines_[line] = stored + u'=' + value;
        return;
    }
    // After the section's last non-blank line, so that a blank line that
    // separates it from the next section stays where it is.
    qsizetype at = sectionEnd(header);
    while (at > header + 1 && lines_[at - 1].trimmed().isEmpty()) --at;
    lines_.insert(at, key + u'=' + value);
}

QStringList IniFile::sections() const {
    QStringList out;
    QString name;
    for (const QString& l : lines_)
        if (sectionHeader(l, &name)) out << name;
    return out;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    const qsizetype header = findSection(section);
    if (header < 0) return out;
    const qsizetype end = sectionEnd(header);
    QString k;
    for (qsizetype i = header + 1; i < end; ++i)
        if (keyLine(lines_[i], &k, nullptr)) out << k;
    return out;
}

}  // namespace veltrano
