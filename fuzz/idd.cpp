// The reports IDD and IDD-1 over any bytes (the first byte chooses the
// report): a document opens or is refused with a message and the window
// keeps what it had; what opened is saved as the window saves it and opens
// again.
#include "forms/income/idd/idd.h"

#include <QTemporaryDir>
#include <cstdint>
#include <memory>

#include "platform/base/error.h"
#include "platform/text/text.h"
#include "spremi_otvori.h"

namespace {

using namespace veltrano;

struct Prozor {
    ControlRegistry k;
    std::unique_ptr<idd::ObrazacIdd> motor;
    explicit Prozor(const idd::VrstaIdd& v) : motor(std::make_unique<idd::ObrazacIdd>(k, v)) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const idd::VrstaIdd& v = size > 0 && data[0] % 2 ? idd::Idd1() : idd::Idd();
    const QByteArray bytes = size > 1 ? QByteArray(reinterpret_cast<const char*>(data) + 1,
                                                   static_cast<qsizetype>(size - 1))
                                      : QByteArray();
    Prozor prozor(v);
    try {
        idd::DokumentIdd(v).read(prozor.k, text::splitLines(text::fromCp1250(bytes)),
                                 QStringLiteral("f.idd"));
    } catch (const Error&) {
        return 0;
    }
    static QTemporaryDir box;
    const QString put = box.filePath(QStringLiteral("dokument.idd"));
    Prozor opet(v);
    fuzz::spremiIOtvori([&] { idd::DokumentIdd(v).save(prozor.k, put); },
                        [&] { idd::DokumentIdd(v).open(opet.k, put); });
    return 0;
}
