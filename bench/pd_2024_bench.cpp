#include <benchmark/benchmark.h>

#include "forms/profit/pd_2024/pd_2024.h"
#include "forms/profit/pd_2024/pd_2024_izracun.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::pd;

namespace {

// A return with every input line of the grid filled, a transferred loss and
// a donation.
struct Popunjen {
    ControlRegistry reg;
    Pd2024 pd{reg};
    Popunjen() {
        reg.get<AmountControl>(QStringLiteral("ob_18")).setText(QStringLiteral("1.500,00"));
        pd.sgRashodiDar().editCell(4, 1, QStringLiteral("2500"));
        for (const RedakObrasca& r : redciObrasca())
            if (r.vrsta == VrstaRetka::I && r.red > 3)
                pd.sg_obrazac().editCell(2, r.red, QStringLiteral("%1,25").arg(r.red * 10));
        pd.sg_obrazac().editCell(2, 3, QStringLiteral("640000"));
    }
};

// The income typed anew, alternating across the rate's threshold: the rows
// of lines 3. and 4., the rate, the whole return twice and the donations' share.
void JedanIznos(benchmark::State& state) {
    Popunjen p;
    int i = 0;
    for (auto _ : state) {
        const QString prihodi =
            (i++ % 2) ? QStringLiteral("1200000,00") : QStringLiteral("950000,00");
        p.pd.sg_obrazac().editCell(2, 2, prihodi);
        benchmark::DoNotOptimize(p.pd.sg_obrazac().grid().cell(2, 76));
    }
}
BENCHMARK(JedanIznos)->Unit(benchmark::kMicrosecond);

// The calculation alone, from the cells as they are.
void IzracunSam(benchmark::State& state) {
    Popunjen p;
    for (auto _ : state) {
        IzracunObrasca(p.pd);
        benchmark::DoNotOptimize(p.pd.sg_obrazac().grid().cell(2, 76));
    }
}
BENCHMARK(IzracunSam)->Unit(benchmark::kMicrosecond);

}  // namespace
