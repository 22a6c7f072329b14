#include <benchmark/benchmark.h>

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>

#include "arhiva_data.h"
#include "common/arhiva.h"
#include "platform/grid/grid_datoteka.h"

using namespace veltrano;

namespace {

struct Fixture {
    Fixture() {
        ArhivaObrazaca a;
        bench::fillArchive(a);
        put = dir.filePath(QStringLiteral("Arhiva.csv"));
        a.spremi(put);
        bytes = QFileInfo(put).size();
    }
    QTemporaryDir dir;
    QString put;
    qint64 bytes = 0;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// What the start-up does with the list.
void BM_ArhivaUcitaj(benchmark::State& state) {
    Fixture& f = fixture();
    ArhivaObrazaca a;
    for (auto _ : state) a.ucitaj(f.put);
    state.counters["rows"] = a.sg_arhiva.rowCount() - 1;
    state.counters["MB"] = double(f.bytes) / 1e6;
}
BENCHMARK(BM_ArhivaUcitaj)->Unit(benchmark::kMillisecond);

// The filter of the archive page: a code and a date comparison, then the
// shown rows numbered again; and back to all rows.
void BM_ArhivaFilter(benchmark::State& state) {
    Fixture& f = fixture();
    ArhivaObrazaca a;
    a.ucitaj(f.put);
    const QDate datum(2022, 6, 1);
    for (auto _ : state) {
        a.cb_arhiva_obrasciChange(QStringLiteral("PDV"), QStringLiteral(">="), datum);
        benchmark::DoNotOptimize(a.sg_arhiva.displayRowCount());
        a.cb_arhiva_obrasciChange(sviObrasci(), QStringLiteral(">="), datum);
    }
}
BENCHMARK(BM_ArhivaFilter)->Unit(benchmark::kMillisecond);

void BM_ArhivaFilterDan(benchmark::State& state) {
    Fixture& f = fixture();
    ArhivaObrazaca a;
    a.ucitaj(f.put);
    for (auto _ : state) {
        a.cb_arhiva_obrasciChange(QStringLiteral("PDV"), QStringLiteral("="), QDate(2022, 6, 1));
        benchmark::DoNotOptimize(a.sg_arhiva.displayRowCount());
    }
}
BENCHMARK(BM_ArhivaFilterDan)->Unit(benchmark::kMillisecond);

// A click on the Datum header.
void BM_ArhivaSortDatum(benchmark::State& state) {
    Fixture& f = fixture();
    ArhivaObrazaca a;
    a.ucitaj(f.put);
    bool gore = true;
    for (auto _ : state) {
        a.sg_arhiva.sortByColumn(
            arh::Datum, gore ? Grid::SortDirection::Ascending : Grid::SortDirection::Descending);
        a.sg_arhivaClickSort();
        gore = !gore;
    }
}
BENCHMARK(BM_ArhivaSortDatum)->Unit(benchmark::kMillisecond);

// What every save of a form adds: the whole-list check and its row written
// to the list (appended to the file that the first save wrote whole).
void BM_ArhivaSpremanjeObrasca(benchmark::State& state) {
    Fixture& f = fixture();
    ArhivaObrazaca a;
    a.ucitaj(f.put);
    const QString cilj = f.dir.filePath(QStringLiteral("Arhiva_spremanje.csv"));
    int n = 0;
    for (auto _ : state)
        a.Arhiviraj({QStringLiteral("PDV"), QStringLiteral("Firma d.o.o."),
                     QStringLiteral("/home/korisnik/novi_%1.pda").arg(++n), 20, 10},
                    cilj);
}
BENCHMARK(BM_ArhivaSpremanjeObrasca)->Unit(benchmark::kMillisecond);

}  // namespace
