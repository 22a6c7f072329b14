#pragma once

#include <QString>
#include <vector>

#include "common/obrazac/opis_obrasca.h"
#include "forms/vat/pdv_tablica.h"

// The monthly VAT returns of July 2013 and January 2014: the same header and
// footer around their own lines, as tables of the line engine.
namespace veltrano::vat {

struct StariPdv {
    QString prefix;  // "pdv_13_"
    // Families of fields the lines number in ranges of their own.
    std::vector<NizPolja> nizovi = {};
    QString sufiks;    // of the combos and the label: "" or "_14"
    QString naslov;    // heads the period block
    QString stablo;    // the tree's node prefix: "pn_pdv_13_"
    QString datum;     // the date button beside the date in words
    QString obrisi;    // the button clearing the refund choice; empty: none
    int vrstaPovrata;  // the refund choice group
    bool ispostavaPiseSifru;
    bool vrijemeMijenjaOznaku;
    // The identifiers of the taxpayer and the representative take digits only.
    bool oibZnamenke = false;
    // Part III has its own panel; otherwise it shares one with lines IV to VII.
    bool dioIIIZaseban;
    // The column heads of parts I, II and III.
    QString vrijednostI, vrijednostII, porezII, vrijednostIII, porezIII;
    std::vector<RedakPdv> redci;
    // Controls whose names do not follow the suffix; empty: the suffix's.
    QString nacin = {}, oznakaIV = {}, podrucniUred = {}, ispostava = {}, godina = {}, mjeseci = {},
            zastupnici = {};
};

// The grand total, part I, the given lines of parts II and III (each part
// from its mark line), then lines IV to VII.
std::vector<RedakPdv> RedciStarogPdv(const std::vector<RedakPdv>& dijeloviIIiIII);
// Parts II and III of the returns of July 2013, monthly and annual: part II
// at 5%, 10% and 25%; part III without rates, its bases and taxes typed, so
// the calculation modes do not act there.
std::vector<RedakPdv> DijeloviIIiIII2013();

TablicaPdv TablicaStarogPdv(const StariPdv& s);

// What the frame takes of such a page: its engine, panels and tree, what New
// keeps, the combos reset before opening, the taxpayer and service fields.
// A page whose engine adds to the line engine's gives it as `motor`.
void opisStarogPdv(OpisStranice& o, const TablicaPdv& t, const QString& stablo,
                   std::function<std::unique_ptr<MotorStranice>(ControlRegistry&)> motor = {});

}  // namespace veltrano::vat
