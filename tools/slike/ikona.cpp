// Draws the program's picture (veltrano.svg) at build time as bitmaps of the
// sizes an X desktop asks a window for: ikona <drawing> <output folder>
// writes veltrano-16.png, -32, -64 and -128. They are drawn as the program
// would draw the drawing itself, so the window shows the same picture without
// reading the drawing at start.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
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
    int failures = 0;
    for (const int v : veltrano::kVelicineSlikePrograma) {
        const QPixmap p = crtez.pixmap(QSize(v, v));
        if (p.isNull() || !p.save(out.filePath(veltrano::imeSlikePrograma(v)), "PNG")) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
