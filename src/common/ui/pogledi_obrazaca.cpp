#include "common/ui/pogledi_obrazaca.h"

#include "common/ui/okvir_prozor.h"

namespace veltrano {

void RegistarPogleda::dodaj(int forma, TvornicaProzora tvornica) {
    tvornice_[forma] = std::move(tvornica);
}

const TvornicaProzora* RegistarPogleda::tvornica(int forma) const {
    const auto it = tvornice_.find(forma);
    return it == tvornice_.end() ? nullptr : &it->second;
}

ProzorObrasca* RegistarPogleda::stvori(const OpisObrasca& opis) const {
    if (const TvornicaProzora* t = tvornica(opis.forma)) return (*t)(opis);
    return new ProzorObrasca(opis);
}

void RegistarPogleda::dodajPomocni(const QString& instanca, TvornicaPomocnog tvornica) {
    pomocni_[instanca] = std::move(tvornica);
}

RegistarPogleda& registarPogleda() {
    static RegistarPogleda r;
    return r;
}

}  // namespace veltrano
