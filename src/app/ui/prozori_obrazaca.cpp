#include "app/ui/prozori_obrazaca.h"

#include <utility>

#include "common/ui/prozor.h"

namespace veltrano {

ProzoriObrazaca& ProzoriObrazaca::instanca() {
    static ProzoriObrazaca p;
    return p;
}

void ProzoriObrazaca::registriraj(const QString& instanca, Tvornica tvornica) {
    registrirajOdgodjene();
    tvornice_[instanca] = std::move(tvornica);
}

void ProzoriObrazaca::registrirajKasnije(std::function<void()> registracije) {
    registrirajOdgodjene();
    odgodjene_ = std::move(registracije);
}

void ProzoriObrazaca::registrirajOdgodjene() const {
    // Taken before they run, as they register through registriraj().
    if (auto r = std::exchange(odgodjene_, nullptr)) r();
}

bool ProzoriObrazaca::postoji(const QString& instanca) const {
    return imaKlasu(instanca) || trenutni(instanca) != nullptr;
}

QWidget* ProzoriObrazaca::trenutni(const QString& instanca) const {
    const auto it = instance_.find(instanca);
    return it == instance_.end() ? nullptr : it->second.data();
}

QWidget* ProzoriObrazaca::stvori(const QString& instanca) {
    // A start-up window is made as such, kept for the whole run.
    pripremiProzorPokretanja(instanca);
    if (QWidget* w = trenutni(instanca)) return w;
    registrirajOdgodjene();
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
