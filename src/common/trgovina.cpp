/*
 * Holds one address for the whole program, trimmed when set, empty before that.
 */
#include "common/trgovina.h"

namespace veltrano {
namespace {

QString& adresa() {
    static QString a;
    return a;
}

}  // namespace

QString adresaTrgovine() {
    return adresa();
}

void postaviAdresuTrgovine(const QString& a) {
    adresa() = a.trimmed();
}

}  // namespace veltrano
