// The profit-tax return's record files (".pdo") over any bytes: a file opens
// or is refused with a message before anything is set; what opened is saved
// as the window saves it and opens again.
#include "forms/profit/pd_2024/pd_2024.h"

#include <QTemporaryDir>

#include "spremi_otvori.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    static QTemporaryDir box;
    const QString ulaz = box.filePath(QStringLiteral("ulaz.pdo"));
    fuzz::zapisiUlaz(ulaz, data, size);
    ControlRegistry k;
    pd::Pd2024 pd(k);
    try {
        pd.Otvori(ulaz);
    } catch (const Error&) {
        return 0;
    }
    const QString izlaz = box.filePath(QStringLiteral("izlaz.pdo"));
    fuzz::spremiIOtvori([&] { pd.ZapisiSpremi(izlaz); },
                        [&] {
                            ControlRegistry k2;
                            pd::Pd2024(k2).Otvori(izlaz);
                        });
    return 0;
}
