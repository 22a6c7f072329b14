// Draws the program's picture (veltrano.svg) at build time as bitmaps of the
// sizes an X desktop asks a window for: ikona <drawing> <output folder>
// writes them into one file of raw pixels (common/slika_programa.h). They are
// drawn as the program would draw the drawing itself, so the window shows the
// same picture without reading the drawing, or any image file, at start.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSaveFile>
#include <cstdio>

#include "common/slika_programa.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "ikona <drawing> <output folder>\n");
        return 2;
    }
    // Drawn off any screen: the build has none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const QIcon crtez(QString::fromLocal8Bit(argv[1]));
    if (crtez.isNull()) {
        std::fprintf(stderr, "ikona: cannot read %s\n", argv[1]);
        return 1;
    }
    QDir out(QString::fromLocal8Bit(argv[2]));
    out.mkpath(QStringLiteral("."));
    QByteArray bitmapi;
    for (const int v : veltrano::kVelicineSlikePrograma) {
        const QImage slika = crtez.pixmap(QSize(v, v))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        if (slika.size() != QSize(v, v)) {
            std::fprintf(stderr, "ikona: cannot draw %dx%d\n", v, v);
            return 1;
        }
        for (int y = 0; y < v; ++y)
            bitmapi.append(reinterpret_cast<const char*>(slika.constScanLine(y)), v * 4);
    }
    QSaveFile datoteka(out.filePath(veltrano::imeBitmapaSlikePrograma()));
    if (bitmapi.size() != veltrano::bajtovaBitmapaSlikePrograma() ||
        !datoteka.open(QIODevice::WriteOnly) || datoteka.write(bitmapi) != bitmapi.size() ||
        !datoteka.commit()) {
        std::fprintf(stderr, "ikona: cannot write %s\n", qPrintable(datoteka.fileName()));
        return 1;
    }
    return 0;
}
