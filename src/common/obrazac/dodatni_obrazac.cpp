#include "common/obrazac/dodatni_obrazac.h"

#include "common/broj_forme.h"
#include "platform/base/error.h"

namespace veltrano {
namespace {

// A deque: `opisForme` hands out pointers into it, which later additions keep.
std::deque<DodatniObrazac>& dodani() {
    static std::deque<DodatniObrazac> d;
    return d;
}

}  // namespace

void dodajDodatniObrazac(const DodatniObrazac& obrazac) {
    const int forma = obrazac.prozor.forma;
    if (jeBrojForme(forma) || forma < 1)
        throw Error(QStringLiteral("Broj obrasca %1 već je zauzet ili nije valjan.").arg(forma));
    dodani().push_back(obrazac);
    dodajBrojForme(forma);
}

const std::deque<DodatniObrazac>& dodatniObrasci() {
    return dodani();
}

}  // namespace veltrano
