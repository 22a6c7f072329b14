#pragma once

#include <QString>
#include <array>

namespace veltrano {

// The program's picture (veltrano.svg) is drawn at build time as bitmaps of
// the sizes an X desktop asks a window for (tools/slike/ikona.cpp), so that a
// start reads no drawing to give its window a picture.
inline constexpr std::array<int, 4> kVelicineSlikePrograma = {16, 32, 64, 128};

// The bitmap of that size in the program's folder: "veltrano-32.png".
inline QString imeSlikePrograma(int velicina) {
    return QStringLiteral("veltrano-%1.png").arg(velicina);
}

}  // namespace veltrano
