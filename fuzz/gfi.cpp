// The financial statements' documents over any bytes: the own ".gfi" record
// layout, the older record layouts and the 2010 text documents that the
// import engine copies into the sheets. A document opens or is refused with a
// message and the sheets keep what they had; what opened is saved as the
// window saves it and opens again, giving the same records.
#include <QTemporaryDir>

#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/gfi_zapis.h"
#include "platform/controls/registry.h"
#include "spremi_otvori.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    fuzz::aplikacija();
    static QTemporaryDir box;
    const QString ulaz = box.filePath(QStringLiteral("ulaz.gfi"));
    fuzz::zapisiUlaz(ulaz, data, size);
    ControlRegistry k;
    gfi::GfiPod prozor(k);
    try {
        gfi::otvori_gfi_pod_2012(prozor, ulaz, true);
    } catch (const Error&) {
        return 0;
    }
    const QString izlaz = box.filePath(QStringLiteral("izlaz.gfi"));
    fuzz::spremiIOtvori([&] { gfi::SpremiGfiURecord(prozor, izlaz); },
                        [&] {
                            ControlRegistry k2;
                            gfi::GfiPod opet(k2);
                            gfi::otvori_gfi_pod_2012(opet, izlaz, true);
                            if (gfi::zapisiListova(opet) != gfi::zapisiListova(prozor)) {
                                std::fprintf(stderr, "the reopened sheets differ\n");
                                std::abort();
                            }
                        });
    return 0;
}
