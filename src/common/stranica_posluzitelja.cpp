#include "common/stranica_posluzitelja.h"

namespace veltrano {
namespace {

OtvaranjeStranice& otvaranje() {
    static OtvaranjeStranice o;
    return o;
}

}  // namespace

void postaviOtvaranjeStranice(OtvaranjeStranice o) {
    otvaranje() = std::move(o);
}

void otvoriStranicuPosluzitelja(const QString& datoteka, const QString& sto) {
    if (otvaranje()) otvaranje()(datoteka, sto);
}

}  // namespace veltrano
