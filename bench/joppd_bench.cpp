#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "forms/payroll/joppd/joppd_2015.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using joppd::Joppd2015;

namespace {

// A salary line of the payroll report (group 1) with every amount filled; one
// changed amount runs the automatic amounts of page B through the whole
// cascade of change events.
void JedanIznosB(benchmark::State& state) {
    QTemporaryDir mapa;
    Joppd2015 j(QString(), mapa.path());
    j.FormCreate(QDate(2015, 3, 15));
    ControlRegistry& k = j.kontrole();
    j.upisi(QStringLiteral("jpd_1_8"), QStringLiteral("1"));
    j.upisi(Joppd2015::poljeB(5), QStringLiteral("0001"));
    j.upisi(Joppd2015::poljeB(6), QStringLiteral("0001"));
    for (int b = 16; b <= 37; ++b)
        if (Joppd2015::iznosB(b)) k.get<AmountControl>(Joppd2015::poljeB(b)).setValue(100 + b);
    AmountControl& primitak = k.get<AmountControl>(Joppd2015::poljeB(15));
    const AmountControl& isplata = k.get<AmountControl>(Joppd2015::poljeB(36));
    int i = 0;
    for (auto _ : state) {
        primitak.setTypedText(QString::number(5000 + (i++ % 1000)) + QStringLiteral(",25"));
        benchmark::DoNotOptimize(isplata.value());
    }
}
BENCHMARK(JedanIznosB)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
