#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/pricuva/pricuva.h"

using namespace veltrano;

namespace {

constexpr int kDokumenata = 2'000;

// A save folder of 2,000 documents of about 50 KB each (about 100 MB) in
// yearly subfolders: the text lines of the forms' documents, every one different.
struct Fixture {
    Fixture() {
        podaci = dir.filePath(QStringLiteral("Obrasci"));
        const QStringList ekstenzije = pricuva::OsnovneMaske();
        for (int d = 0; d < kDokumenata; ++d) {
            const QString mapa = podaci + QStringLiteral("/%1").arg(2015 + d % 10);
            QDir().mkpath(mapa);
            QFile f(mapa + QStringLiteral("/dokument_%1").arg(d) +
                    ekstenzije[d % ekstenzije.size()].mid(1));
            if (!f.open(QIODevice::WriteOnly)) std::abort();
            QByteArray tekst;
            for (int red = 0; tekst.size() < 50'000; ++red)
                tekst += QStringLiteral("CE_%1,%2,%3\r\n")
                             .arg(red)
                             .arg((d * 7919 + red * 104729) % 1000003)
                             .arg(QStringLiteral("Obrt Đurđević, Čakovec"))
                             .toUtf8();
            f.write(tekst);
            velicina += tekst.size();
        }
        sadrzaj.mapaPodataka = podaci;
        sadrzaj.maske = pricuva::OsnovneMaske();
    }
    QTemporaryDir dir;
    QString podaci;
    qint64 velicina = 0;
    pricuva::SadrzajPricuve sadrzaj;
};

void PricuvaDvijeTisuceDokumenata(benchmark::State& state) {
    static Fixture f;
    const QString mapa = f.dir.filePath(QStringLiteral("Arhiva"));
    for (auto _ : state)
        benchmark::DoNotOptimize(pricuva::Arhiv(f.sadrzaj, mapa, QDate(2024, 6, 3)));
    state.SetBytesProcessed(state.iterations() * f.velicina);
}
BENCHMARK(PricuvaDvijeTisuceDokumenata)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
