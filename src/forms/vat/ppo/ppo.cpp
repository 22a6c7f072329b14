#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"

// Page 9 of the VAT return window: the reverse-charge report PPO of 2013 and 2014.
namespace veltrano {
namespace {
using S = QString;
using namespace vat;
}  // namespace

void registriraj_ppo(RegistarObrazaca& r) {
    // clang-format off
    const StranicaPdv s{9, S("ts_ppo_1"),
                 S("Pregled tuzemnih isporuka s prijenosom porezne obveze - PPO20132014"),
                 {{S("ppo_1_"), 40}, {S("ppo_sgzbroj_"), 6}},
                 {{S("ppo_sg_1"), 0, 0, 2}, {S("ppo_sg_2"), 0, 0, 2}, {S("ppo_sg_3"), 0, 0, 2},
                  {S("ppo_sg_4"), 0, 0, 2}, {S("ppo_sg_5"), 0, 0, 2}, {S("ppo_sg_6"), 0, 0, 2}},
                 S("ppo"), {S("PPO_1_"), S("PPO_SG_"), S("PPO_SGZBROJ_")}, S("PPO_14"),
                 S("Obrazac PPO_13_14"), std::nullopt, S("ppo_1_1"), S("ppo_1_2"), S("ppo_1_3"),
                 S("ppo_1_18"), std::nullopt};
    // clang-format on
    OpisStranice o = opisStranicePdv(s);
    o.stavkaObrasca = QStringLiteral("PPO-2013/2014");
    o.kontrola = kontrolaPdv(9);
    // This report is printed from the tax administration's service.
    o.ispis = IspisStranice{};
    o.ispis->porukaUmjestoPdf =
        QStringLiteral("Napraviti xml. Otvoriti XML u ePoreznoj. Ispisati iz ePorezne.");
    r.dodajStranicu(kFormaPdv, std::move(o));
}

}  // namespace veltrano
