// Makes the tool-bar pictures of the folder "Slike" at build time from the
// public-domain Tango icons: slike <list> <icon folder> <scalable folder>
// <output folder>. Each bitmap gets the icon's vector drawing beside it under
// its own name (otvori.bmp, otvori.svg), which screens scaled above 100 % use.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "slike <list> <icon folder> <scalable folder> <output folder>\n");
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly)) return 1;
    const QDir icons(QString::fromLocal8Bit(argv[2]));
    const QDir scalable(QString::fromLocal8Bit(argv[3]));
    QDir out(QString::fromLocal8Bit(argv[4]));
    out.mkpath(QStringLiteral("."));
    int failures = 0;
    for (const QString& line : QString::fromUtf8(list.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList parts = line.split(u'\t');
        if (parts.size() != 2) continue;
        QImage icon(icons.filePath(parts[1]));
        if (icon.isNull()) {
            std::fprintf(stderr, "slike: cannot read %s\n", qPrintable(parts[1]));
            ++failures;
            continue;
        }
        // Bitmaps carry no transparency: the icon goes onto the button face colour.
        QImage bmp(icon.size(), QImage::Format_RGB32);
        bmp.fill(QColor(240, 240, 240));
        QPainter p(&bmp);
        p.drawImage(0, 0, icon);
        p.end();
        if (!bmp.save(out.filePath(parts[0]), "BMP")) ++failures;
        const QString svg = QFileInfo(parts[1]).path() + u'/' +
                            QFileInfo(parts[1]).completeBaseName() + QStringLiteral(".svg");
        const QString target =
            out.filePath(QFileInfo(parts[0]).completeBaseName() + QStringLiteral(".svg"));
        QFile::remove(target);
        if (scalable.exists(svg) && !QFile::copy(scalable.filePath(svg), target)) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
