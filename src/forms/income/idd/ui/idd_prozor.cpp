#include "common/ui/okvir_prozor.h"
#include "common/ui/pogledi_obrazaca.h"
#include "forms/income/idd/idd.h"
#include "platform/grid/ui/sheet_view.h"

namespace veltrano {

// Both reports' windows are the frame's, their table shown whole on its page.
void registriraj_idd_ui(RegistarPogleda& r) {
    for (const idd::VrstaIdd* v : {&idd::Idd(), &idd::Idd1()})
        r.dodaj(v->forma, [](const OpisObrasca& o) {
            auto* w = new ProzorObrasca(o);
            if (auto* t = w->findChild<SheetView*>(idd::kTablica)) t->showWhole();
            return w;
        });
}

}  // namespace veltrano
