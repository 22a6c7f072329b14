#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "forms/vat/ura/ura.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::ura;

namespace {

constexpr int kRacuna = 5000;

// A book of 5,000 invoices saved once, for the runs to open.
struct Knjiga {
    QTemporaryDir mapa;
    QString put = mapa.filePath(QStringLiteral("knjiga.ura"));
    Knjiga() {
        ControlRegistry k;
        ObrazacUra m(k);
        k.get<EditControl>(ob(6)).setText(QStringLiteral("Obrt Čačić"));
        Grid& g = m.grid();
        g.setRowCount(kPrviRacun + kRacuna + 1);
        g.setCell(StRedniBroj, g.rowCount() - 1, QStringLiteral("UKUPNO"));
        for (int r = kPrviRacun; r < kPrviRacun + kRacuna; ++r) {
            g.setCell(StBroj, r, QStringLiteral("R-%1/2019").arg(r));
            g.setCell(StDatum, r, QStringLiteral("05.01.2019"));
            g.setCell(StDobavljac, r, QStringLiteral("Dobavljač d.o.o."));
            g.setCell(StSjediste, r, QStringLiteral("Ilica 1, Zagreb"));
            g.setCell(StTipId, r, QStringLiteral("OIB"));
            g.setCell(StId, r, QStringLiteral("11111111117"));
            g.setCell(10, r, QStringLiteral("1000,00"));
            g.setCell(StUkupnoRacun, r, QStringLiteral("1250,00"));
            g.setCell(StPretporez, r, QStringLiteral("250,00"));
            g.setCell(17, r, QStringLiteral("250,00"));
        }
        m.renumeracija();
        m.zbrojevi();
        SpremiKnjigu(k, put);
    }
};

Knjiga& knjiga() {
    static Knjiga k;
    return k;
}

// Opening the book into a new window's engine.
void Otvaranje(benchmark::State& state) {
    for (auto _ : state) {
        ControlRegistry k;
        ObrazacUra m(k);
        OtvoriKnjigu(k, knjiga().put);
        benchmark::DoNotOptimize(m.grid().rowCount());
    }
}
BENCHMARK(Otvaranje)->Unit(benchmark::kMillisecond);

// One input tax typed into an invoice: its row's tax and two column totals
// over the 5,000 invoices.
void JednaCelija(benchmark::State& state) {
    ControlRegistry k;
    ObrazacUra m(k);
    OtvoriKnjigu(k, knjiga().put);
    int i = 0;
    for (auto _ : state) {
        m.sg_obrazac().editCell(17, 2500,
                                (i++ % 2) ? QStringLiteral("240") : QStringLiteral("250"));
        benchmark::DoNotOptimize(m.grid().cell(17, m.redUkupno()));
    }
}
BENCHMARK(JednaCelija)->Unit(benchmark::kMicrosecond);

// Saving the book: 27 control records and 19 × 5,001 cell records.
void Spremanje(benchmark::State& state) {
    ControlRegistry k;
    ObrazacUra m(k);
    OtvoriKnjigu(k, knjiga().put);
    const QString put = knjiga().mapa.filePath(QStringLiteral("kopija.ura"));
    for (auto _ : state) SpremiKnjigu(k, put);
}
BENCHMARK(Spremanje)->Unit(benchmark::kMillisecond);

}  // namespace
