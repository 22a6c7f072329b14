#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "common/obrazac/opis_obrasca.h"
#include "common/paths.h"
#include "forms/vat/pdv_eu_liste.h"
#include "forms/vat/pdv_uvoz_excela.h"
#include "platform/grid/grid.h"

namespace veltrano {
void registriraj_pdvs(RegistarObrazaca& r);
}

using namespace veltrano;
using namespace veltrano::vat;

namespace {

// The PDV-S page as the window makes it, with its list empty.
struct Stranica {
    Stranica() {
        registriraj_pdvs(registar);
        const OpisStranice& o = *registar.obrazac(kFormaPdv)->stranica(1);
        for (const PanelStranice& p : o.paneli)
            for (const BlokPolja& b : p.blokovi) kontrole.addFields(b.polja);
        motor = o.motor(kontrole);
        lista = &static_cast<StranicaListe&>(static_cast<MotorSaZaglavljem&>(*motor).motor());
    }
    RegistarObrazaca registar;
    ControlRegistry kontrole;
    std::unique_ptr<MotorStranice> motor;
    StranicaListe* lista = nullptr;
};

// "Puni" and "Uvezi" of a "pdvs.xls" of 10,000 rows into an empty list:
// reading the sheet, checking every code and amount, appending the rows and
// summing them.
void BM_UvozPdvs10000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Stranica>();
        UvozExcela dijalog(s->lista);
        dijalog.kontrole()
            .get<EditControl>(QStringLiteral("ed_adr_mapa"))
            .setText(QStringLiteral(VELTRANO_BENCH_DIR "/fixtures/pdvs_10000"));
        state.ResumeTiming();
        const QStringList poruke = dijalog.sb_excelClick() + dijalog.bt_napuniClick();
        if (!poruke.isEmpty()) state.SkipWithError(poruke.join(u'\n').toStdString().c_str());
        benchmark::DoNotOptimize(s->lista->lista().grid().rowCount());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_UvozPdvs10000)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    QTemporaryDir podaci;
    qputenv("XDG_DATA_HOME", podaci.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
