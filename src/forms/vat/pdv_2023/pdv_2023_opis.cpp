#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_2023/pdv_2023.h"
#include "forms/vat/pdv_2023/pdv_2023_ispis.h"
#include "forms/vat/pdv_2023/pdv_2023_izvoz.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_zaglavlje.h"
#include "platform/report/report.h"

namespace veltrano {
namespace vat {

const StranicaPdv& StranicaPdv2023() {
    using S = QString;
    // clang-format off
    static const StranicaPdv s{10, S("ts_pdv_15_1"), S("Prijava poreza na dodanu vrijednost (od 1. mjeseca 2023.)"),
        {{S("pdv_15_"), 150}}, {}, S("pde"), {S("PDV_15_")}, S("PDV_15"), S("Obrazac PDV"),
        std::nullopt, S("pdv_15_1"), S("pdv_15_2"), S("pdv_15_3"), S("pdv_15_18"),
        PoljaStranice{S("pdv_15_"), 150}};
    // clang-format on
    return s;
}

OpisStranice OpisPdv2023() {
    OpisStranice o = opisStranicePdv(StranicaPdv2023());
    o.stavkaObrasca = QStringLiteral("PDV_2023");
    o.motor = [](ControlRegistry& k) { return std::make_unique<Pdv2023>(k); };
    o.paneli = PaneliPdv2023();
    // The period, the time of compiling and the stamp made of it hold values
    // from the start that a return cannot go without; New keeps them.
    for (int n : {18, 19, 20, 109, 110})
        o.dokument.noviZadrzava << QStringLiteral("pdv_15_%1").arg(n);
    // The period combos show no choice of their own for an opened document.
    o.dokument.prijeOtvaranja = [](ControlRegistry& k) {
        for (const char* c :
             {"cb_podrucni_ured_15", "cb_ispostava_15", "cb_godina_15", "cb_mjeseci_15"})
            k.get<ComboControl>(QString::fromLatin1(c)).setItemIndex(0);
    };
    o.stablo = QStringLiteral("fc_pdv_2015_01");
    o.uzStablo = {QStringLiteral("Izračunaj"),
                  {{{}, QStringLiteral("rgAutomat_15"), ControlKind::RadioGroup}}};

    // The taxpayer and the compiler of the return.
    ZaglavljeObveznika z;
    const auto polje = [](int n) { return QStringLiteral("pdv_15_%1").arg(n); };
    z.obveznik.naziv = polje(1);
    z.obveznik.ime = polje(2);
    z.obveznik.prezime = polje(3);
    z.obveznik.mjesto = polje(4);
    z.obveznik.ulica = polje(5);
    z.obveznik.kucniBroj = polje(6);
    z.obveznik.oib = polje(7);
    z.obveznik.podrucniUred = polje(15);
    z.obveznik.ispostava = polje(16);
    z.servis.ime = polje(103);
    z.servis.prezime = polje(104);
    o.zaglavlje = z;
    dodajZaglavlje(o);

    o.kontrola = KontrolaStranice{Kontrola_pdv_15, PrikazKontrole::Popis, kCrticaPdv15};
    o.xml = izvozPdv(Xml_pdv_15, QStringLiteral("ObrazacPDV/v10-0/ObrazacPDV-v10-0.xsd"));
    // v10-0 writes the IBAN pattern with "^" and "$", which XSD takes as plain
    // characters: every real refund account breaks it, and the document is right.
    o.xml->izuzeci = {{QStringLiteral("PovratIBAN"), QStringLiteral("pattern")}};
    o.xml->upozorenje = UpozorenjeXml_pdv_15;
    o.ispis = ispisPdv(StranicaPdv2023(), QStringLiteral("pdv_2023.txt"),
                       [](report::Report& r, const ControlRegistry& k) { Ispis_pdv_15(r, k); });
    return o;
}

}  // namespace vat

void registriraj_pdv_2023(RegistarObrazaca& r) {
    r.dodajStranicu(vat::kFormaPdv, vat::OpisPdv2023());
}

}  // namespace veltrano
