#include <benchmark/benchmark.h>

#include "forms/income/doh_2016/doh_2016.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::doh2016;

namespace {

// A return with income in every part, so that a typed wage runs through
// the totals of 4.1, part 5, the shares and part 9.
struct Popunjen {
    ControlRegistry reg;
    PorDhd doh{reg};
    void upisi(const char* ime, const char* iznos) {
        reg.get<AmountControl>(QString::fromLatin1(ime)).setText(QString::fromLatin1(iznos));
    }
    Popunjen() {
        upisi("DOH3_3", "24.000,00");
        upisi("DOH3_7", "9.000,00");
        upisi("DOH3_92", "40.000,00");
        upisi("DOH4_2", "80.000,00");
        upisi("DOH4_156", "10.000,00");
        upisi("DOH6_150", "5.000,00");
        upisi("DOH6_3", "1.000,00");
        upisi("DOH5_56", "3.000,00");
        upisi("DOH5_110", "2.000,00");
        upisi("DOH3_151", "1.000,00");
    }
};

// One wage typed anew, alternating between two amounts.
void JednaPlaca(benchmark::State& state) {
    Popunjen p;
    auto& placa = p.reg.get<AmountControl>(QStringLiteral("DOH3_2"));
    const auto& ukupno = p.reg.get<AmountControl>(QStringLiteral("DOH7_52"));
    int i = 0;
    for (auto _ : state) {
        placa.setText((i++ % 2) ? QStringLiteral("120.000,00") : QStringLiteral("95.000,50"));
        benchmark::DoNotOptimize(ukupno.value());
    }
}
BENCHMARK(JednaPlaca)->Unit(benchmark::kMicrosecond);

}  // namespace
