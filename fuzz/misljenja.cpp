// The opinions library over any bytes. An even first byte: the rest is the
// index member of "misljenja_sdr.fxc", read into the index and filtered by
// each column. An odd one: the rest is a group's RTF document, the second
// byte telling how many of the last bytes are the search terms instead. A
// group read gives back any part of its document exactly as cutting the
// whole document does, shows its opinions and is searched; nothing may fault.
#include "common/tablice/misljenja.h"

#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/archive/archive.h"
#include "platform/base/error.h"

namespace {

using namespace veltrano;

void indeks(const QByteArray& bajtovi) {
    static QTemporaryDir box;
    const QString mapa = box.path() + u'/';
    {
        ArchiveWriter w(mapa + QStringLiteral("misljenja_sdr.fxc"));
        w.addData(QStringLiteral("misljenja_sdr.txt"), bajtovi);
        w.commit();
    }
    Misljenja m;
    m.postaviMapu(mapa);
    try {
        m.MisljenjaStranica();
    } catch (const Error&) {
        return;
    }
    const QString tekst = QString::fromUtf8(bajtovi.left(8));
    for (const QString& stupac : StupciFiltraMisljenja()) {
        m.filtriraj({{}, stupac, tekst}, true);
        m.filtriraj({PodrucjaMisljenja().value(1), stupac, {}, stupac, tekst}, true);
    }
    m.filtriraj({}, false);
}

void grupa(const QByteArray& bajtovi, int duljinaPojmova) {
    const qsizetype n = std::min<qsizetype>(duljinaPojmova, bajtovi.size());
    const QString pojmovi = QString::fromUtf8(bajtovi.right(n));
    rtf::Document d;
    try {
        d = rtf::read(bajtovi.left(bajtovi.size() - n));
    } catch (const Error&) {
        return;
    }
    Misljenja m;
    m.postaviGrupu(0, d);
    const TekstGrupe& g = m.grupa(0);
    if (g.tekst != d.plainText()) {
        std::fprintf(stderr, "the group's text is not the document's\n");
        std::abort();
    }
    const int duljina = d.length();
    const int mjesta[] = {-1, 0, 1, duljina / 3, duljina / 2, duljina - 1, duljina, duljina + 1};
    for (int od : mjesta)
        for (int do_ : mjesta)
            if (g.dio(od, do_) != rtf::slice(d, od, do_)) {
                std::fprintf(stderr, "part %d to %d differs from the document's\n", od, do_);
                std::abort();
            }
    for (int broj : {0, 1, 2, 999, 1000, pojmovi.toInt()}) (void)m.MisljenjePrikazi(0, broj);
    for (bool velika : {false, true}) (void)PretraziMisljenja(&g, 0, pojmovi, velika, 50);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const QByteArray bajtovi(reinterpret_cast<const char*>(data) + 2,
                             static_cast<qsizetype>(size - 2));
    if (data[0] % 2 == 0)
        indeks(bajtovi);
    else
        grupa(bajtovi, data[1]);
    return 0;
}
