#include "common/obrazac/kontrole_stranica.h"

#include <variant>

#include "common/dokument/dokument.h"
#include "common/obrazac/opis_obrasca.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"

namespace veltrano {

void dodajKontroleStranica(ControlRegistry& kontrole, const OpisObrasca& opis) {
    for (const OpisStranice& s : opis.stranice) {
        for (const PanelStranice& p : s.paneli)
            for (const BlokPolja& b : p.blokovi) kontrole.addFields(b.polja);
        kontrole.addFields(s.uzStablo.polja);
        for (const auto& dio : s.dokument.raspored.parts())
            if (const auto* g = std::get_if<dokument::GridPart>(&dio); g && !kontrole.find(g->name))
                kontrole.add<GridControl>(g->name);
    }
}

}  // namespace veltrano
