// Packing and unpacking the documents of a backup: 2,001 documents of about
// 20 KB (40 MB). (arhiva_bench measures the archive list "Arhiva.csv".)
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "archive_documents.h"
#include "platform/archive/archive.h"

using namespace veltrano;

namespace {

constexpr int kDocuments = 2001;

struct Fixture {
    Fixture() {
        bench::writeSampleDocuments(documents, kDocuments);
        ArchiveWriter w(archive);
        w.addFiles(documents, {QStringLiteral("*.*")});
        w.commit();
    }
    QTemporaryDir dir;
    QString documents = dir.filePath(QStringLiteral("dokumenti"));
    QString archive = dir.filePath(QStringLiteral("pricuva.zip"));
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ArchivePack(benchmark::State& state) {
    Fixture& f = fixture();
    const QString out = f.dir.filePath(QStringLiteral("nova.zip"));
    for (auto _ : state) {
        ArchiveWriter w(out);
        w.addFiles(f.documents, {QStringLiteral("*.*")});
        w.commit();
    }
    state.counters["MB"] = double(QFileInfo(out).size()) / 1e6;
}
BENCHMARK(BM_ArchivePack)->Unit(benchmark::kMillisecond)->UseRealTime();

// Into an empty folder, as a restore to a new place.
void BM_ArchiveUnpack(benchmark::State& state) {
    Fixture& f = fixture();
    const ArchiveReader r(f.archive);
    int n = 0;
    for (auto _ : state) {
        const QString out = f.dir.filePath(QStringLiteral("van_%1").arg(++n));
        r.extract(out);
        state.PauseTiming();
        QDir(out).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ArchiveUnpack)->Unit(benchmark::kMillisecond)->UseRealTime();

// Over the files of an earlier restore, each one replaced.
void BM_ArchiveUnpackOver(benchmark::State& state) {
    Fixture& f = fixture();
    const ArchiveReader r(f.archive);
    const QString out = f.dir.filePath(QStringLiteral("van"));
    r.extract(out);
    for (auto _ : state) r.extract(out);
}
BENCHMARK(BM_ArchiveUnpackOver)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every member read into memory, as the tables are.
void BM_ArchiveReadAll(benchmark::State& state) {
    Fixture& f = fixture();
    const ArchiveReader r(f.archive);
    const QStringList names = r.memberNames();
    for (auto _ : state)
        for (const QString& name : names) benchmark::DoNotOptimize(r.read(name));
}
BENCHMARK(BM_ArchiveReadAll)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
