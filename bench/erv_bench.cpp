/*
 * Times three actions of the working-hours form on one saved month: opening it, moving its day
 * filter and summing its workers. The shared month is built and written to a temporary folder on
 * first use, and each benchmark then drives a form of its own through the same click handlers. The
 * month must be requested before that form is made, because building it also sets the data folder
 * and the clock.
 */
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "forms/books/erv/erv.h"
#include "platform/base/clock.h"
#include "platform/controls/calendar.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_datoteka.h"

using namespace veltrano;
using namespace veltrano::erv;

namespace {

constexpr int kRadnika = 200;

// A company of 200 workers whose month of March 2024 (6,200 rows) is saved
// once, every working day with its times and hours, for the runs to open.
struct Mjesec {
    QTemporaryDir mapa;
    Mjesec() {
        // Set before the first form exists, so that what is kept under the XDG data folder lands
        // in the temporary one and not in the user's own.
        qputenv("XDG_DATA_HOME", mapa.path().toLocal8Bit());
        Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); });
        ControlRegistry k;
        ObrazacErv m(k);
        m.sg_drustva().setCell(kNazivDrustva, 1, QStringLiteral("Alfa d.o.o."));
        m.bt_spremi_0Click();
        Grid& r = m.sg_radnici();
        RadniciPocetno(m.radnici(), QStringLiteral("101"), Clock::today());
        r.setRowCount(kRadnika + 1);
        for (int i = 1; i <= kRadnika; ++i) {
            r.setCell(kRedniBroj, i, QString::number(i));
            // Codes run on without gaps: worker 1 gets kPrviRadnik and worker 200 gets kPrviRadnik
            // + 199.
            r.setCell(kSifraRadnika, i, QString::number(kPrviRadnik + i - 1));
            r.setCell(kIme, i, QStringLiteral("Ime%1").arg(i));
            r.setCell(kPrezime, i, QStringLiteral("Prezime%1").arg(i));
            r.setCell(kNocOd, i, QStringLiteral("22:00"));
            r.setCell(kNocDo, i, QStringLiteral("6:00"));
        }
        SpremiUzRezervu(r, PutDatoteke(Radnici, QStringLiteral("101")));
        // The new month is made from the worker grid, so the workers have to be filled in first.
        NoviMjesec(m.evidencija(), r, 2024, 3);
        Grid& e = m.sg_evidencija();
        for (int red = kPrviDan; red < e.rowCount(); ++red) {
            e.setCell(kPocetak, red, QStringLiteral("8:00"));
            e.setCell(kZavrsetak, red, QStringLiteral("16:00"));
            // A cell holds the hours, a line break and the span in brackets. The 8 hours here are
            // split below into 6 (8:00-14:00) and 2 (14:00-16:00).
            e.setCell(6, red, QStringLiteral("8\r\n(8:00-16:00)"));
            e.setCell(11, red, QStringLiteral("6\r\n(8:00-14:00)"));
            e.setCell(12, red, QStringLiteral("2\r\n(14:00-16:00)"));
            e.setCell(28, red, QStringLiteral("8"));
        }
        GodinaMapa(2024);
        GridDatoteka::save(e, PutDatoteke(Evidencija, QStringLiteral("101"), 2024, 3));
    }
};

Mjesec& mjesec() {
    static Mjesec m;
    return m;
}

// The month opened for all workers on one day and for one worker's month.
void BM_OtvoriMjesec(benchmark::State& state) {
    mjesec();
    ControlRegistry k;
    ObrazacErv m(k);
    m.oznaci(m.cvorDrustva(QStringLiteral("101")));
    m.oznaci(m.cvorSvi());
    for (auto _ : state) {
        m.bt_filtrirajClick();
        // SkipWithError does not leave the loop body, so the rest of this pass still runs.
        if (!m.otvorena()) state.SkipWithError("the month did not open");
        benchmark::DoNotOptimize(m.sg_evidencija().displayRowCount());
        state.PauseTiming();
        // The same button closes the month again, untimed, so that each pass starts from a closed
        // one.
        m.bt_filtrirajClick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OtvoriMjesec)->Unit(benchmark::kMillisecond);

void BM_FiltarRadnika(benchmark::State& state) {
    mjesec();
    ControlRegistry k;
    ObrazacErv m(k);
    m.oznaci(m.cvorDrustva(QStringLiteral("101")));
    m.oznaci(m.cvorSvi());
    m.bt_filtrirajClick();
    int dan = 1;
    for (auto _ : state) {
        m.kal_od().setDay(QDate(2024, 3, dan));
        // Steps through the days 1 to 31 and back to 1 (31 % 31 + 1 = 1), all valid dates in
        // March.
        dan = dan % 31 + 1;
        m.FiltarRadnika();
        benchmark::DoNotOptimize(m.sg_evidencija().displayRowCount());
    }
}
BENCHMARK(BM_FiltarRadnika)->Unit(benchmark::kMillisecond);

// "Zbroji kolone": the saved month loaded and each of the 200 workers summed.
void BM_Ukupno(benchmark::State& state) {
    mjesec();
    ControlRegistry k;
    ObrazacErv m(k);
    m.oznaci(m.cvorDrustva(QStringLiteral("101")));
    for (auto _ : state) {
        if (!m.bt_ukupnoClick()) state.SkipWithError("the totals were not summed");
        benchmark::DoNotOptimize(m.sg_ukupno().rowCount());
    }
}
BENCHMARK(BM_Ukupno)->Unit(benchmark::kMillisecond);

}  // namespace
