#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "forms/books/kpi/kpi.h"
#include "forms/books/kpi/kpi_ispis.h"
#include "platform/controls/controls.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

using namespace veltrano;
using namespace veltrano::kpi;

namespace {

constexpr int kStavki = 8000;

// A book of 8,000 lines of one taxpayer and year, saved once in a data folder
// of its own, for the runs to open.
struct Knjiga {
    QTemporaryDir mapa;
    Knjiga() {
        qputenv("XDG_DATA_HOME", mapa.path().toLocal8Bit());
        ControlRegistry k;
        ObrazacKpi m(k);
        m.obveznici().editCell(kNazivObrta, 1, QStringLiteral("Frizer Ana"));
        m.odaberiObveznika(1);
        m.bt_otvori_0Click();
        Grid& g = m.sg_1();
        g.setRowCount(kPrviRed + kStavki);
        for (int i = 0; i < kStavki; ++i) {
            const int r = kPrviRed + i;
            g.setCell(0, r, QString::number(i + 1));
            g.setCell(kDatum, r,
                      QStringLiteral("%1.%2.2024")
                          .arg(i % 28 + 1, 2, 10, QChar(u'0'))
                          .arg(i % 12 + 1, 2, 10, QChar(u'0')));
            g.setCell(2, r, QStringLiteral("T-%1").arg(i + 1));
            g.setCell(3, r,
                      i % 2 ? QStringLiteral("Račun za struju") : QStringLiteral("Uplata kupca"));
            if (i % 2) {
                g.setCell(9, r, QStringLiteral("1.250,50"));
                g.setCell(kUkupniIzdaci, r, QStringLiteral("1250,50"));
            } else {
                g.setCell(4, r, QStringLiteral("320,00"));
                g.setCell(5, r, QStringLiteral("12.500,00"));
                g.setCell(kUkupniPrimici, r, QStringLiteral("12820,00"));
            }
        }
        m.ZbrojKolona();
        m.bt_spremiClick();
    }
};

Knjiga& knjiga() {
    static Knjiga k;
    return k;
}

struct Otvorena {
    ControlRegistry k;
    ObrazacKpi m{k};
    Otvorena() {
        knjiga();
        m.odaberiObveznika(1);
        m.bt_otvori_0Click();
    }
};

// Opening the book: the lines, their sums and the totals file.
void Otvaranje(benchmark::State& state) {
    knjiga();
    for (auto _ : state) {
        Otvorena o;
        benchmark::DoNotOptimize(o.m.sg_1().rowCount());
        state.counters["stavki"] = o.m.sg_1().rowCount() - kPrviRed;
    }
}
BENCHMARK(Otvaranje)->Unit(benchmark::kMillisecond);

// One amount typed into a line: its row's rule and the sums of 8,000 lines.
void JednaCelija(benchmark::State& state) {
    Otvorena o;
    int i = 0;
    for (auto _ : state) {
        o.m.knjiga().editCell(6, kPrviRed + 4000,
                              (i++ % 2) ? QStringLiteral("240") : QStringLiteral("250.50"));
        benchmark::DoNotOptimize(o.k.get<AmountControl>(QStringLiteral("svk_9")).value());
    }
}
BENCHMARK(JednaCelija)->Unit(benchmark::kMicrosecond);

// A click on a title: the lines sorted by their descriptions.
void Sortiranje(benchmark::State& state) {
    Otvorena o;
    for (auto _ : state) o.m.SortirajPoStupcu(3);
}
BENCHMARK(Sortiranje)->Unit(benchmark::kMillisecond);

// Saving: the lines sorted by their numbers, the lines file and the totals.
void Spremanje(benchmark::State& state) {
    Otvorena o;
    for (auto _ : state) benchmark::DoNotOptimize(o.m.bt_spremiClick());
}
BENCHMARK(Spremanje)->Unit(benchmark::kMillisecond);

// Printing the whole year: the book report of 8,000 lines laid out into its
// pages, with the sums carried from page to page.
void IspisKnjige(benchmark::State& state) {
    Otvorena o;
    IspisKpi& ispis = o.m.ispis();
    int stranica = 0;
    ispis.postaviIzlaz([&](report::Report& r, NacinIspisa, const QString&) {
        stranica = report::prepare(r, report::ApproximateMetrics()).pageCount();
        r.finishPrint();
        return true;
    });
    ispis.bt_ispisClick();
    o.k.get<RadioGroupControl>(QStringLiteral("rb_ispis")).setItemIndex(CijelaGodina);
    for (auto _ : state) benchmark::DoNotOptimize(ispis.bt_ispis_2Click());
    state.counters["stranica"] = stranica;
}
BENCHMARK(IspisKnjige)->Unit(benchmark::kMillisecond);

}  // namespace
