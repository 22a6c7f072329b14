#pragma once

#include <QString>

#include "platform/base/error.h"

namespace veltrano::doh {

// The fixed figures of an income-tax year: the basic personal allowance of a
// month (also the amount one coefficient of increase adds), the threshold of
// the advance for the next period and its two rates in per cent.
struct IznosiGodine {
    int godina;
    long double osnovniOdbitak;
    long double pragPredujma;
    long double nizaStopaPredujma, visaStopaPredujma;
};

// One row per year; a new year is a new row.
inline constexpr IznosiGodine kIznosiGodina[] = {
    {2024, 560.0L, 50400.0L, 15.0L, 25.0L},
};

// The figures of a year; throws veltrano::Error for a year the table lacks.
constexpr const IznosiGodine& iznosiGodine(int godina) {
    for (const IznosiGodine& g : kIznosiGodina)
        if (g.godina == godina) return g;
    throw Error(QStringLiteral("Za godinu %1 nisu upisani iznosi poreza na dohodak.").arg(godina));
}

}  // namespace veltrano::doh
