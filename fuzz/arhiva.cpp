// The archive list ("Arhiva.csv") over any bytes: loading, looking a path
// up, opening each row, filtering, sorting and deleting must hold for every
// file; a damaged one is kept aside as it was.
#include "common/arhiva.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "platform/base/clock.h"
#include "platform/base/error.h"

namespace {

using namespace veltrano;

void check(bool ok) {
    if (!ok) std::abort();
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    static const bool clock = [] {
        Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15)); });
        return true;
    }();
    (void)clock;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString put = dir.filePath(QStringLiteral("Arhiva.csv"));
    {
        QFile f(put);
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(f.write(bytes) == bytes.size());
    }

    ArhivaObrazaca a;
    bool ucitana = true;
    try {
        a.ucitaj(put);
    } catch (const Error&) {
        ucitana = false;
        check(a.sg_arhiva.rowCount() == 2);
    }
    const QString obavijest = a.uzmiObavijest();
    check(a.uzmiObavijest().isEmpty());
    const QStringList kopije =
        QDir(dir.path()).entryList({QStringLiteral("Arhiva-ostecena-*")}, QDir::Files);
    // Whatever could not be read whole is beside the list as it was.
    check(kopije.size() == ((!ucitana || !obavijest.isEmpty()) ? 1 : 0));
    for (const QString& k : kopije) {
        check(read(dir.filePath(k)) == bytes);
        QFile::remove(dir.filePath(k));
    }

    Grid& g = a.sg_arhiva;
    check(g.colCount() >= arh::Stupaca && g.rowCount() >= 2);
    for (int r = 0; r < g.rowCount(); ++r) {
        try {
            (void)a.zaOtvaranje(r);
        } catch (const Error&) {
        }
        const QString file = g.cell(arh::File, r);
        if (r >= g.fixedRows() && !file.isEmpty()) check(a.UArhivi(file));
    }
    a.cb_arhiva_obrasciChange(QStringLiteral("PDV"), QStringLiteral(">="), QDate(2022, 6, 1));
    a.cb_arhiva_obrasciChange(QStringLiteral("PDV"), QStringLiteral("="), QDate(2022, 6, 1));
    a.cb_arhiva_obrasciChange(sviObrasci(), QStringLiteral(">="), QDate(2022, 6, 1));
    g.sortByColumn(arh::Datum, Grid::SortDirection::Ascending);
    a.sg_arhivaClickSort();
    a.bt_tablica_red_brisiClick(2);
    check(g.rowCount() >= 2);
    return 0;
}
