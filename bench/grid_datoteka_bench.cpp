/*
 * Times writing a grid to its text file and reading it back. Both benchmarks share one filled
 * table and its saved copy, made once on first use, and report their speed against that copy's
 * size.
 */
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"
#include "tablica_data.h"

using namespace veltrano;

namespace {

struct Fixture {
    Fixture() {
        bench::fillTable(grid);
        path = dir.filePath(QStringLiteral("tablica.csv"));
        GridDatoteka::save(grid, path);
        // Read only after the save, as the file does not exist before it.
        bytes = QFileInfo(path).size();
    }
    QTemporaryDir dir;
    Grid grid;
    QString path;
    qint64 bytes = 0;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_GridDatotekaSave(benchmark::State& state) {
    Fixture& f = fixture();
    // A separate file, so that saving never touches the one the load benchmark reads.
    const QString out = f.dir.filePath(QStringLiteral("spremljeno.csv"));
    for (auto _ : state) GridDatoteka::save(f.grid, out);
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["MB"] = double(f.bytes) / 1e6;
}

void BM_GridDatotekaLoad(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // A new grid for each pass keeps rows of the previous load out; making and destroying it
        // is timed too.
        Grid g(1, 1);
        GridDatoteka::load(g, f.path);
        benchmark::DoNotOptimize(g.rowCount());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["MB"] = double(f.bytes) / 1e6;
}

}  // namespace

BENCHMARK(BM_GridDatotekaSave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridDatotekaLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
