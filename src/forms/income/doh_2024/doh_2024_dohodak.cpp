#include <QDate>
#include <algorithm>

#include "forms/income/doh_2024/doh_2024.h"
#include "forms/income/doh_2024/doh_doprinosi.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

// Section 4 of the return as the user types it, and line 4.3.8: the
// contributions of another activity beside the self-employed one.
namespace veltrano::doh {
namespace {

enum : int { G438 = 23 };

QString doh(int n) {
    return QStringLiteral("DOH_") + QString::number(n);
}

}  // namespace

// --- Line 4.3.8 ---

void Dohodak2024::DOH_1Change() {
    if (sg(G438).grid().rowCount() < 16) return;
    auto polje = [this](int n) { return kontrole_.get<AmountControl>(doh(n)).value(); };
    DoprinosiIzracun(sg(G438), {polje(1), polje(2), polje(3), polje(4)});
}

void Dohodak2024::sg_23CellValidate(int stupac, int red) {
    tekuciStupac23_ = stupac;
    tekuciRed23_ = red;
    if (red >= 2 && red <= 6) {
        if (stupac == 1 || stupac == 3) MjeseciSamostalna(sg(G438));
        if (stupac == 5 || stupac == 7) MjeseciDruga(sg(G438));
    }
    DOH_1Change();
    PoreznaOsnovicaPorez();
    varijable_puni();
}

QString Dohodak2024::sg_23GridHint(int red, int stupac) const {
    if (stupac < 1 || stupac > 6) return {};
    switch (red) {
        case 13:
            return clanakZakonaODoprinosima(13);
        case 14:
            return clanakZakonaODoprinosima(17);
        case 15:
            return clanakZakonaODoprinosima(14);
        default:
            return {};
    }
}

void Dohodak2024::periodi23(int stupacOd, int stupacDo, int redMjeseci, bool popuni) {
    Grid& g = sg(G438).grid();
    if (popuni) {
        const int godina = godinaObrasca_.toInt();
        g.setCell(stupacOd, 2, QDate(godina, 1, 1).toString(QStringLiteral("dd.MM.yyyy")));
        g.setCell(stupacDo, 2, QDate(godina, 12, 31).toString(QStringLiteral("dd.MM.yyyy")));
        // Twelve months until a date of this side is validated again.
        g.setCell(7, redMjeseci, QStringLiteral("12"));
        sg_23CellValidate(tekuciStupac23_, tekuciRed23_);
    } else {
        for (int r = 2; r <= 6; ++r) {
            g.setCell(stupacOd, r, QString());
            g.setCell(stupacDo, r, QString());
        }
        sg_23CellValidate(stupacOd, 2);
    }
}

void Dohodak2024::Button9Click() {
    periodi23(1, 3, 7, true);
}

void Dohodak2024::Button10Click() {
    periodi23(1, 3, 7, false);
}

void Dohodak2024::Button1Click() {
    periodi23(5, 7, 8, true);
}

void Dohodak2024::Button2Click() {
    periodi23(5, 7, 8, false);
}

// --- Section 4 ---

void Dohodak2024::sg_8CellValidate(int stupac, int red) {
    if (red >= 3 && red <= 8) {
        if (stupac == 2 || stupac == 3) upisi(8, 4, red, iznos(8, 2, red) - iznos(8, 3, red));
        if (stupac >= 2 && stupac <= 5) {
            upisi(8, 4, 9, ZbrojStupca(8, 4, 8, 3));
            upisi(8, 5, 9, ZbrojStupca(8, 5, 8, 3));
        }
    }
    PoreznaOsnovicaPorez();
    varijable_puni();
}

void Dohodak2024::sg_11CellValidate() {
    for (int r = 3; r <= 8; ++r) upisi(11, 4, r, iznos(11, 2, r) - iznos(11, 3, r));
    upisi(11, 4, 9, ZbrojStupca(11, 4, 8, 3));
    upisi(11, 5, 9, ZbrojStupca(11, 5, 8, 3));
    varijable_puni();
    PoreznaOsnovicaPorez();
}

void Dohodak2024::popisDrzava(int grid, int stupac, int red) {
    Q_UNUSED(red);
    // The country column widens to its longest name (about 7 pixels a letter).
    Grid& g = sg(grid).grid();
    int najdulji = 0;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        najdulji = std::max(najdulji, static_cast<int>(g.cell(stupac, r).size()));
    g.setColWidth(stupac, std::max(g.colWidth(stupac), najdulji * 7 + 12));
}

void Dohodak2024::inozemni(int grid, int stupac, int prvi, int zadnji) {
    if (stupac == 1) popisDrzava(grid, 1, prvi);
    for (int c = 2; c <= 4; ++c) upisi(grid, c, zadnji + 1, ZbrojStupca(grid, c, zadnji, prvi));
}

void Dohodak2024::sg_15CellValidate(int stupac, int red) {
    if (stupac >= 2 && stupac <= 4 && red >= 3 && red <= 11)
        upisi(15, 5, red, iznos(15, 2, red) - iznos(15, 3, red) - iznos(15, 4, red));
    upisi(15, 5, 12, ZbrojStupca(15, 5, 11, 3));
    upisi(15, 6, 12, ZbrojStupca(15, 6, 11, 3));
    PoreznaOsnovicaPorez();
    varijable_puni();
}

void Dohodak2024::Ukupno_4_3() {
    for (int c = 5; c <= 8; ++c)
        upisi(18, c, 16, ZbrojStupca(18, c, 10, 8) + ZbrojStupca(18, c, 15, 13));
    upisi(18, 6, 18, iznos(18, 6, 16) - iznos(18, 6, 17));
    upisi(18, 7, 18, iznos(18, 7, 16));
    upisi(18, 8, 18, iznos(18, 8, 16));
}

void Dohodak2024::sg_18CellValidate(int stupac, int red) {
    // 1. to 3. The row's loss or income, the totals, line 4.3.3.
    if ((stupac == 1 || stupac == 2 || stupac == 4 || stupac == 7 || stupac == 8) && red >= 8 &&
        red <= 10) {
        const long double a = iznos(18, 1, red) - iznos(18, 2, red) + iznos(18, 4, red);
        upisi(18, 5, red, a < 0 ? a : 0.0L);
        upisi(18, 6, red, a < 0 ? 0.0L : a);
        Ukupno_4_3();
    }
    if (stupac >= 5 && stupac <= 8 && red >= 13 && red <= 15) Ukupno_4_3();
    if (stupac == 6 && red == 17) upisi(18, 6, 18, iznos(18, 6, 16) - iznos(18, 6, 17));
    // 4. and 5. The self-employed income of line 4.3.8, before the reductions.
    const long double dohodak = ZbrojStupca(18, 1, 10, 8) + ZbrojStupca(18, 4, 10, 8);
    upisi(G438, 7, 9, dohodak > 0 ? dohodak : 0.0L);
    sg_23CellValidate(1, 2);
    // 6.
    Sveukupno_5();
    PoreznaOsnovicaPorez();
    varijable_puni();
}

void Dohodak2024::sg_20CellValidate() {
    upisi(20, 2, 7, ZbrojStupca(20, 2, 6, 3));
    // The reductions of the individual in the first domestic row of 4.3.1.
    upisi(18, 2, 8, iznos(20, 2, 7));
    sg_18CellValidate(1, 8);
    PoreznaOsnovicaPorez();
    varijable_puni();
}

void Dohodak2024::GubitakPrijenos() {
    upisi(18, 6, 17, 0);
    upisi(18, 6, 18, iznos(18, 6, 16));
    const Grid& g = sg(21).grid();
    auto godina = [&g](int r) { return g.cell(1, r).trimmed(); };
    for (int i = 3; i <= 8; ++i) {
        if (godina(i).isEmpty()) continue;
        if (iznos(21, 3, i) != 0)
            upisi(21, 5, i, iznos(21, 2, i) - iznos(21, 3, i));
        else
            upisi(21, 5, i, iznos(21, 2, i) + iznos(21, 4, i));
        if (i < 8 && !godina(i + 1).isEmpty()) upisi(21, 2, i + 1, iznos(21, 5, i));
        if (godina(i) != godinaObrasca_) continue;
        const long double gubitak = iznos(18, 5, 16);
        if (iznos(21, 3, i) != 0 && gubitak == 0) {
            // This year's reduction becomes line 4.3.2.
            upisi(18, 6, 17, iznos(21, 3, i));
            upisi(18, 6, 18, iznos(18, 6, 16) - iznos(18, 6, 17));
        } else if (iznos(21, 3, i) == 0 && gubitak < 0) {
            upisi(21, 4, i, -gubitak);
            upisi(21, 5, i, iznos(21, 2, i) + iznos(21, 4, i));
        }
    }
}

void Dohodak2024::sg_21CellValidate(int stupac, int red) {
    if (red >= 3 && red <= 8) {
        if (stupac == 3) upisi(21, 4, red, 0);
        if (stupac == 4) upisi(21, 3, red, 0);
    }
    GubitakPrijenos();
    PoreznaOsnovicaPorez();
    varijable_puni();
}

void Dohodak2024::sg_21ComboChange(int stupac, int red, int indeks) {
    if (stupac != 1 || red != 3) return;
    const QStringList godine = sg(21).format(1, 3).items;
    if (indeks < 0 || indeks >= godine.size()) return;
    const int prva = godine[indeks].toInt();
    const int zadnja = godinaObrasca_.toInt();
    Grid& g = sg(21).grid();
    if (prva >= 2018 && prva <= zadnja) {
        // The years that follow, up to the year of the return.
        for (int r = 4; r <= 8; ++r) {
            const int y = prva + (r - 3);
            g.setCell(1, r, y <= zadnja ? QString::number(y) : QString());
        }
    }
    for (int r = 3; r <= 8; ++r)
        for (int c = 2; c <= 5; ++c) g.setCell(c, r, QString());
}

QString Dohodak2024::clanakZakonaODoprinosima(int clanak) {
    switch (clanak) {
        case 13:
            return QStringLiteral(
                "Članak 13. Zakona o doprinosima\r\n"
                "Stope doprinosa za mirovinsko osiguranje: na temelju generacijske solidarnosti "
                "15% "
                "za osiguranike osigurane i na temelju individualne kapitalizirane štednje, "
                "odnosno "
                "20% za osiguranike osigurane samo na temelju generacijske solidarnosti; za drugu "
                "djelatnost propisane su iznimke.");
        case 17:
            return QStringLiteral(
                "Članak 17. Zakona o doprinosima\r\n"
                "Stopa doprinosa za mirovinsko osiguranje na temelju individualne kapitalizirane "
                "štednje iznosi 5%; za drugu djelatnost propisana je iznimka.");
        default:
            return QStringLiteral(
                "Članak 14. Zakona o doprinosima\r\n"
                "Stopa doprinosa za obvezno zdravstveno osiguranje iznosi 16,5%; za drugu "
                "djelatnost "
                "propisana je iznimka.");
    }
}

QString Dohodak2024::napomene_4_3_8() {
    return QStringLiteral(
        "1 računa se svaki puni mjesec u kojemu je djelatnost obavljana uvećan za posljednji "
        "mjesec; kad djelatnost ne počinje prvoga dana u mjesecu, računa se od idućeg mjeseca\r\n"
        "2 mjeseci obavljanja druge djelatnosti računaju se na isti način\r\n"
        "3 zbroj dohotka pojedinca i zajedničkog dohotka (stupci 2. i 5. pod 4.3.1.), a kad je "
        "manji od nule, nula\r\n"
        "4 propisana godišnja osnovica za obveznika doprinosa po osnovi obavljanja druge "
        "djelatnosti, razmjerno broju mjeseci obavljanja druge djelatnosti\r\n"
        "5 manji od iznosa pod r.br. 6. i r.br. 7.");
}

}  // namespace veltrano::doh
