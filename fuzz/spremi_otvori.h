// What the document targets share: the input as a file, and the save and
// reopen of what opened, which must both succeed.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/base/error.h"

namespace veltrano::fuzz {

// The program's application object, made once: with it the program finds its
// data folder (the tables of towns and activities) beside the executable.
inline void aplikacija() {
    static int argc = 1;
    static char ime[] = "fuzz";
    static char* argv[] = {ime, nullptr};
    static QCoreApplication app(argc, argv);
}

// The data and settings folders of the target's own, made once before the
// program first asks for them: a target writes there, never into the user's.
inline QString vlastiteMape() {
    static const QTemporaryDir mapa;
    static const bool postavljeno =
        qputenv("XDG_DATA_HOME", mapa.filePath("data").toLocal8Bit()) &&
        qputenv("XDG_CONFIG_HOME", mapa.filePath("config").toLocal8Bit());
    (void)postavljeno;
    return mapa.path();
}

inline void zapisiUlaz(const QString& put, const std::uint8_t* data, std::size_t size) {
    QFile f(put);
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    if (size > 0) f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
}

// Saves what opened and opens it again. A save refused for an amount beyond
// the limit, which a window's own sums can bring in, is the only refusal
// taken; anything else stopping the save or the reopening is a finding.
template <typename Spremi, typename Otvori>
void spremiIOtvori(Spremi spremi, Otvori otvori) {
    try {
        spremi();
    } catch (const Error& e) {
        if (e.message().contains(QStringLiteral("je prevelik"))) return;
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();
    }
    try {
        otvori();
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();
    }
}

}  // namespace veltrano::fuzz
