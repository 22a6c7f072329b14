#include "app/ui/prozori_obrazaca.h"

#include "common/ui/prozor.h"

namespace veltrano {

ProzoriObrazaca& ProzoriObrazaca::instanca() {
    static ProzoriObrazaca p;
    return p;
}

void ProzoriObrazaca::registriraj(const QString& instanca, Tvornica tvornica) {
    tvornice_[instanca] = std::move(tvornica);
}

bool ProzoriObrazaca::postoji(const QString& instanca) const {
    return tvornice_.count(instanca) > 0 || trenutni(instanca) != nullptr;
}

QWidget* ProzoriObrazaca::trenutni(const QString& instanca) const {
    const auto it = instance_.find(instanca);
    return it == instance_.end() ? nullptr : it->second.data();
}

QWidget* ProzoriObrazaca::stvori(const QString& instanca) {
    // A start-up window is made as such, kept for the whole run.
    pripremiProzorPokretanja(instanca);
    if (QWidget* w = trenutni(instanca)) return w;
    const auto it = tvornice_.find(instanca);
    if (it == tvornice_.end()) return nullptr;
    QWidget* w = it->second();
    w->setObjectName(instanca);
    w->setAttribute(Qt::WA_DeleteOnClose);
    instance_[instanca] = w;
    return w;
}

void ProzoriObrazaca::postavi(const QString& instanca, QWidget* prozor) {
    instance_[instanca] = prozor;
}

}  // namespace veltrano
