#include "common/obrazac/opis_obrasca.h"
#include "forms/settlements/kompenzacije/kompenzacije.h"

namespace veltrano {

// The settlement window builds its own pages: its documents live in its data
// folder under names it makes, with no document dialogs and no tool bar.
void registriraj_kompenzacije(RegistarObrazaca& r) {
    OpisObrasca o;
    o.forma = komp::kForma;
    o.naslov = QStringLiteral("Kompenzacije/Asignacije/Cesije/Preuzimanja");
    r.dodajProzor(std::move(o));
}

}  // namespace veltrano
