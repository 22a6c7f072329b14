// The salary calculator's net-to-gross search for the default case (the net
// 3,997.86 of 2015 with the factor 1.50 and the surtax 18 %); the target is
// under 10 ms.
#include <benchmark/benchmark.h>

#include "forms/payroll/placa/placa.h"
#include "platform/controls/controls.h"

using namespace veltrano;

static void BM_BrutoIzNeta(benchmark::State& state) {
    Placa placa;
    placa.kontrole().get<SpinEditControl>(QStringLiteral("rx_godina")).setValue(2015);
    const PravilaPlace p = placa.pravila();
    for (auto _ : state) {
        auto r = placa.BrutoIzNeta(3997.86L, p);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BrutoIzNeta)->Unit(benchmark::kMillisecond);
