// The answer of the ".xls" reader program over any bytes: the program takes
// the sheets or refuses the answer with the workbook message, and every cell
// it took lies inside the older format's limits.
#include <cstdint>
#include <cstdlib>

#include "platform/base/error.h"
#include "platform/sheets/xls_proces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        for (const sheets::ReadSheet& s : sheets::xls::decode(bytes, QStringLiteral("a.xls"))) {
            if (s.lastRow() < 0 || s.lastRow() > 65'536 || s.lastCol() < 0 || s.lastCol() > 256)
                std::abort();
            (void)s.cell(s.lastRow(), s.lastCol());
        }
    } catch (const Error& e) {
        if (!e.message().startsWith(QStringLiteral("Radna knjiga a.xls"))) std::abort();
    }
    return 0;
}
