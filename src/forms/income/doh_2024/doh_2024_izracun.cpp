#include "forms/income/doh_2024/doh_2024.h"
#include "platform/controls/controls.h"

// The return's computation and the routines of its second share. Until they
// come, each does only what the window's build needs of it.
namespace veltrano::doh {

void Dohodak2024::OsobniOdbitak_9_1() {}

void Dohodak2024::PoreznaOsnovicaPorez() {}

void Dohodak2024::varijable_puni() {}

void Dohodak2024::StopeUNaslove() {
    if (!izgradeni_) return;
    const QString niza = kontrole_.get<AmountControl>(QStringLiteral("DOH_7")).text();
    const QString visa = kontrole_.get<AmountControl>(QStringLiteral("DOH_8")).text();
    const QStringList naslovi = nasloviStopa(niza, visa, niza, visa);
    for (int i = 0; i < naslovi.size(); ++i) sg(30).grid().setCell(0, 2 + i, naslovi[i]);
    PoreznaOsnovicaPorez();
}

bool Dohodak2024::CellValidate(int grid, int stupac, int red, QString& vrijednost) {
    Q_UNUSED(grid);
    Q_UNUSED(stupac);
    Q_UNUSED(red);
    Q_UNUSED(vrijednost);
    PoreznaOsnovicaPorez();
    varijable_puni();
    return true;
}

void Dohodak2024::sg_33ComboChange(int stupac, int red, int indeks) {
    Q_UNUSED(stupac);
    Q_UNUSED(red);
    Q_UNUSED(indeks);
}

void Dohodak2024::pripremiIzracun() {}

void Dohodak2024::UzdrzavaniPuni() {}

void Dohodak2024::cbGradPrirezChange() {}

}  // namespace veltrano::doh
