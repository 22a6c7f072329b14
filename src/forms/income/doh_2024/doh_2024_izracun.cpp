#include <algorithm>

#include "forms/income/doh_2024/doh_2024.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"

// The return's computation: every edit recomputes sections 5 and 9 from the
// figures of section 4, each line written into its cell before a later line
// reads it back as the grid shows it (two decimals).
namespace veltrano::doh {
namespace {

// Grid numbers of the computed lines.
enum : int {
    G3 = 5,     // 3. (the contributions of 9.2)
    G411 = 7,   // 4.1.1
    G412 = 8,   // 4.1.2
    G413 = 9,   // 4.1.3
    G414 = 10,  // 4.1.4
    G415 = 11,  // 4.1.5
    G416 = 12,  // 4.1.6
    G417 = 13,  // 4.1.7
    G418 = 14,  // 4.1.8
    G421 = 15,  // 4.2.1
    G422 = 16,  // 4.2.2
    G423 = 17,  // 4.2.3
    G43 = 18,   // 4.3
    G434 = 19,  // 4.3.4
    G437 = 22,  // 4.3.7
    G5 = 24,    // 5.
    G91 = 28,   // 9.1 to 9.3
    G94 = 29,   // 9.4
    G95 = 30,   // 9.5
    G96 = 31,   // 9.6
    G97 = 32,   // 9.7
};

QString doh(int n) {
    return QStringLiteral("DOH_") + QString::number(n);
}

}  // namespace

long double Dohodak2024::ZbrojStupca(int grid, int stupac, int zadnji, int prvi) const {
    long double zbroj = 0;
    for (int r = prvi; r <= zadnji; ++r) zbroj += iznos(grid, stupac, r);
    return zbroj;
}

long double Dohodak2024::PredujamPorez(long double osnovica, long double udio) {
    const IznosiGodine& g = iznosiGodine(kGodina);
    const long double niziDio = std::min(osnovica, g.pragPredujma);
    const long double visiDio = osnovica - g.pragPredujma;
    long double porez = 0;
    if (niziDio > 0) porez += niziDio * g.nizaStopaPredujma / 100;
    if (visiDio > 0) porez += visiDio * g.visaStopaPredujma / 100;
    // A twelfth whatever the months of activity.
    return udio * porez / 100 / 12;
}

void Dohodak2024::Ukupno_4_1_7() {
    upisi(G417, 1, 2,
          iznos(G411, 4, 9) + iznos(G412, 4, 9) + iznos(G413, 2, 8) + iznos(G414, 2, 8) +
              iznos(G415, 4, 9) + iznos(G416, 2, 8));
    upisi(G417, 2, 2,
          iznos(G411, 5, 9) + iznos(G412, 5, 9) + iznos(G413, 3, 8) + iznos(G414, 3, 8) +
              iznos(G415, 5, 9) + iznos(G416, 3, 8));
    upisi(G417, 3, 2, iznos(G413, 4, 8) + iznos(G414, 4, 8) + iznos(G416, 4, 8));
}

void Dohodak2024::Ukupno_4_2_3() {
    upisi(G423, 1, 2, iznos(G421, 5, 12) + iznos(G422, 2, 10));
    upisi(G423, 2, 2, iznos(G421, 6, 12) + iznos(G422, 3, 10));
    upisi(G423, 3, 2, iznos(G422, 4, 10));
}

void Dohodak2024::Sveukupno_5() {
    for (int c = 1; c <= 3; ++c)
        upisi(G5, c, 2, iznos(G417, c, 2) + iznos(G423, c, 2) + iznos(G43, c + 5, 18));
    upisi(G94, 1, 1, iznos(G5, 1, 2));
    // The shares of foreign salary in assisted areas and of foreign pensions.
    const long double ukupno = iznos(G5, 1, 2);
    for (int g : {G414, G416}) upisi(g, 5, 8, ukupno == 0 ? 0.0L : iznos(g, 2, 8) / ukupno * 100);
}

void Dohodak2024::Udio_4_3_7() {
    const long double ukupno = iznos(G5, 1, 2);
    for (int r : {3, 4}) {
        const long double dohodak = iznos(G437, 2, r);
        if (dohodak == 0)
            upisi(G437, 3, r, 0);
        else if (ukupno != 0)
            upisi(G437, 3, r, dohodak / ukupno * 100);
        // With no income at all the share keeps its value.
    }
}

void Dohodak2024::Hrvi_tablica() {
    const long double ukupno = iznos(G5, 1, 2);
    for (int r = 3; r <= 5; ++r) {
        const long double dohodak = iznos(G418, 2, r);
        // The first row without income ends the rows that get a share.
        if (ukupno == 0 || dohodak == 0) break;
        upisi(G418, 3, r, dohodak / ukupno * 100);
    }
}

void Dohodak2024::OsobniOdbitak_9_1() {
    const long double uvecanje = iznosiGodine(kGodina).osnovniOdbitak;
    for (int r = 4; r <= 15; ++r) {
        upisi(G91, 3, r, iznos(G91, 2, r) * uvecanje);
        upisi(G91, 4, r, iznos(G91, 1, r) + iznos(G91, 3, r));
    }
    upisi(G91, 4, 16, ZbrojStupca(G91, 4, 15, 4));
    upisi(G91, 4, 18, iznos(G91, 4, 16) + iznos(G91, 4, 17));
}

void Dohodak2024::PoreznaOsnovicaPorez() {
    if (!izgradeni_) return;
    // 1. to 3. The totals of 4.1.7, 4.2.3 and 5., 9.4.1 and two shares.
    Ukupno_4_1_7();
    Ukupno_4_2_3();
    Sveukupno_5();
    const long double ukupno = iznos(G5, 1, 2);
    // 4. and 5. The shares of 4.3.7 and 4.1.8.
    Udio_4_3_7();
    Hrvi_tablica();
    // 6. The share of 4.1.4 once more.
    if (ukupno != 0) upisi(G414, 5, 8, iznos(G414, 2, 8) / ukupno * 100);

    // 7. The base: the income less the allowance, never below 0 by the allowance.
    upisi(G94, 1, 2, std::min(iznos(G94, 1, 1), iznos(G91, 4, 18)));
    upisi(G94, 1, 3, iznos(G94, 1, 1) - iznos(G94, 1, 2));

    // 8. The tax at the two rates and the average rate.
    auto polje = [this](int n) { return kontrole_.get<AmountControl>(doh(n)).value(); };
    upisi(G95, 1, 1, iznos(G94, 1, 3));
    const long double osnovica = iznos(G95, 1, 1);
    const long double prag = polje(6);
    upisi(G95, 1, 2, prag >= osnovica ? osnovica : prag);
    upisi(G95, 1, 3, iznos(G95, 1, 1) - iznos(G95, 1, 2));
    upisi(G95, 1, 4, polje(7) * iznos(G95, 1, 2) / 100);
    upisi(G95, 1, 5, polje(8) * iznos(G95, 1, 3) / 100);
    upisi(G95, 1, 6, iznos(G95, 1, 4) + iznos(G95, 1, 5));
    // A loss year has no average rate.
    upisi(G95, 1, 7, ukupno > 0 ? iznos(G95, 1, 6) / ukupno * 100 : 0.0L);
    const long double porez = iznos(G95, 1, 6);
    const long double stopa = iznos(G95, 1, 7);

    // 9. Vukovar in full, the first group of assisted areas by half.
    upisi(G96, 1, 1, porez * iznos(G437, 3, 4) / 100);
    upisi(G96, 1, 2, porez * iznos(G437, 3, 3) / 100 * 50 / 100);
    upisi(G96, 1, 3, iznos(G96, 1, 1) + iznos(G96, 1, 2));

    // 10. The war invalids' relief, row by row while a row has all three figures.
    long double hrvi = 0;
    for (int r = 3; r <= 5; ++r) {
        const long double udio = iznos(G418, 3, r), stupanj = iznos(G418, 1, r);
        if (porez == 0 || udio == 0 || stupanj == 0) break;
        hrvi += porez * udio / 100 * stupanj / 100;
    }
    upisi(G96, 1, 4, hrvi);

    // 11. Half of the tax on pensions and on salary in assisted areas.
    upisi(G96, 1, 6, (iznos(G415, 4, 9) + iznos(G416, 2, 8)) * stopa / 100 * 50 / 100);
    upisi(G96, 1, 7, iznos(G412, 4, 9) * stopa / 100 * 50 / 100);

    // 12. The tax after the reductions; 9.6.5 is typed.
    upisi(G96, 1, 8,
          porez - iznos(G96, 1, 3) - iznos(G96, 1, 4) - iznos(G96, 1, 5) - iznos(G96, 1, 6) -
              iznos(G96, 1, 7));

    // 13. The tax paid, the foreign tax that may be deducted and the difference.
    upisi(G96, 1, 9, iznos(G5, 2, 2));
    upisi(G96, 1, 10, iznos(G5, 3, 2));
    const long double odbitiv = (iznos(G413, 2, 8) + iznos(G414, 2, 8) + iznos(G416, 2, 8) +
                                 iznos(G422, 2, 10) + iznos(G43, 6, 16)) *
                                stopa / 100;
    const long double inozemni = iznos(G96, 1, 10);
    upisi(G96, 1, 11, odbitiv >= inozemni ? inozemni : odbitiv);
    upisi(G96, 1, 12, iznos(G96, 1, 9) + iznos(G96, 1, 11));
    const long double placeno = iznos(G96, 1, 12), obveza = iznos(G96, 1, 8);
    upisi(G96, 1, 13, placeno > obveza ? 0.0L : obveza - placeno);
    upisi(G96, 1, 14, placeno > obveza ? placeno - obveza : 0.0L);

    // 14. and 15. The advance for the next period, also into 4.3.4.
    upisi(G97, 1, 1, ukupno != 0 ? iznos(G43, 6, 18) / ukupno * 100 : 0.0L);
    const bool djelatnost = kontrole_.get<EditControl>(doh(9)).text().trimmed().toInt() != 0;
    upisi(G97, 1, 2, djelatnost ? PredujamPorez(iznos(G94, 1, 3), iznos(G97, 1, 1)) : 0.0L);
    upisi(G434, 1, 0, iznos(G97, 1, 2));
}

void Dohodak2024::varijable_puni() {
    // Each figure as shown; a cell that holds no number keeps the last value.
    auto kopiraj = [this](long double& cilj, int grid, int stupac, int red) {
        try {
            cilj = iznos(grid, stupac, red);
        } catch (const Error&) {
        }
    };
    kopiraj(varijable_.dohodak_4_1_2, G412, 4, 9);
    kopiraj(varijable_.dohodak_4_1_4, G414, 2, 8);
    kopiraj(varijable_.dohodak_4_1_5, G415, 4, 9);
    kopiraj(varijable_.dohodak_4_1_6, G416, 2, 8);
    kopiraj(varijable_.sveukupno_5, G5, 1, 2);
    kopiraj(varijable_.porez_9_5_4, G95, 1, 4);
    kopiraj(varijable_.stopa_9_5_7, G95, 1, 7);
}

void Dohodak2024::StopeUNaslove() {
    if (!izgradeni_) return;
    const QString niza = kontrole_.get<AmountControl>(doh(7)).text();
    const QString visa = kontrole_.get<AmountControl>(doh(8)).text();
    const QStringList naslovi = nasloviStopa(niza, visa, niza, visa);
    for (int i = 0; i < naslovi.size(); ++i) sg(G95).grid().setCell(0, 2 + i, naslovi[i]);
    PoreznaOsnovicaPorez();
}

void Dohodak2024::cbGradPrirezChange() {
    const auto& cb = kontrole_.get<ComboControl>(QStringLiteral("cbGradPrirez"));
    if (cb.itemIndex() < 0) return;
    // "Grad [20,00/30,00]": the rates between the brackets.
    const QString tekst = cb.text();
    const qsizetype zagrada = tekst.indexOf(u'[');
    if (zagrada < 0) return;
    QString stope = tekst.mid(zagrada);
    stope.remove(stope.indexOf(u'['), 1);
    if (const qsizetype z = stope.indexOf(u']'); z >= 0) stope.remove(z, 1);
    stope.remove(u' ');
    const qsizetype kosa = stope.indexOf(u'/');
    if (kosa < 0)
        throw Error(QStringLiteral("Stavka \"%1\" ne sadrži nižu i višu stopu (\"niža/viša\").")
                        .arg(tekst));
    const long double niza = IznosUBroj(stope.left(kosa));
    const long double visa = IznosUBroj(stope.mid(kosa + 1));
    // The fields' own handlers store the rates and rewrite the captions.
    kontrole_.get<AmountControl>(doh(7)).setValue(niza);
    kontrole_.get<AmountControl>(doh(8)).setValue(visa);
}

void Dohodak2024::automatski964() {
    if (automatski964_ && kontrole_.get<CheckBoxControl>(QStringLiteral("cb964")).checked())
        automatski964_();
}

void Dohodak2024::sg_5CellValidate(int stupac, int red) {
    if (stupac == 1 && (red == 1 || red == 2)) upisi(G3, 1, 3, iznos(G3, 1, 1) + iznos(G3, 1, 2));
    upisi(G91, 4, 17, iznos(G3, 1, 3));
    OsobniOdbitak_9_1();
    PoreznaOsnovicaPorez();
    varijable_puni();
}

void Dohodak2024::sg_7CellValidate(int red) {
    if (red >= 3 && red <= 8) upisi(G411, 4, red, iznos(G411, 2, red) - iznos(G411, 3, red));
    upisi(G411, 5, 9, ZbrojStupca(G411, 5, 8, 3));
    upisi(G411, 4, 9, ZbrojStupca(G411, 4, 8, 3));
    PoreznaOsnovicaPorez();
    varijable_puni();
}

bool Dohodak2024::CellValidate(int grid, int stupac, int red, QString& vrijednost) {
    Q_UNUSED(vrijednost);
    switch (grid) {
        case 2:  // 1.6
            automatski964();
            varijable_puni();
            break;
        case G3:
            sg_5CellValidate(stupac, red);
            break;
        case G411:
            sg_7CellValidate(red);
            break;
        case G412:
            sg_8CellValidate(stupac, red);
            break;
        case G415:
            sg_11CellValidate();
            break;
        case G413:
            inozemni(G413, stupac, 4, 7);
            PoreznaOsnovicaPorez();
            varijable_puni();
            break;
        case G414:
        case G416:
            inozemni(grid, stupac, 4, 7);
            varijable_puni();
            PoreznaOsnovicaPorez();
            break;
        case G421:
            sg_15CellValidate(stupac, red);
            break;
        case G422:
            inozemni(G422, stupac, 4, 9);
            PoreznaOsnovicaPorez();
            varijable_puni();
            break;
        case G43:
            sg_18CellValidate(stupac, red);
            break;
        case 20:
            sg_20CellValidate();
            break;
        case 21:
            sg_21CellValidate(stupac, red);
            break;
        case 23:
            sg_23CellValidate(stupac, red);
            break;
        case G417:
            automatski964();
            Sveukupno_5();
            varijable_puni();
            break;
        case G423:
            Sveukupno_5();
            varijable_puni();
            break;
        case G418:
            Hrvi_tablica();
            PoreznaOsnovicaPorez();
            varijable_puni();
            break;
        case G437:
            if (stupac == 2 && (red == 3 || red == 4)) Udio_4_3_7();
            PoreznaOsnovicaPorez();
            varijable_puni();
            break;
        case G5:
            automatski964();
            Hrvi_tablica();
            PoreznaOsnovicaPorez();
            varijable_puni();
            break;
        case G91:
            OsobniOdbitak_9_1();
            PoreznaOsnovicaPorez();
            varijable_puni();
            break;
        case G95:
            automatski964();
            varijable_puni();
            PoreznaOsnovicaPorez();
            break;
        case 33:
            sg_33CellValidate(stupac, red);
            break;
        case G434:
        case G97:
            // What is typed here stays until the next recomputation.
            break;
        default:
            // G94, G96 and the grids without arithmetic of their own.
            PoreznaOsnovicaPorez();
            varijable_puni();
            break;
    }
    // An edit of the income of section 4 carries on into lines 4.1.8 and
    // 9.6.4 while automatic 9.6.4 is on, once the totals stand.
    if ((grid >= G411 && grid <= G416) || grid == G421 || grid == G422 || grid == G43)
        automatski964();
    return true;
}

void Dohodak2024::pripremiIzracun() {}

// The persons kept, as the 'Izračun' tab lists them, into section 2: one
// routine with the header grid's own fill.
void Dohodak2024::UzdrzavaniPuni() {
    OsobeUClanove();
}

QString Dohodak2024::napomene_9_6() {
    return QStringLiteral(
        "<3> Porezni obveznik koji samostalnu djelatnost obavlja na području Grada Vukovara "
        "umanjuje godišnji porez za razmjerni dio poreza koji otpada na dohodak od te "
        "djelatnosti ostvaren na području Grada Vukovara (udio pod 4.3.7., 2. redak), u "
        "cijelosti.\r\n"
        "<4> Porezni obveznik koji samostalnu djelatnost obavlja na potpomognutom području "
        "prve skupine umanjuje godišnji porez za 50% razmjernog dijela poreza koji otpada na "
        "dohodak od te djelatnosti ostvaren na tom području (udio pod 4.3.7., 1. redak).\r\n"
        "<5> Hrvatski ratni vojni invalid iz Domovinskog rata umanjuje godišnji porez za "
        "razmjerni dio poreza koji otpada na dohodak ostvaren u razdoblju invalidnosti (udio "
        "pod 4.1.8. stupac 4), razmjerno utvrđenom stupnju invalidnosti (4.1.8. stupac 2).");
}

}  // namespace veltrano::doh
