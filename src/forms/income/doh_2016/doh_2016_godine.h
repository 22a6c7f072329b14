#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The figures of the 2016 rules that change by year, one row per year: the
// most of the health-insurance contributions paid at home that raise the
// personal allowance (part 3; none where the year's rules have no such
// limit here), the prescribed annual base of contributions for another
// activity (4.2.8), in kuna, as its picker shows it, and the figures of the
// annual tax (none for a year whose figures are not at hand).
namespace veltrano::doh2016 {

// The annual tax of part 9: the basic monthly allowance and those of the
// assisted areas P1 and P2, the upper limits of the first two brackets and
// the three rates in per cent, and the pensioner's allowance (its usual and
// highest monthly amount and the yearly pensions between which it is the
// pension's own monthly share).
struct PorezGodine {
    long double osnovniOdbitak, odbitakP1, odbitakP2;
    long double granica1, granica2;
    long double stopa1, stopa2, stopa3;
    long double odbitakUmirovljenika, najveciOdbitakUmirovljenika;
    long double mirovinaOd, mirovinaDo;
    // Above this yearly pension a pensioner's own factor is 0; the least
    // monthly allowance of a pensioner in P1, in P2 and in another area.
    long double mirovinaBezFaktora;
    long double najmanjiP1, najmanjiP2, najmanjiOstalo;
};

struct PravilaGodine {
    int godina;
    std::optional<long double> granicaZdravstvenog;
    const char* osnovica;
    std::optional<PorezGodine> porez;
};

inline constexpr PravilaGodine kPravilaGodina[] = {
    {2015, std::nullopt, "61.955,40", std::nullopt},
    {2016, 6000.0L, "62.688,60",
     PorezGodine{2600.0L, 3500.0L, 3000.0L, 26400.0L, 158400.0L, 12.0L, 25.0L, 40.0L, 3400.0L,
                 3800.0L, 31200.0L, 45600.0L, 25600.0L, 3840.0L, 3200.0L, 2400.0L}},
    {2017, std::nullopt, "60.364,20", std::nullopt},
};

// The row of the year; nullptr when the table lacks it.
constexpr const PravilaGodine* pravilaGodine(int godina) {
    for (const PravilaGodine& p : kPravilaGodina)
        if (p.godina == godina) return &p;
    return nullptr;
}

// The rules the return computes by.
inline constexpr int kGodinaPravila = 2016;

// The picker of the annual base: "Odabrati..." and "2016>62.688,60" per row.
inline QStringList stavkeOsnovica() {
    QStringList s{QStringLiteral("Odabrati...")};
    for (const PravilaGodine& p : kPravilaGodina)
        s << QString::number(p.godina) + u'>' + QString::fromUtf8(p.osnovica);
    return s;
}

}  // namespace veltrano::doh2016
