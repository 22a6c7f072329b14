#include "common/ui/otvaranje_postavki.h"

namespace veltrano {
namespace {

std::function<void(int)>& otvaranje() {
    static std::function<void(int)> otvori;
    return otvori;
}

}  // namespace

void postaviOtvaranjePostavki(std::function<void(int stranica)> otvori) {
    otvaranje() = std::move(otvori);
}

void otvoriPostavke(int stranica) {
    if (otvaranje()) otvaranje()(stranica);
}

}  // namespace veltrano
