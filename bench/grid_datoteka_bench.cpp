#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"

using namespace veltrano;

namespace {

constexpr int kRows = 100'000;
constexpr int kCols = 10;

// A header row and 100,000 rows of ten columns in the shapes of the program's
// lists: numbers, names with Croatian letters, dates, amounts, paths.
void fill(Grid& g) {
    g.beginUpdate();
    g.setColCount(kCols);
    g.setRowCount(kRows + 1);
    for (int c = 0; c < kCols; ++c) g.setCell(c, 0, QStringLiteral("Stupac %1").arg(c));
    for (int r = 1; r <= kRows; ++r) {
        g.setCell(0, r, QString::number(r));
        g.setCell(1, r, QStringLiteral("Obrt Đurđević, Čakovec %1").arg(r % 977));
        g.setCell(2, r,
                  QStringLiteral("%1.%2.2024")
                      .arg(r % 28 + 1, 2, 10, QChar(u'0'))
                      .arg(r % 12 + 1, 2, 10, QChar(u'0')));
        g.setCell(3, r, QStringLiteral("%1,%2").arg(r * 37).arg(r % 100, 2, 10, QChar(u'0')));
        g.setCell(4, r, QStringLiteral("/home/korisnik/Dokumenti/PDV_%1.pdv").arg(r));
        g.setCell(5, r, QString::number(r % 38 + 1));
        g.setCell(6, r, QString::number(r % 11));
        if (r % 3) g.setCell(7, r, QStringLiteral("Ulica žitnjak %1").arg(r % 300));
        g.setCell(8, r, QStringLiteral("HR%1").arg(10000000000LL + r));
        if (r % 5 == 0) g.setCell(9, r, QStringLiteral("napomena\r\nu dva reda"));
    }
    g.endUpdate();
}

struct Fixture {
    Fixture() {
        fill(grid);
        path = dir.filePath(QStringLiteral("tablica.csv"));
        GridDatoteka::save(grid, path);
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
    const QString out = f.dir.filePath(QStringLiteral("spremljeno.csv"));
    for (auto _ : state) GridDatoteka::save(f.grid, out);
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["MB"] = double(f.bytes) / 1e6;
}

void BM_GridDatotekaLoad(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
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
