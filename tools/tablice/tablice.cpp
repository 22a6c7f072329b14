// Packs the text sources of the tables archive. The sources are kept in UTF-8
// with LF line ends so that they read and diff well; the archive holds every
// grid text file in CP1250 with CR LF, as the program reads it. A source that
// is not a well-formed grid text file stops the build. With --grid it writes
// one such grid file as it is read from the program's folder.

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cstdio>
#include <cstring>

#include "platform/archive/archive.h"
#include "platform/base/error.h"
#include "platform/text/text.h"

using veltrano::Error;

namespace {

Error bad(const QString& file, int line, const QString& why) {
    return Error(QStringLiteral("%1, redak %2: %3").arg(file).arg(line).arg(why));
}

// Checks the grid text file layout: the count line, one width line per
// column in order, then cell lines inside the counts, row by row and column
// by column, as the grid writes them.
QByteArray gridForArchive(const QString& file, const QByteArray& utf8) {
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(utf8);
    if (decode.hasError()) throw bad(file, 1, QStringLiteral("datoteka nije u UTF-8"));
    const QStringList lines = veltrano::text::splitLines(text);

    static const QRegularExpression countLine(QStringLiteral("^(\\d+),(\\d+)$"));
    static const QRegularExpression widthLine(QStringLiteral("^cw (\\d+),(\\d+)$"));
    static const QRegularExpression cellLine(QStringLiteral("^(\\d+),(\\d+),([^\\t\\x08]+)$"));
    const auto first = countLine.match(lines.value(0));
    const int cols = first.captured(1).toInt();
    const int rows = first.captured(2).toInt();
    if (!first.hasMatch() || cols <= 0 || rows <= 0)
        throw bad(file, 1, QStringLiteral("prvi redak mora biti \"stupci,redovi\""));
    if (lines.size() < 1 + cols)
        throw bad(file, lines.size(), QStringLiteral("nedostaju širine stupaca"));
    for (int c = 0; c < cols; ++c) {
        const auto m = widthLine.match(lines.at(1 + c));
        if (!m.hasMatch() || m.captured(1).toInt() != c)
            throw bad(file, 2 + c, QStringLiteral("očekivana širina stupca %1").arg(c));
    }
    qint64 last = -1;
    for (qsizetype i = 1 + cols; i < lines.size(); ++i) {
        const auto m = cellLine.match(lines.at(i));
        const int line = static_cast<int>(i) + 1;
        if (!m.hasMatch()) throw bad(file, line, QStringLiteral("neispravan redak ćelije"));
        const int col = m.captured(1).toInt();
        const int row = m.captured(2).toInt();
        if (col >= cols || row >= rows)
            throw bad(file, line, QStringLiteral("ćelija izvan tablice"));
        const qint64 at = static_cast<qint64>(row) * cols + col;
        if (at <= last) throw bad(file, line, QStringLiteral("ćelije nisu redom"));
        last = at;
    }
    return veltrano::text::toCp1250OrThrow(veltrano::text::joinCrLf(lines));
}

// One grid source converted into the file the program reads.
void writeGrid(const QString& source, const QString& target) {
    const QByteArray bytes =
        gridForArchive(QFileInfo(source).fileName(), veltrano::text::readFile(source));
    if (!QDir().mkpath(QFileInfo(target).path()))
        throw Error(QStringLiteral("Ne mogu napraviti mapu za \"%1\".").arg(target));
    veltrano::text::writeFileSafely(target, bytes,
                                    QStringLiteral("Ne mogu zapisati \"%1\".").arg(target));
}

}  // namespace

int main(int argc, char** argv) {
    const bool grid = argc == 4 && std::strcmp(argv[1], "--grid") == 0;
    if (argc != 3 && !grid) {
        std::fprintf(stderr,
                     "upotreba: %s <mapa izvora> <arhiva>\n"
                     "          %s --grid <izvor> <datoteka>\n",
                     argv[0], argv[0]);
        return 2;
    }
    const QString sources = QString::fromLocal8Bit(argv[grid ? 2 : 1]);
    const QString archive = QString::fromLocal8Bit(argv[grid ? 3 : 2]);
    try {
        if (grid) {
            writeGrid(sources, archive);
            return 0;
        }
        veltrano::ArchiveWriter writer(archive);
        const QFileInfoList files = QDir(sources).entryInfoList(QDir::Files, QDir::Name);
        if (files.isEmpty()) throw Error(QStringLiteral("Mapa \"%1\" je prazna.").arg(sources));
        for (const QFileInfo& f : files) {
            QByteArray bytes = veltrano::text::readFile(f.filePath());
            if (f.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
                bytes = gridForArchive(f.fileName(), bytes);
            writer.addData(f.fileName(), bytes);
        }
        if (!QDir().mkpath(QFileInfo(archive).path()))
            throw Error(QStringLiteral("Ne mogu napraviti mapu za \"%1\".").arg(archive));
        writer.commit();
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
