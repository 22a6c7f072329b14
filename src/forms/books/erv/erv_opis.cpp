#include "common/obrazac/opis_obrasca.h"
#include "forms/books/erv/erv.h"

namespace veltrano {

// The records' window lays out its own panes: its files live in its data
// folder under names it makes, with no document tool bar and no archive rows.
void registriraj_erv(RegistarObrazaca& r) {
    OpisObrasca o;
    o.forma = erv::kForma;
    o.naslov = QStringLiteral("Evidencija radnog vremena");
    o.sirina = 1366;
    o.visina = 740;
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
