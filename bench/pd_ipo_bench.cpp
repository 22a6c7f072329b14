#include <benchmark/benchmark.h>

#include "forms/profit/pd_ipo/pd_ipo.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::pd_ipo;

namespace {

// Table I.1 with 1,000 persons, each with two loans of amounts, a rate and interest.
struct TisucuOsoba {
    ControlRegistry reg;
    PdIpo ipo{reg};
    TisucuOsoba() {
        for (int i = 1; i < 1000; ++i) ipo.dodajOsobu(0);
        Grid& g = ipo.tablica(0).grid();
        for (int r = kPrviRed; r < g.rowCount() - 1; ++r) {
            if (g.cell(5, r) == kUkupno) continue;
            g.setCell(5, r, QStringLiteral("01.02.2024"));
            for (int c : {6, 7, 8, 10, 11, 12, 13}) g.setCell(c, r, QStringLiteral("1.234,56"));
            g.setCell(9, r, QStringLiteral("4,97"));
        }
        ipo.izracunaj(0);
    }
};

// One amount typed into the middle person: every person's totals and the
// column's grand total follow. The target is under 5 ms.
void JednaIzmjena(benchmark::State& state) {
    TisucuOsoba t;
    int i = 0;
    for (auto _ : state) {
        t.ipo.tablica(0).editCell(6, 1505, (i++ % 2) ? QStringLiteral("100,00")
                                                     : QStringLiteral("2.000,50"));
        benchmark::DoNotOptimize(t.ipo.tablica(0).grid().cell(6, 3004));
    }
}
BENCHMARK(JednaIzmjena)->Unit(benchmark::kMicrosecond);

}  // namespace
