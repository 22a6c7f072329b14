#pragma once

#include <QProcess>
#include <QString>

namespace veltrano::test {

// The text of a PDF as poppler's pdftotext reads it, laid out as on the page;
// ligatures read as their letters.
inline QString pdfTekst(const QString& put) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), put, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<pdftotext>");
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

}  // namespace veltrano::test
