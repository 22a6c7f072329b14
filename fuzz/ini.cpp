// The INI reader over any bytes: reading, asking for values and writing a key
// back must hold for every file, whatever its lines hold.
#include <cstdint>

#include "platform/ini/ini_file.h"
#include "platform/text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniFile ini = IniFile::fromText(text::fromCp1250(bytes));
    for (const QString& section : ini.sections()) {
        for (const QString& key : ini.keys(section)) (void)ini.value(section, key);
    }
    try {
        ini.writeString(QStringLiteral("Postavke"), QStringLiteral("Kljuc"),
                        QStringLiteral("vrijednost"));
    } catch (...) {
    }
    (void)ini.text();
    return 0;
}
