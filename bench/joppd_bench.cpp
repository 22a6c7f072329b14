#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "common/xml/control_value_source.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_dokument.h"
#include "forms/payroll/joppd/joppd_xml.h"
#include "joppd_data.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

using namespace veltrano;
using joppd::Joppd2015;

namespace {

// A salary line of the payroll report (group 1) with every amount filled; one
// changed amount runs the automatic amounts of page B through the whole
// cascade of change events.
void JedanIznosB(benchmark::State& state) {
    QTemporaryDir mapa;
    Joppd2015 j(QString(), mapa.path());
    j.FormCreate(QDate(2015, 3, 15));
    ControlRegistry& k = j.kontrole();
    j.upisi(QStringLiteral("jpd_1_8"), QStringLiteral("1"));
    j.upisi(Joppd2015::poljeB(5), QStringLiteral("0001"));
    j.upisi(Joppd2015::poljeB(6), QStringLiteral("0001"));
    for (int b = 16; b <= 37; ++b)
        if (Joppd2015::iznosB(b)) k.get<AmountControl>(Joppd2015::poljeB(b)).setValue(100 + b);
    AmountControl& primitak = k.get<AmountControl>(Joppd2015::poljeB(15));
    const AmountControl& isplata = k.get<AmountControl>(Joppd2015::poljeB(36));
    int i = 0;
    for (auto _ : state) {
        primitak.setTypedText(QString::number(5000 + (i++ % 1000)) + QStringLiteral(",25"));
        benchmark::DoNotOptimize(isplata.value());
    }
}
BENCHMARK(JedanIznosB)->Unit(benchmark::kMicrosecond);

using bench::Izvjesce;
using bench::kRedaka;

// The page-A totals and counts after a change of one line; target under 20 ms.
void Zbrajanje(benchmark::State& state) {
    Izvjesce i;
    for (auto _ : state) {
        i.j.StranicaAZbroji();
        benchmark::DoNotOptimize(i.j.tekst(QStringLiteral("jpd_1_34")));
    }
}
BENCHMARK(Zbrajanje)->Unit(benchmark::kMillisecond);

// "Ažuriraj primatelja" on one line of 10,000 after one changed amount: the
// line, page A's totals and the line combo; target under 5 ms.
void Azuriranje(benchmark::State& state) {
    Izvjesce i;
    i.j.RedakBOdaberi(kRedaka / 2);
    AmountControl& primitak = i.j.kontrole().get<AmountControl>(Joppd2015::poljeB(15));
    int n = 0;
    for (auto _ : state) {
        primitak.setTypedText(QString::number(5000 + (n++ % 1000)) + QStringLiteral(",25"));
        i.j.bt_j_1_azurirajClick();
        benchmark::DoNotOptimize(i.j.tekst(QStringLiteral("jpd_1_34")));
    }
}
BENCHMARK(Azuriranje)->Unit(benchmark::kMillisecond);

// The XML button on 10,000 lines: the document made, checked against its
// schema and turned into the bytes written; target within 1.2x xmllint's
// schema check of the same file.
void XmlIzvoz(benchmark::State& state) {
    Izvjesce i;
    const IzvozStranice izvoz = joppd::IzvozJoppd();
    for (auto _ : state) {
        const XmlDatoteka d = izvoz.izradi(xml::ControlValueSource(i.j.kontrole()));
        benchmark::DoNotOptimize(izvoz.nalaziSheme(d));
        benchmark::DoNotOptimize(d.dokument.bytes());
    }
}
BENCHMARK(XmlIzvoz)->Unit(benchmark::kMillisecond);

// Saving that report as its ".jpe" document, read back and compared before
// it replaces the last one; target under 0.15 s.
void Spremanje(benchmark::State& state) {
    Izvjesce i;
    for (auto _ : state) joppd::spremiJoppd(i.j.kontrole(), i.put());
}
BENCHMARK(Spremanje)->Unit(benchmark::kMillisecond);

// Opening the saved report into a window; target under 1 s.
void Otvaranje(benchmark::State& state) {
    Izvjesce i;
    joppd::spremiJoppd(i.j.kontrole(), i.put());
    QTemporaryDir druga;
    Joppd2015 j(QString(), druga.path());
    j.FormCreate(QDate(2015, 3, 15));
    for (auto _ : state) {
        if (!j.otvoriDokument(i.put())) state.SkipWithError("not opened");
        benchmark::DoNotOptimize(j.brojRedaka());
    }
}
BENCHMARK(Otvaranje)->Unit(benchmark::kMillisecond);

}  // namespace
