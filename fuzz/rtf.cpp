// The RTF reader over any bytes: a document reads or is refused with the
// Croatian message; what it read the writer writes in its one canonical form,
// which reads back to the same document and writes the same bytes again:
// write(read(write(read(x)))) = write(read(x)).
#include "platform/rtf/rtf.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/base/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    rtf::Document first;
    try {
        first = rtf::read(bytes);
    } catch (const Error&) {
        return 0;
    }
    const QByteArray once = rtf::write(first);
    try {
        const QByteArray twice = rtf::write(rtf::read(once));
        if (twice != once) {
            std::fprintf(stderr, "%s\n----\n%s\n", once.constData(), twice.constData());
            std::abort();
        }
    } catch (const Error& e) {
        // The program's own RTF refused.
        std::fprintf(stderr, "%s\n%s\n", qPrintable(e.message()), once.constData());
        std::abort();
    }
    return 0;
}
