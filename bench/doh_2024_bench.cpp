#include <benchmark/benchmark.h>

#include "forms/income/doh_2024/doh_2024.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::doh;

namespace {

// A return with salaries, pensions, foreign income, other income, assisted
// areas, a war invalid's share and self-employment.
struct Popunjena {
    ControlRegistry reg;
    Dohodak2024 doh{reg};
    Popunjena() {
        doh.FormCreate();
        for (int r = 3; r <= 8; ++r) {
            doh.sg(7).editCell(2, r, QStringLiteral("%1,25").arg(10000 + r * 100));
            doh.sg(7).editCell(3, r, QStringLiteral("%1,10").arg(2000 + r));
            doh.sg(7).editCell(5, r, QStringLiteral("%1,00").arg(1500 + r));
        }
        Grid& g = doh.sg(11).grid();
        g.setCell(4, 9, QStringLiteral("8000,00"));
        doh.sg(9).grid().setCell(2, 8, QStringLiteral("6000,00"));
        doh.sg(9).grid().setCell(4, 8, QStringLiteral("900,00"));
        doh.sg(15).grid().setCell(5, 12, QStringLiteral("3000,00"));
        doh.sg(18).grid().setCell(6, 16, QStringLiteral("20000,00"));
        doh.sg(18).grid().setCell(6, 18, QStringLiteral("20000,00"));
        doh.sg(22).editCell(2, 3, QStringLiteral("5000"));
        doh.sg(14).editCell(1, 3, QStringLiteral("60"));
        doh.sg(14).editCell(2, 3, QStringLiteral("12000"));
    }
};

// One salary typed anew in 4.1.1: the row, the totals and the whole return.
void JednaPlaca(benchmark::State& state) {
    Popunjena p;
    int i = 0;
    for (auto _ : state) {
        p.doh.sg(7).editCell(2, 3, (i++ % 2) ? QStringLiteral("61000") : QStringLiteral("45000"));
        benchmark::DoNotOptimize(p.doh.sg(31).grid().cell(1, 13));
    }
}
BENCHMARK(JednaPlaca)->Unit(benchmark::kMicrosecond);

}  // namespace
