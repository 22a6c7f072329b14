// The client database's loading over any file: it loads, or is refused with a
// message and the table keeps what it had; a file of an older layout is
// brought to 27 columns and saved back, and what loaded saves and loads again.
#include "app/clients/baza_klijenata.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "app/settings/postavke.h"
#include "platform/base/error.h"
#include "platform/text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrano;
    static QTemporaryDir dir;
    const QString put = dir.filePath(QStringLiteral("Baza.csv"));
    postavke().postaviTekst(QStringLiteral("de_baza"), put);
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    text::writeFileSafely(
        put, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    BazaKlijenata baza;
    const int redova = baza.asg_Baza.rowCount();
    try {
        baza.BazaOtvori();
    } catch (const Error&) {
        // A file refused leaves the table as it was.
        if (baza.asg_Baza.rowCount() != redova) std::abort();
        return 0;
    }
    try {
        baza.oznaciIzmjenu();
        baza.Spremi();
    } catch (const Error&) {
        return 0;  // a text the code page cannot hold is reported, not written
    }
    BazaKlijenata opet;
    try {
        opet.BazaOtvori();
    } catch (const Error&) {
        std::abort();  // the program's own file refused
    }
    return 0;
}
