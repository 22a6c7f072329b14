/*
 * Describes the PDV-F page to the VAT window and registers it there: its document, layout, engine,
 * print and the actions that empty it.
 */
#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdvf/pdvf.h"

namespace veltrano {
namespace vat {

const StranicaPdv& StranicaPdvF() {
    using S = QString;
    // clang-format off
    static const StranicaPdv s{5, S("ts_pdvf_2014"),
        S("Evidencija računa o prodanim dobrima radi povrata PDV-a u okviru putničkog prometa"),
        {{S("pdvf_14_"), 8}}, {{S("pdvf_14_9"), 1, 0, 5}}, S("pfd"), {S("PDVF_14_")},
        S("PDVF_14"), S("Obrazac PDVF"), std::nullopt, S("pdvf_14_1"), {}, {},
        S("pdvf_14_2_de"), std::nullopt};
    // clang-format on
    return s;
}

OpisStranice OpisPdvF() {
    OpisStranice o = opisStranicePdv(StranicaPdvF());
    o.stavkaObrasca = QStringLiteral("PDV-F_2023");
    o.motor = [](ControlRegistry& k) -> std::unique_ptr<MotorStranice> {
        // The engine is created for the registry it is given, so each registry can have its own.
        return std::make_unique<PdvF>(k);
    };
    o.paneli = PaneliPdvF();
    // The same function serves both actions. It clears the row fields alone, so "Obriši iznose"
    // leaves the entered rows, while for a new document it completes the emptying of the page.
    o.dokument.nakonNovog = IsprazniPoljaRedaPdvF;
    o.brisiIznose = IsprazniPoljaRedaPdvF;
    o.ispis = ispisPdv(StranicaPdvF(), QStringLiteral("pdvf_14.txt"),
                       [](report::Report& r, const ControlRegistry& k) { Ispis_pdvf_14(r, k); });
    return o;
}

}  // namespace vat

void registriraj_pdvf(RegistarObrazaca& r) {
    r.dodajStranicu(vat::kFormaPdv, vat::OpisPdvF());
}

}  // namespace veltrano
