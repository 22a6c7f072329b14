#include "xml_support.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace veltrano::test {

using xml::ControlValue;

ValueTable& ValueTable::edit(const QString& name, const QString& text) {
    return other(name, ControlKind::Edit, text);
}
ValueTable& ValueTable::amount(const QString& name, const QString& text) {
    return other(name, ControlKind::Amount, text);
}
ValueTable& ValueTable::date(const QString& name, const QString& text) {
    return other(name, ControlKind::Date, text);
}
ValueTable& ValueTable::memo(const QString& name, const QString& text) {
    return other(name, ControlKind::Memo, text);
}
ValueTable& ValueTable::check(const QString& name, bool checked) {
    ControlValue v;
    v.kind = ControlKind::CheckBox;
    v.checked = checked;
    controls_[name] = v;
    return *this;
}
ValueTable& ValueTable::radio(const QString& name, int index, const QString& text) {
    ControlValue v{ControlKind::RadioGroup, text};
    v.index = index;
    controls_[name] = v;
    return *this;
}
ValueTable& ValueTable::other(const QString& name, ControlKind kind, const QString& text) {
    controls_[name] = ControlValue{kind, text};
    return *this;
}
ValueTable& ValueTable::grid(const QString& name, const QList<QStringList>& rows) {
    grids_[name] = rows;
    ControlValue v;
    v.kind = ControlKind::Grid;
    controls_[name] = v;
    return *this;
}

ControlValue ValueTable::control(const QString& name) const {
    return controls_.value(name);
}

QList<QStringList> ValueTable::gridRows(const QString& name) const {
    return grids_.value(name);
}

QString schemaDir() {
    return QStringLiteral(VELTRANO_XSD_DIR);
}

namespace {

// Runs xmllint on the document with the extra arguments; its exit code and
// its messages.
std::pair<int, QStringList> lint(const QByteArray& xml, const QStringList& args) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dokument.xml"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
        return {-1, {QStringLiteral("cannot write ") + path}};
    f.close();
    QProcess p;
    p.start(QStringLiteral(VELTRANO_XMLLINT),
            QStringList{QStringLiteral("--noout")} + args + QStringList{path});
    if (!p.waitForFinished(60000))
        return {-1, {QStringLiteral("xmllint did not run: ") + p.errorString()}};
    return {p.exitCode(),
            QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts)};
}

}  // namespace

QStringList wellFormedFindings(const QByteArray& xml) {
    auto [rc, lines] = lint(xml, {});
    if (rc != 0 && lines.isEmpty()) lines << QStringLiteral("xmllint exit code %1").arg(rc);
    return rc == 0 ? QStringList() : lines;
}

QStringList schemaFindings(const QByteArray& xml, const QString& schema) {
    const auto [rc, lines] = lint(xml, {QStringLiteral("--schema"), schema});
    if (rc < 0) return lines;

    QStringList findings;
    int quirks = 0;
    for (const QString& line : lines) {
        if (line.endsWith(QStringLiteral(" validates")) ||
            line.endsWith(QStringLiteral(" fails to validate")))
            continue;
        const bool ibanQuirk = line.contains(QStringLiteral("PovratIBAN")) &&
                               line.contains(QStringLiteral("[facet 'pattern']")) &&
                               line.contains(QStringLiteral("'^HR[0-9]{19}$'"));
        if (ibanQuirk)
            ++quirks;
        else
            findings << line;
    }
    // Exit code 3 is "fails to validate"; anything else but 0 means the
    // document or the schema could not be read.
    if (rc != 0 && rc != 3 && findings.isEmpty())
        findings << QStringLiteral("xmllint exit code %1").arg(rc);
    if (rc == 3 && findings.isEmpty() && quirks == 0)
        findings << QStringLiteral("fails to validate without a message");
    return findings;
}

QByteArray maskVolatile(const QByteArray& xml) {
    QString s = QString::fromUtf8(xml);
    static const QRegularExpression guid(QStringLiteral(
        "(<Identifikator[^>]*>)[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}(<)"));
    static const QRegularExpression time(
        QStringLiteral("(<Datum dc=[^>]*>)\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(<)"));
    s.replace(guid, QStringLiteral("\\1GUID\\2"));
    s.replace(time, QStringLiteral("\\1DATUM\\2"));
    return s.toUtf8();
}

QString goldenText(const QByteArray& document, const QString& path) {
    if (qEnvironmentVariableIsSet("VELTRANO_GOLDEN")) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(document) != document.size())
            return QStringLiteral("golden file not written: ") + path;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("golden file not read: ") + path;
    return QString::fromUtf8(f.readAll());
}

}  // namespace veltrano::test
