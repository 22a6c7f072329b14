#include <benchmark/benchmark.h>

#include "forms/profit/pd_2016/pd_2016.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::pd2016;

namespace {

// A return with increases, decreases, a carried loss and reliefs, so that
// a typed revenue runs from line 1 through the base, the tax, the reliefs
// and the balance to the advance of line 59.
struct Popunjena {
    ControlRegistry reg;
    Dobit2016 pd{reg};
    void upisi(int n, const char* iznos) {
        reg.get<AmountControl>(db(n)).setText(QString::fromLatin1(iznos));
    }
    Popunjena() {
        upisi(89, "800.000,00");
        upisi(111, "12.000,00");
        upisi(90, "5.000,00");
        upisi(97, "1.000,00");
        upisi(242, "20.000,00");
        upisi(253, "3.000,00");
        upisi(222, "1.000,00");
        upisi(226, "10.000,00");
        upisi(286, "6");
        upisi(293, "120.000,00");
        upisi(294, "15");
    }
};

void JedanPrihod(benchmark::State& state) {
    Popunjena p;
    auto& prihod = p.reg.get<AmountControl>(db(51));
    const auto& predujam = p.reg.get<AmountControl>(db(232));
    int i = 0;
    for (auto _ : state) {
        prihod.setText((i++ % 2) ? QStringLiteral("1.200.000,00") : QStringLiteral("950.000,50"));
        benchmark::DoNotOptimize(predujam.value());
    }
}
BENCHMARK(JedanPrihod)->Unit(benchmark::kMicrosecond);

}  // namespace
