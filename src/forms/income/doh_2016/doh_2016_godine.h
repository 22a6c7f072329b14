#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The figures of the 2016 rules that change by year, one row per year: the
// most of the health-insurance contributions paid at home that raise the
// personal allowance (part 3; none where the year's rules have no such
// limit here) and the prescribed annual base of contributions for another
// activity (4.2.8), in kuna, as its picker shows it.
namespace veltrano::doh2016 {

struct PravilaGodine {
    int godina;
    std::optional<long double> granicaZdravstvenog;
    const char* osnovica;
};

inline constexpr PravilaGodine kPravilaGodina[] = {
    {2015, std::nullopt, "61.955,40"},
    {2016, 6000.0L, "62.688,60"},
    {2017, std::nullopt, "60.364,20"},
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
