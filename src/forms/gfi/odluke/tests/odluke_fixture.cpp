#include "odluke_fixture.h"

namespace veltrano::odluke::test {

using R = GfiUvoz::Radni;

std::vector<Stavka> opciPodaci(bool sviIzvjestaji) {
    std::vector<Stavka> s = {
        {R::Opci, "naziv_obveznika", 4, QStringLiteral("Šušnjar i kćeri d.o.o.")},
        {R::Opci, "ulica_i_kucni_broj", 4, QStringLiteral("Ilica 12")},
        {R::Opci, "mjesto", 4, QStringLiteral("Zagreb")},
        {R::Opci, "razdoblje_izvjestavanja_od", 4, QStringLiteral("01.01.2023.")},
        {R::Opci, "razdoblje_izvjestavanja_do", 4, QStringLiteral("31.12.2023.")},
        {R::Opci, "prezime_i_ime_osoba_ovlastene_za_zastupanje", 4, QStringLiteral("Đurić Ana")},
        {R::Opci, "za_godinu", 4, QStringLiteral("2023")},
        {R::Bilanca, "ukupno_aktiva", 6, QStringLiteral("1234567,8")},
        {R::RDG, "ukupni_prihodi", 6, QStringLiteral("500000")},
        {R::RDG, "ukupni_rashodi", 6, QStringLiteral("400000,5")},
    };
    if (sviIzvjestaji) {
        s.push_back({R::Opci, "izvjestaj_o_novcanom_tijeku", 4, QStringLiteral("DA")});
        s.push_back({R::Opci, "izvjestaj_o_promjenama_kapitala", 4, QStringLiteral("DA")});
    }
    return s;
}

}  // namespace veltrano::odluke::test
