// The income-tax return's documents over any bytes, as ".dhd" or as a ".doh"
// of the 2016 return (the first byte chooses): a document opens or is refused
// with a message and the return keeps what it had; what opened is saved as
// the window saves it and opens again.
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "forms/income/doh_2024/doh_2024.h"
#include "platform/base/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    static QTemporaryDir box;
    const bool stari = size > 0 && data[0] % 2 == 1;
    const QString ulaz = box.filePath(stari ? QStringLiteral("ulaz.doh") : QStringLiteral("ulaz.dhd"));
    {
        QFile f(ulaz);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        if (size > 1) f.write(reinterpret_cast<const char*>(data) + 1, static_cast<qint64>(size - 1));
    }
    ControlRegistry k;
    doh::Dohodak2024 doh(k);
    doh.FormCreate();
    try {
        doh.Otvori(ulaz);
    } catch (const Error&) {
        return 0;
    }
    const QString izlaz = box.filePath(QStringLiteral("izlaz.dhd"));
    try {
        doh.DhdSpremi(izlaz);
    } catch (const Error& e) {
        if (e.message().contains(QStringLiteral("je prevelik"))) return 0;
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();
    }
    ControlRegistry k2;
    doh::Dohodak2024 opet(k2);
    opet.FormCreate();
    try {
        opet.Otvori(izlaz);
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();
    }
    return 0;
}
