// The payroll report's ".jpe" documents over any bytes: a report opens in the
// window as "Otvori" opens it, or is refused with a message and the window
// keeps what it had; what opened is saved as the window saves it (amounts
// within the limit, read back before it replaces the file) and opens again.
#include <QTemporaryDir>

#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_dokument.h"
#include "spremi_otvori.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    static QTemporaryDir box;
    const QString ulaz = box.filePath(QStringLiteral("ulaz.jpe"));
    fuzz::zapisiUlaz(ulaz, data, size);
    QString poruka;
    const auto prozor = [&] {
        auto p = std::make_unique<joppd::Joppd2015>(box.path(), box.path());
        p->postaviPoruke([&](const QString& t) { poruka = t; });
        p->FormCreate(QDate(2025, 3, 15));
        return p;
    };
    const auto prvi = prozor();
    if (!prvi->otvoriDokument(ulaz)) return 0;
    const QString izlaz = box.filePath(QStringLiteral("izlaz.jpe"));
    fuzz::spremiIOtvori([&] { joppd::spremiJoppd(prvi->kontrole(), izlaz); },
                        [&] {
                            if (!prozor()->otvoriDokument(izlaz)) throw Error(poruka);
                        });
    return 0;
}
