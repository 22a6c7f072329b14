#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_dokument.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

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

constexpr int kRedaka = 10000;

// A payroll report of 10,000 page-B lines, each with its codes and amounts.
struct Izvjesce {
    QTemporaryDir dir;
    Joppd2015 j{QString(), dir.path()};
    Izvjesce() {
        j.FormCreate(QDate(2015, 3, 15));
        j.upisi(QStringLiteral("jpd_1_4"), QStringLiteral("Alfa d.o.o."));
        Grid& g = j.kontrole().get<GridControl>(QStringLiteral("sg_j_1")).grid();
        g.setRowCount(kRedaka + 1);
        const char* const oznake[] = {"0001", "0019", "0119", "0045", "5750", "1001"};
        for (int r = 1; r <= kRedaka; ++r) {
            g.setCell(0, r, QString::number(r));
            g.setCell(1, r, QStringLiteral("01333"));
            g.setCell(2, r, QStringLiteral("01333"));
            g.setCell(3, r, QStringLiteral("%1").arg(10000000000LL + r));
            g.setCell(4, r, QStringLiteral("Primatelj %1").arg(r));
            g.setCell(5, r, QString::fromLatin1(oznake[r % 6]));
            g.setCell(6, r, QStringLiteral("0001"));
            for (int s = 7; s <= 10; ++s) g.setCell(s, r, QStringLiteral("1"));
            g.setCell(11, r, QStringLiteral("160"));
            g.setCell(13, r, QStringLiteral("01.03.2015"));
            g.setCell(14, r, QStringLiteral("31.03.2015"));
            for (int s = 15; s <= 32; ++s)
                g.setCell(s, r,
                          QStringLiteral("1.%1,%2").arg(s * 10).arg(r % 100, 2, 10, QChar(u'0')));
            g.setCell(34, r, QStringLiteral("100,00"));
            g.setCell(35, r, QStringLiteral("1"));
            g.setCell(36, r, QStringLiteral("3.456,78"));
        }
    }
    QString put() const { return dir.filePath(QStringLiteral("izvjesce.jpe")); }
};

// The page-A totals and counts after a change of one line; target under 20 ms.
void Zbrajanje(benchmark::State& state) {
    Izvjesce i;
    for (auto _ : state) {
        i.j.StranicaAZbroji();
        benchmark::DoNotOptimize(i.j.tekst(QStringLiteral("jpd_1_34")));
    }
}
BENCHMARK(Zbrajanje)->Unit(benchmark::kMillisecond);

void Spremanje(benchmark::State& state) {
    Izvjesce i;
    for (auto _ : state) joppd::spremiJoppd(i.j.kontrole(), i.put());
}
BENCHMARK(Spremanje)->Unit(benchmark::kMillisecond);

// Opening the saved report into a window; target under 1 s.
void Otvaranje(benchmark::State& state) {
    Izvjesce i;
    joppd::spremiJoppd(i.j.kontrole(), i.put());
    QTemporaryDir druga;
    Joppd2015 j(QString(), druga.path());
    j.FormCreate(QDate(2015, 3, 15));
    for (auto _ : state) {
        if (!j.otvoriDokument(i.put())) state.SkipWithError("not opened");
        benchmark::DoNotOptimize(j.brojRedaka());
    }
}
BENCHMARK(Otvaranje)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
