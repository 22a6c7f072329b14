#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "app/clients/baza_klijenata.h"
#include "app/settings/postavke.h"
#include "baza_data.h"

using namespace veltrano;

namespace {

constexpr int kKlijenata = 10'000;

// A database of 10,000 clients with every column filled as an accounting
// service's database is: companies and persons, Croatian letters, OIBs, IBANs.
struct Fixture {
    Fixture() {
        path = dir.filePath(QStringLiteral("Baza.csv"));
        postavke().postaviTekst(QStringLiteral("de_baza"), path);
        BazaKlijenata b;
        bench::fillClients(b, kKlijenata);
        b.Prenumeriraj();
        b.oznaciIzmjenu();
        b.Spremi();
        bytes = QFileInfo(path).size();
    }
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_BazaOtvori(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        BazaKlijenata b;
        b.BazaOtvori();
        benchmark::DoNotOptimize(b.brojKlijenata());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

// The filter of the window: part of a name anywhere in the name column.
void BM_Filter(benchmark::State& state) {
    fixture();
    BazaKlijenata b;
    b.BazaOtvori();
    b.ed_filter.setText(QStringLiteral("9999"));
    for (auto _ : state) {
        b.cb_filter.setChecked(true);
        benchmark::DoNotOptimize(b.asg_Baza.displayRowCount());
        b.cb_filter.setChecked(false);
    }
}

// Find: the last client's e-mail address, from the top of the table.
void BM_Trazi(benchmark::State& state) {
    fixture();
    BazaKlijenata b;
    b.BazaOtvori();
    for (auto _ : state) {
        b.asg_Baza.setCurrentCell(1, 1);
        benchmark::DoNotOptimize(b.trazi(QStringLiteral("klijent10000@"), Grid::LeftToRight));
    }
}

void BM_Spremi(benchmark::State& state) {
    Fixture& f = fixture();
    BazaKlijenata b;
    b.BazaOtvori();
    for (auto _ : state) b.Spremi();
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

}  // namespace

BENCHMARK(BM_BazaOtvori)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Trazi)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Spremi)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
