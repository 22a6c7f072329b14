/*
 * Holds the fixed table of the VAT window's pages and the lookups that read it. The table is built
 * on the first call to StranicePdv, and the other lookups go through that one shared list. A
 * page's index is also its position in the list, so the rows, their indeks values and the numbers
 * in StavkeObrazacaPdv have to stay in step.
 */
#include "forms/vat/pdv_stranice.h"

#include "platform/base/error.h"

namespace veltrano::vat {

QString StranicaPdv::filter() const {
    return ekstenzija.toUpper() + QStringLiteral(" (*.") + ekstenzija + QStringLiteral(")|*.") +
           ekstenzija;
}

dokument::DocumentLayout StranicaPdv::dokument() const {
    dokument::DocumentLayout d(dokument::LineStyle::RedakKosa, dokument::MemoJoin::ZarezniTekst);
    for (const PoljaStranice& p : polja) d.family(p.prefix, p.broj);
    for (const GridStranice& g : gridovi) d.grid(g.ime, g.odReda, g.prviStupac, g.zadnjiStupac);
    return d;
}

namespace {

using S = QString;

// Rows are filled by position, so the values must follow the member order of StranicaPdv; swapping
// two neighbouring strings would still compile. Rows must be pushed in the order of their indeks,
// because lookups use the position and never compare indeks.
std::vector<StranicaPdv> napravi() {
    std::vector<StranicaPdv> s;
    // clang-format off
    s.push_back({0, S("ts_pdv_13"), S("Prijava poreza na dodanu vrijednost"),
                 {{S("pdv_13_"), 94}}, {}, S("pda"), {S("PDV_13_")}, S("PDV_13"), S("Obrazac PDV"),
                 ArhivaStranice{S("PDV")}, S("pdv_13_1"), S("pdv_13_2"), S("pdv_13_3"),
                 S("pdv_13_18"), PoljaStranice{S("pdv_13_"), 94}});
    // The family count of 31 also spans numbers 30 and 31, which are the grids. The first grid is
    // taken from row 1, columns 0 to 4, and the second from row 0, columns 3 and 4 only.
    s.push_back({1, S("ts_pdvs"),
                 S("Prijava za stjecanje dobara i primljene usluge iz drugih država članica EU"),
                 {{S("pdvs_13_"), 31}}, {{S("pdvs_13_30"), 1, 0, 4}, {S("pdvs_13_31"), 0, 3, 4}},
                 S("psa"), {S("PDVS_13_")}, S("PDVS_13"), S("Obrazac PDVS"),
                 ArhivaStranice{S("PSA")}, S("pdvs_13_1"), S("pdvs_13_2"), S("pdvs_13_3"),
                 S("pdvs_13_18"), std::nullopt});
    s.push_back({2, S("ts_zp_2013"),
                 S("Zbirna prijava za isporuke dobara i usluga u druge države članice Europske unije"),
                 {{S("zp_13_"), 31}}, {{S("zp_13_30"), 1, 0, 6}, {S("zp_13_31"), 0, 3, 6}},
                 S("zpa"), {S("ZP_13_")}, S("ZP_13"), S("Obrazac ZP"), std::nullopt,
                 S("zp_13_1"), S("zp_13_2"), S("zp_13_3"), S("zp_13_18"), std::nullopt});
    s.push_back({3, S("ts_pdvk_2013"), S("Obrazac PDV-K"),
                 {{S("pdvk_13_"), 105}}, {}, S("pka"), {S("PDVK_13_")}, S("PDVK_13"),
                 S("Obrazac PDVK"), std::nullopt, S("pdvk_13_1"), S("pdvk_13_2"), S("pdvk_13_3"),
                 S("pdvk_13_18"), PoljaStranice{S("pdvk_13_"), 105}});
    s.push_back({4, S("ts_pdv_14"), S("Prijava poreza na dodanu vrijednost (2014/01)"),
                 {{S("pdv_14_"), 112}}, {}, S("pdd"), {S("PDV_14_")}, S("PDV_14"), S("Obrazac PDV"),
                 ArhivaStranice{S("PDV")}, S("pdv_14_1"), S("pdv_14_2"), S("pdv_14_3"),
                 S("pdv_14_18"), PoljaStranice{S("pdv_14_"), 112}});
    // This page has a single name field, so the first name and surname stay empty. Its period
    // field does not follow the plain numbering and is therefore given by its full name.
    s.push_back({5, S("ts_pdvf_2014"),
                 S("Evidencija računa o prodanim dobrima radi povrata PDV-a u okviru putničkog prometa"),
                 {{S("pdvf_14_"), 8}}, {{S("pdvf_14_9"), 1, 0, 5}}, S("pfd"), {S("PDVF_14_")},
                 S("PDVF_14"), S("Obrazac PDVF"), std::nullopt, S("pdvf_14_1"), {}, {},
                 S("pdvf_14_2_de"), std::nullopt});
    s.push_back({6, S("ts_pdvmi_14"),
                 S("Evidencije o prodanim dobrima na koja se primjenjuje posebni postupak oporezivanja marža"),
                 {{S("pdvmi_14_"), 8}}, {{S("pdvmi_14_7"), 1, 0, 12}}, S("pmi"), {S("PDVMI_14_")},
                 S("PDVMI_14"), S("Obrazac PDVMI"), std::nullopt, S("pdvmi_14_1"), {}, {}, {},
                 std::nullopt});
    s.push_back({7, S("ts_pdvmu_14"),
                 S("Evidencija o nabavljenim dobrima u posebnom postupku oporezivanja marže"),
                 {{S("pdvmu_14_"), 6}}, {{S("pdvmu_14_7"), 1, 0, 7}}, S("pmu"), {S("PDVMU_14_")},
                 S("PDVMU_14"), S("Obrazac PDVMU"), std::nullopt, S("pdvmu_14_1"), {}, {}, {},
                 std::nullopt});
    // Three families share one document, 95 + 61 + 61 numbered controls, and the reader is given a
    // prefix for each. iznosiZaBrisanje can name only one family, and here it is left empty.
    s.push_back({8, S("ts_pdvk_14"), S("Obrazac PDV-K (2014)"),
                 {{S("pdvk_14_"), 95}, {S("pdvk_5_"), 61}, {S("pdvk_6_"), 61}}, {}, S("pkb"),
                 {S("PDVK_14_"), S("PDVK_5_"), S("PDVK_6_")}, S("PDVK_14"), S("Obrazac PDVK"),
                 std::nullopt, S("pdvk_14_1"), S("pdvk_14_2"), S("pdvk_14_3"), S("pdvk_14_18"),
                 std::nullopt});
    // Six grids of three columns each go with the six controls of ppo_sgzbroj_. The grids are read
    // under PPO_SG_, a prefix that has no family of its own in polja.
    s.push_back({9, S("ts_ppo_1"),
                 S("Pregled tuzemnih isporuka s prijenosom porezne obveze - PPO20132014"),
                 {{S("ppo_1_"), 40}, {S("ppo_sgzbroj_"), 6}},
                 {{S("ppo_sg_1"), 0, 0, 2}, {S("ppo_sg_2"), 0, 0, 2}, {S("ppo_sg_3"), 0, 0, 2},
                  {S("ppo_sg_4"), 0, 0, 2}, {S("ppo_sg_5"), 0, 0, 2}, {S("ppo_sg_6"), 0, 0, 2}},
                 S("ppo"), {S("PPO_1_"), S("PPO_SG_"), S("PPO_SGZBROJ_")}, S("PPO_14"),
                 S("Obrazac PPO_13_14"), std::nullopt, S("ppo_1_1"), S("ppo_1_2"), S("ppo_1_3"),
                 S("ppo_1_18"), std::nullopt});
    s.push_back({10, S("ts_pdv_15_1"), S("Prijava poreza na dodanu vrijednost (od 1. mjeseca 2023.)"),
                 {{S("pdv_15_"), 150}}, {}, S("pde"), {S("PDV_15_")}, S("PDV_15"), S("Obrazac PDV"),
                 std::nullopt, S("pdv_15_1"), S("pdv_15_2"), S("pdv_15_3"), S("pdv_15_18"),
                 PoljaStranice{S("pdv_15_"), 150}});
    // clang-format on
    return s;
}

}  // namespace

// The list is built once and never changed afterwards, so references to its rows stay valid until
// the program ends.
const std::vector<StranicaPdv>& StranicePdv() {
    static const std::vector<StranicaPdv> s = napravi();
    return s;
}

// Accepts 0 to 10; -1 or 11 throws, with the number in the message. Use KodListePdv where a bad
// index should fall back instead.
const StranicaPdv& StranicaPdvIndeksa(int indeks) {
    const auto& s = StranicePdv();
    if (indeks < 0 || indeks >= static_cast<int>(s.size()))
        throw Error(QStringLiteral("Stranica %1 ne postoji.").arg(indeks));
    return s[indeks];
}

// The number after the Tab is the page's index, not the place in the combo: the third entry,
// PDV_2023, opens page 10. Passing over the hyphen puts PDV-K_2014 right after PDVK_2013.
QStringList StavkeObrazacaPdv() {
    // In the order of the Windows sorted combo, which passes over the hyphens.
    return {S("PDV_2013_07\t0"), S("PDV_2014_01\t4"),   S("PDV_2023\t10"), S("PDV-F_2023\t5"),
            S("PDVK_2013\t3"),   S("PDV-K_2014\t8"),    S("PDV-MI\t6"),    S("PDV-MU\t7"),
            S("PDVS_2023\t1"),   S("PPO-2013/2014\t9"), S("ZP_2023\t2")};
}

// The range is tested before the list is read, so an index of -1 gives the fallback code rather
// than an error.
QString KodListePdv(int indeks) {
    const auto& s = StranicePdv();
    return indeks >= 0 && indeks < static_cast<int>(s.size()) ? s[indeks].kodListe
                                                              : QStringLiteral("PDV_13");
}

// Extensions come out in page order, from "pda" to "pde", and a page added to the table is
// included without a change here.
QStringList EkstenzijePdv() {
    QStringList e;
    for (const StranicaPdv& s : StranicePdv()) e << s.ekstenzija;
    return e;
}

}  // namespace veltrano::vat
