#include "common/obrazac/opis_obrasca.h"

#include <algorithm>

#include "common/dokument/dokument.h"
#include "common/obrazac/otvaranje.h"
#include "platform/base/error.h"

namespace veltrano {

QString OpisObrasca::imeInstance() const {
    if (!instanca.isEmpty()) return instanca;
    const OpisProzora* p = opisForme(forma);
    return p ? QString::fromUtf16(p->instanca) : QString();
}

const OpisStranice* OpisObrasca::stranica(int indeks) const {
    for (const OpisStranice& s : stranice)
        if (s.indeks == indeks) return &s;
    return nullptr;
}

void RegistarObrazaca::dodajProzor(OpisObrasca opis) {
    for (OpisObrasca& p : prozori_)
        if (p.forma == opis.forma) {
            // Pages registered before their window keep their place.
            for (OpisStranice& s : p.stranice) opis.stranice.push_back(std::move(s));
            p = std::move(opis);
            std::stable_sort(p.stranice.begin(), p.stranice.end(),
                             [](const auto& a, const auto& b) { return a.indeks < b.indeks; });
            return;
        }
    prozori_.push_back(std::move(opis));
}

void RegistarObrazaca::dodajStranicu(int forma, OpisStranice stranica) {
    auto it = std::find_if(prozori_.begin(), prozori_.end(),
                           [forma](const OpisObrasca& p) { return p.forma == forma; });
    if (it == prozori_.end()) {
        OpisObrasca o;
        o.forma = forma;
        prozori_.push_back(std::move(o));
        it = prozori_.end() - 1;
    }
    if (it->stranica(stranica.indeks))
        throw Error(QStringLiteral("Stranica %1 obrasca %2 upisana je dvaput.")
                        .arg(stranica.indeks)
                        .arg(forma));
    const int indeks = stranica.indeks;
    const auto mjesto = std::find_if(it->stranice.begin(), it->stranice.end(),
                                     [indeks](const OpisStranice& s) { return s.indeks > indeks; });
    it->stranice.insert(mjesto, std::move(stranica));
}

const OpisObrasca* RegistarObrazaca::obrazac(int forma) const {
    for (const OpisObrasca& p : prozori_)
        if (p.forma == forma) return &p;
    return nullptr;
}

std::vector<int> RegistarObrazaca::forme() const {
    std::vector<int> f;
    for (const OpisObrasca& p : prozori_) f.push_back(p.forma);
    return f;
}

RegistarObrazaca& registarObrazaca() {
    static RegistarObrazaca r;
    return r;
}

std::function<void(ControlRegistry&)> brisiIznosePolja(const QString& prefix, int broj) {
    return [prefix, broj](ControlRegistry& k) { dokument::IznosiBrisi(k, prefix, broj); };
}

}  // namespace veltrano
