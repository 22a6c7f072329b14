// The payroll report's ".jpe" documents over any bytes: a report opens in the
// window as "Otvori" opens it, or is refused with a message and the window
// keeps what it had; what opened is saved as the window saves it (amounts
// within the limit, read back before it replaces the file) and opens again.
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_dokument.h"
#include "platform/base/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    static QTemporaryDir box;
    const QString ulaz = box.filePath(QStringLiteral("ulaz.jpe"));
    {
        QFile f(ulaz);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    QString poruka;
    joppd::Joppd2015 prozor(box.path(), box.path());
    prozor.postaviPoruke([&](const QString& t) { poruka = t; });
    prozor.FormCreate(QDate(2025, 3, 15));
    if (!prozor.otvoriDokument(ulaz)) return 0;
    const QString izlaz = box.filePath(QStringLiteral("izlaz.jpe"));
    try {
        joppd::spremiJoppd(prozor.kontrole(), izlaz);
    } catch (const Error& e) {
        // An amount beyond the limit, brought in by the window's own sums, is
        // refused with its message; nothing else may stop a save.
        if (e.message().contains(QStringLiteral("je prevelik"))) return 0;
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();
    }
    joppd::Joppd2015 opet(box.path(), box.path());
    opet.postaviPoruke([&](const QString& t) { poruka = t; });
    opet.FormCreate(QDate(2025, 3, 15));
    if (!opet.otvoriDokument(izlaz)) {
        std::fprintf(stderr, "%s\n", qPrintable(poruka));
        std::abort();
    }
    return 0;
}
