#include <benchmark/benchmark.h>

#include "forms/vat/pdv_2023/pdv_2023.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

// A return with every amount line of parts I to III filled.
struct Popunjen {
    ControlRegistry reg;
    Pdv2023 pdv{reg};
    Popunjen() {
        for (const RedakPdv2023& r : RedciPdv2023()) {
            if (r.osnovica && r.osnovica != 21 && r.osnovica != 22 && r.osnovica != 33 &&
                r.osnovica != 65)
                reg.get<AmountControl>(QStringLiteral("pdv_15_%1").arg(r.osnovica))
                    .setTypedText(QStringLiteral("1.234,%1").arg(r.osnovica % 100));
        }
    }
};

// One changed amount: its derived lines follow; with range 1 every total of
// the return is computed again after it.
void JedanIznos(benchmark::State& state) {
    Popunjen p;
    AmountControl& osnovica = p.reg.get<AmountControl>(QStringLiteral("pdv_15_39"));
    const bool sve = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        osnovica.setTypedText(QString::number(1000 + (i++ % 1000)) + QStringLiteral(",55"));
        if (sve) {
            p.pdv.Zbroj_pdv_15_II();
            p.pdv.Zbroj_pdv_15_III();
        }
        benchmark::DoNotOptimize(p.pdv.lb_pdv_IV_15());
    }
}
BENCHMARK(JedanIznos)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
