// The levy window's documents over any bytes, on each of its eight pages (the
// first byte chooses the page): a document opens or is refused with a message
// and the page keeps what it had; what opened is saved as the window saves
// it and opens again.
#include "forms/levies/tzkd.h"

#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/okvir_dokument.h"
#include "platform/base/error.h"
#include "platform/text/text.h"

namespace {

using namespace veltrano;
using namespace veltrano::levies;

struct Prozor {
    ControlRegistry k;
    std::vector<std::unique_ptr<MotorTzKd>> motori;
    Prozor() {
        for (int st = 0; st < BrojStranica; ++st)
            for (int p = 0; p < opisStranice(st).paneli.size(); ++p)
                k.addFields(tablicaPolja(st, p));
        for (int st = 0; st < BrojStranica; ++st)
            motori.push_back(std::make_unique<MotorTzKd>(k, st));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int stranica = size > 0 ? data[0] % BrojStranica : 0;
    const QByteArray bytes = size > 1 ? QByteArray(reinterpret_cast<const char*>(data) + 1,
                                                   static_cast<qsizetype>(size - 1))
                                      : QByteArray();
    Prozor prozor;
    try {
        ucitajStranicu(prozor.k, stranica, text::splitLines(text::fromCp1250(bytes)),
                       QStringLiteral("f.tzj"));
    } catch (const Error&) {
        return 0;
    }
    static QTemporaryDir box;
    const QString put = box.filePath(QStringLiteral("dokument.tzj"));
    const OpisDokumenta opis = opisDokumenta(stranica);
    try {
        opis.pisi(prozor.k, put);
    } catch (const Error& e) {
        // An amount beyond the limit, brought in by a computation, is refused
        // with its message; nothing else may stop a save.
        if (e.message().contains(QStringLiteral("je prevelik"))) return 0;
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();
    }
    Prozor opet;
    try {
        opis.citaj(opet.k, put);
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();
    }
    return 0;
}
