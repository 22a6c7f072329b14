#include "common/broj_forme.h"

#include <QList>

namespace veltrano {
namespace {

constexpr int kZadnjaForma = 38;

QList<int>& dodaniBrojevi() {
    static QList<int> b;
    return b;
}

}  // namespace

bool jeBrojForme(int forma) {
    return (forma >= 1 && forma <= kZadnjaForma) || dodaniBrojevi().contains(forma);
}

void dodajBrojForme(int forma) {
    if (!jeBrojForme(forma)) dodaniBrojevi().append(forma);
}

}  // namespace veltrano
