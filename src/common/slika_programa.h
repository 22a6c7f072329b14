#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

namespace veltrano {

// The program's picture (veltrano.svg) is drawn at build time as bitmaps of
// the sizes an X desktop asks a window for (tools/slike/ikona.cpp), so that a
// start reads no drawing to give its window a picture.
inline constexpr std::array<int, 4> kVelicineSlikePrograma = {16, 32, 64, 128};

// The file in the program's folder that holds those bitmaps one after the
// other, from the smallest, as premultiplied RGBA bytes row by row. Read as
// they are, they need no image reader, which would first look through every
// image plug-in Qt has.
inline QString imeBitmapaSlikePrograma() {
    return QStringLiteral("veltrano-slika.rgba");
}

// The bytes of the bitmap of one size, and of the whole file.
inline constexpr qsizetype bajtovaBitmapa(int velicina) {
    return qsizetype(velicina) * velicina * 4;
}
inline constexpr qsizetype bajtovaBitmapaSlikePrograma() {
    qsizetype ukupno = 0;
    for (const int v : kVelicineSlikePrograma) ukupno += bajtovaBitmapa(v);
    return ukupno;
}

}  // namespace veltrano
