// The opinions library on a generated group of about 40 MB: loading the
// group from its archive (the target is under 3 s), the memory the loaded
// group keeps (at most 2.5 times its RTF) and one search of it (under 0.5 s).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/tablice/misljenja.h"
#include "misljenja_podaci.h"

using namespace veltrano;

namespace {

// About 43 KB per opinion: a thousand opinions make some 40 MB of RTF.
QByteArray odlomci(int n) {
    QByteArray t;
    for (int i = 0; i < 100; ++i)
        t += "Odlomak " + QByteArray::number(i) + " mi\\'9ailjenja " + QByteArray::number(n) +
             ": obveznik po \\b Zakonu\\b0  o porezu na dodanu vrijednost ima pravo na odbitak "
             "pretporeza kad ispunjava uvjete propisane \\i Pravilnikom\\i0 , a isporuka "
             "dobara i usluga u tuzemstvu oporeziva je ako nije oslobo\\'f0ena; tako se "
             "postupa i s predujmovima, primljenima prije obavljene isporuke, te s "
             "naknadama za prijevoz, osiguranje i ostale tro\\'9akove vezane uz isporuku, "
             "koje ulaze u poreznu osnovicu.\\par ";
    if (n % 50 == 0) t += "Rijetka rije\\'e8: amortizacija imovine i porez na dobit.\\par ";
    return t;
}

struct Podaci {
    QTemporaryDir dir;
    QByteArray rtf = misljenja_podaci::rtfGrupe(1, 1000, odlomci);
    Podaci() {
        misljenja_podaci::arhiva(dir.path() + QStringLiteral("/0001_1000.fxc"),
                                 QStringLiteral("0001_1000.rtf"), rtf);
    }
};

Podaci& podaci() {
    static Podaci p;
    return p;
}

void BM_UcitajGrupu(benchmark::State& state) {
    Podaci& p = podaci();
    for (auto _ : state) {
        Misljenja m;
        m.postaviMapu(p.dir.path() + u'/');
        m.MisljenjaGrupaUcitaj(0);
        benchmark::DoNotOptimize(m.grupa(0).tekst.size());
    }
    state.counters["MB"] = double(p.rtf.size()) / 1e6;
}
BENCHMARK(BM_UcitajGrupu)->Unit(benchmark::kMillisecond)->Iterations(3);

// The resident memory of the process; with what was freed given back first
// when `vrati`: the start is measured so, the loaded library as the program
// leaves it.
double rezidentnoMB(bool vrati) {
    if (vrati) ::malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> polja = statm.readAll().split(' ');
    return polja.size() > 1 ? polja[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / 1e6 : 0;
}

void BM_MemorijaGrupe(benchmark::State& state) {
    Podaci& p = podaci();
    double mb = 0;
    for (auto _ : state) {
        const double prije = rezidentnoMB(true);
        Misljenja m;
        m.postaviMapu(p.dir.path() + u'/');
        m.MisljenjaGrupaUcitaj(0);
        mb = rezidentnoMB(false) - prije;
    }
    state.counters["MB"] = mb;
    state.counters["RTF_MB"] = double(p.rtf.size()) / 1e6;
    state.counters["puta_RTF"] = mb * 1e6 / double(p.rtf.size());
}
BENCHMARK(BM_MemorijaGrupe)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Pretrazi(benchmark::State& state, const char* pojmovi, int granica) {
    Podaci& p = podaci();
    static Misljenja m;
    static bool ucitana = false;
    if (!ucitana) {
        m.postaviMapu(p.dir.path() + u'/');
        m.MisljenjaGrupaUcitaj(0);
        ucitana = true;
    }
    size_t n = 0;
    for (auto _ : state) {
        n = PretraziMisljenja(&m.grupa(0), 0, QString::fromUtf8(pojmovi), false, granica)
                .pogoci.size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["pogodaka"] = double(n);
}
// The rare word first through the whole text; a word that is nowhere; a
// frequent word up to the largest limit.
BENCHMARK_CAPTURE(BM_Pretrazi, rijetka_pa_cesta, "amortizacija, porez", 1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pretrazi, nema, "trošarina", 1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pretrazi, cesta_do_1000, "porez, zakon", 1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
