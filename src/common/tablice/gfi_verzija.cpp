/*
 * Tells the layout of a saved statement by a fixed order of tests: the ending of the path, the
 * first line as text, then the record number. Text documents have to be sorted out before
 * KojaVerzijaRecord runs, because it makes a tag of any file with at least 292 bytes. A test that
 * fails ends in an empty string, not in an exception.
 */
#include "common/tablice/gfi_verzija.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "platform/text/text.h"

namespace veltrano::tablice {

namespace {

// The first line of a file read as text: up to its first CR or LF.
bool prviRedak(const QString& putanja, QString& redak) {
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray bajtovi;
    while (!f.atEnd()) {
        const QByteArray komad = f.read(64 * 1024);
        if (komad.isEmpty()) break;
        const qsizetype cr = komad.indexOf('\r');
        const qsizetype lf = komad.indexOf('\n');
        qsizetype kraj = -1;
        // The earlier of the two ends the line, so a CR LF pair needs no handling of its own.
        if (cr >= 0 && lf >= 0)
            kraj = std::min(cr, lf);
        else
            kraj = cr >= 0 ? cr : lf;
        if (kraj >= 0) {
            bajtovi += komad.left(kraj);
            break;
        }
        bajtovi += komad;
    }
    redak = text::fromCp1250(bajtovi);
    return true;
}

}  // namespace

QString KojaVerzijaRecord(const QString& putanja) {
    QFile f(putanja);
    if (!QFileInfo(putanja).isFile() || !f.open(QIODevice::ReadOnly)) return {};
    const QByteArray zapis = f.read(kVelicinaGfiZapisa);
    if (zapis.size() < kVelicinaGfiZapisa) return {};
    // The number is stored little-endian from byte 24: the bytes 12 00 00 00 are 18 and give
    // "v.18z".
    qint32 broj = qFromLittleEndian<qint32>(zapis.constData() + 24);
    if (broj == 0) broj = 11;
    return QStringLiteral("v.") + QString::number(broj) + QStringLiteral("z");
}

QString KojaVerzijaFile(const QString& putanja) {
    if (putanja.isEmpty() || !QFileInfo(putanja).isFile()) return {};
    // Workbooks by their extension: the agency's ".xls" and the program's own
    // export, which writes ".xlsx".
    if (putanja.endsWith(QStringLiteral(".xls")) || putanja.endsWith(QStringLiteral(".xlsx")))
        return QStringLiteral("XLS");
    QString redak;
    if (!prviRedak(putanja, redak)) return {};
    if (redak == QStringLiteral("11")) return QStringLiteral("v.10z");
    if (redak.contains(QStringLiteral("bila"))) {
        if (redak.contains(QStringLiteral("2010"))) return QStringLiteral("v.10s");
        return {};
    }
    return KojaVerzijaRecord(putanja);
}

}  // namespace veltrano::tablice
