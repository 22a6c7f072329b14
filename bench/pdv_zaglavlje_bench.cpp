#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <memory>

#include "app/clients/baza_klijenata.h"
#include "baza_data.h"
#include "common/okvir_obveznik.h"
#include "forms/vat/pdv_zaglavlje.h"
#include "platform/controls/ui/control_widgets.h"

using namespace veltrano;
using namespace veltrano::vat;

namespace {

constexpr int kKlijenata = 10'000;

// A client database of 10,000 clients, as the VAT window's client combo
// lists it on every page change.
struct Fixture {
    Fixture() {
        bench::fillClients(baza, kKlijenata);
        postaviIzvorKlijenata([this] { return baza.sviKlijenti(); });
        const ZaglavljeStranice& t = *ZaglavljeZaStranicu(10);
        for (int n = 1; n <= 20; ++n) kontrole.add<EditControl>(t.polje(n));
        kontrole.add<ComboControl>(t.klijenti);
        kontrole.add<RadioGroupControl>(t.cilj);
        kontrole.add<ComboControl>(t.zastupnici);
        kontrole.add<ButtonControl>(t.ukloni);
        zaglavlje = std::make_unique<ZaglavljePdv>(t, kontrole);
    }
    BazaKlijenata baza;
    ControlRegistry kontrole;
    std::unique_ptr<ZaglavljePdv> zaglavlje;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The page change: the client grid's filter off, every client's text, the
// sort, the combo's items (the remembered-list files are absent here).
void BM_KlijentiNaPromjeniStranice(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.zaglavlje->ucitajPopise();
        benchmark::DoNotOptimize(
            f.kontrole.get<ComboControl>(QStringLiteral("cb_baza_pdv_15")).items().size());
    }
}

// The same with the combo's widget on screen following the new items.
void BM_KlijentiNaPromjeniStraniceSPrikazom(benchmark::State& state) {
    Fixture& f = fixture();
    auto& combo = f.kontrole.get<ComboControl>(QStringLiteral("cb_baza_pdv_15"));
    std::unique_ptr<QWidget> prikaz(createControlWidget(combo));
    for (auto _ : state) {
        // A list of other texts, as after clients were renamed, so that the
        // widget refills every time.
        combo.setItems(QStringList{QStringLiteral("x")});
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
        f.zaglavlje->ucitajPopise();
        benchmark::DoNotOptimize(static_cast<QComboBox*>(prikaz.get())->count());
    }
}

}  // namespace

BENCHMARK(BM_KlijentiNaPromjeniStranice)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KlijentiNaPromjeniStraniceSPrikazom)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir podaci;
    qputenv("XDG_DATA_HOME", podaci.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
