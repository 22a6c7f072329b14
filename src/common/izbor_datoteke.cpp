#include "common/izbor_datoteke.h"

namespace veltrano {
namespace {

IzborDatoteke& izbor() {
    static IzborDatoteke i;
    return i;
}

}  // namespace

void postaviIzborDatoteke(IzborDatoteke i) {
    izbor() = std::move(i);
}

QString odaberiDatoteku(const DatotecniDijalog& dijalog) {
    return izbor() ? izbor()(dijalog) : QString();
}

}  // namespace veltrano
