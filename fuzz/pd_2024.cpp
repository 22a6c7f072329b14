// The profit-tax return's record files (".pdo") over any bytes: a file opens
// or is refused with a message before anything is set; what opened is saved
// as the window saves it and opens again.
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "forms/profit/pd_2024/pd_2024.h"
#include "platform/base/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    static QTemporaryDir box;
    const QString ulaz = box.filePath(QStringLiteral("ulaz.pdo"));
    {
        QFile f(ulaz);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    ControlRegistry k;
    pd::Pd2024 pd(k);
    try {
        pd.Otvori(ulaz);
    } catch (const Error&) {
        return 0;
    }
    const QString izlaz = box.filePath(QStringLiteral("izlaz.pdo"));
    try {
        pd.ZapisiSpremi(izlaz);
    } catch (const Error& e) {
        if (e.message().contains(QStringLiteral("je prevelik"))) return 0;
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();
    }
    ControlRegistry k2;
    pd::Pd2024 opet(k2);
    try {
        opet.Otvori(izlaz);
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();
    }
    return 0;
}
