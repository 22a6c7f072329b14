#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdv_stranica.h"
#include "forms/vat/pdv_xml.h"
#include "forms/vat/pdv_zaglavlje.h"
#include "forms/vat/ppo/ppo.h"
#include "platform/report/report.h"

// Page 9 of the VAT return window: the reverse-charge report PPO of 2013 and 2014.
namespace veltrano {
namespace vat {

const StranicaPdv& StranicaPpo() {
    using S = QString;
    // clang-format off
    static const StranicaPdv s{9, S("ts_ppo_1"),
                 S("Pregled tuzemnih isporuka s prijenosom porezne obveze - PPO20132014"),
                 {{S("ppo_1_"), 40}, {S("ppo_sgzbroj_"), 6}},
                 {{S("ppo_sg_1"), 0, 0, 2}, {S("ppo_sg_2"), 0, 0, 2}, {S("ppo_sg_3"), 0, 0, 2},
                  {S("ppo_sg_4"), 0, 0, 2}, {S("ppo_sg_5"), 0, 0, 2}, {S("ppo_sg_6"), 0, 0, 2}},
                 S("ppo"), {S("PPO_1_"), S("PPO_SG_"), S("PPO_SGZBROJ_")}, S("PPO_14"),
                 S("Obrazac PPO_13_14"), std::nullopt, S("ppo_1_1"), S("ppo_1_2"), S("ppo_1_3"),
                 S("ppo_1_18"), std::nullopt};
    // clang-format on
    return s;
}

QString BezShemePpo() {
    return QStringLiteral(
        "Obrazac PPO za 2013. i 2014. godinu nema objavljene sheme pri ruci; predložak je složen "
        "prema shemi ObrazacPPO v1-0, sa šest mjeseci.");
}

ZaglavljeObveznika ZaglavljeObveznikaPpo() {
    ZaglavljeObveznika z;
    const auto polje = [](int n) { return QStringLiteral("ppo_1_%1").arg(n); };
    z.obveznik.naziv = polje(1);
    z.obveznik.ime = polje(2);
    z.obveznik.prezime = polje(3);
    z.obveznik.mjesto = polje(4);
    z.obveznik.ulica = polje(5);
    z.obveznik.kucniBroj = polje(6);
    z.obveznik.oib = QStringLiteral("ppo_klijent_oib");
    z.obveznik.podrucniUred = polje(15);
    z.obveznik.ispostava = polje(16);
    z.obveznik.sifraIspostave = polje(17);
    z.obveznik.cbPodrucniUred = QStringLiteral("ppo_1_cb_podrucni_ured");
    z.obveznik.cbIspostava = QStringLiteral("ppo_1_cb_ispostava");
    z.servis.ime = polje(25);
    z.servis.prezime = polje(26);
    z.servis.telefon = polje(27);
    z.servis.fax = polje(28);
    z.servis.email = polje(29);
    return z;
}

OpisStranice OpisPpo() {
    OpisStranice o = opisStranicePdv(StranicaPpo());
    o.stavkaObrasca = QStringLiteral("PPO-2013/2014");
    o.motor = [](ControlRegistry& k) { return std::make_unique<Ppo>(k); };
    o.paneli = PaneliPpo();
    o.stablo = QStringLiteral("fc_ppo_tree");
    // The period and the time of compiling change only through their own
    // controls; New keeps them.
    for (int n : {18, 19, 37}) o.dokument.noviZadrzava << QStringLiteral("ppo_1_%1").arg(n);

    o.zaglavlje = ZaglavljeObveznikaPpo();
    dodajZaglavlje(o);

    o.kontrola = kontrolaPdv(9);
    o.xml = izvozPdv(Xml_ppo, QString());
    o.xml->bezSheme = BezShemePpo();
    o.ispis = ispisPdv(StranicaPpo(), QStringLiteral("ppo.txt"),
                       [](report::Report& r, const ControlRegistry& k) { Ispis_ppo(r, k); });
    // This report is printed from the tax administration's service.
    o.ispis->porukaUmjestoPdf =
        QStringLiteral("Napraviti xml. Otvoriti XML u ePoreznoj. Ispisati iz ePorezne.");
    return o;
}

}  // namespace vat

void registriraj_ppo(RegistarObrazaca& r) {
    r.dodajStranicu(vat::kFormaPdv, vat::OpisPpo());
}

}  // namespace veltrano
