// The income-tax return's documents over any bytes, as ".dhd" or as a ".doh"
// of the 2016 return (the first byte chooses): a document opens or is refused
// with a message and the return keeps what it had; what opened is saved as
// the window saves it and opens again.
#include "forms/income/doh_2024/doh_2024.h"

#include <QTemporaryDir>

#include "spremi_otvori.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    static QTemporaryDir box;
    const bool stari = size > 0 && data[0] % 2 == 1;
    const QString ulaz =
        box.filePath(stari ? QStringLiteral("ulaz.doh") : QStringLiteral("ulaz.dhd"));
    fuzz::zapisiUlaz(ulaz, size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
    ControlRegistry k;
    doh::Dohodak2024 doh(k);
    doh.FormCreate();
    try {
        doh.Otvori(ulaz);
    } catch (const Error&) {
        return 0;
    }
    const QString izlaz = box.filePath(QStringLiteral("izlaz.dhd"));
    fuzz::spremiIOtvori([&] { doh.DhdSpremi(izlaz); },
                        [&] {
                            ControlRegistry k2;
                            doh::Dohodak2024 opet(k2);
                            opet.FormCreate();
                            opet.Otvori(izlaz);
                        });
    return 0;
}
