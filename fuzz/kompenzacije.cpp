// The settlement files over any bytes; the first byte chooses the kind: the
// offsetting statements (Beta's of 2019), the assignments (2015), the
// cessions or the debt assumptions (2016), or the parties table. The rest, cut
// at its first 0x1E byte, is the year's list and then its obligations file
// (the parties table takes it whole). The year opens as the user opens it,
// every document of its list is opened, and all is saved as the window saves
// it and opens again; a year refused with a message leaves its files as they
// were. The settlement folder is one of the target's own.
#include "forms/settlements/kompenzacije/kompenzacije.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/paths.h"
#include "forms/settlements/kompenzacije/izjave.h"
#include "forms/settlements/kompenzacije/subjekti.h"
#include "forms/settlements/kompenzacije/ugovori.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "spremi_otvori.h"

namespace {

using namespace veltrano;
using namespace veltrano::komp;

[[noreturn]] void greska(const QString& sto) {
    std::fprintf(stderr, "%s\n", qPrintable(sto));
    std::abort();
}

QByteArray citaj(const QString& put) {
    QFile f(put);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// The parties every document names: Alfa 10000, Beta 10003 and Gama 10007.
struct Stranke {
    ControlRegistry k;
    Subjekti s{k};
    Stranke() {
        Grid& g = s.sg_subjekti.grid();
        g.setRowCount(4);
        const char* const imena[][2] = {{"10000", "Alfa"}, {"10003", "Beta"}, {"10007", "Gama"}};
        for (int r = 1; r <= 3; ++r) {
            g.setCell(sb::Sifra, r, QString::fromLatin1(imena[r - 1][0]));
            g.setCell(sb::Naziv, r, QString::fromLatin1(imena[r - 1][1]));
        }
    }
};

struct ProzorIzjava {
    Stranke st;
    ControlRegistry k;
    Kompenzacije okvir{k, [this] { return &st.s; }};
    ListaIzjava iz{k, [this] { return &st.s; }};
    bool otvorena = false;
    ProzorIzjava() {
        okvir.FormCreate();
        okvir.FormActivate();
        iz.FormCreate();
        iz.pitanje = [](const QString&, const QString&) { return true; };
        iz.cb_kompenzacije_godine.setItemIndex(
            iz.cb_kompenzacije_godine.indexOfText(QStringLiteral("2019")));
        try {
            iz.cb_kompenzacije_podnositelji.userSelect(
                iz.cb_kompenzacije_podnositelji.indexOfText(QStringLiteral("Beta")));
            otvorena = true;
        } catch (const Error&) {
        }
    }
    void sve() {
        for (int r = 1; r < iz.sg_kompenzacije.grid().rowCount() && r < 50; ++r)
            iz.sg_kompenzacijeSelectCell(r);
    }
    void spremi() {
        iz.KompenzacijeSpremi();
        iz.SveObvezeSpremi();
    }
};

struct ProzorUgovora {
    Stranke st;
    ControlRegistry k;
    Ugovori u;
    bool otvorena = false;
    ProzorUgovora(const OpisUgovora& opis, const QString& godina)
        : u{k, opis, [this] { return &st.s; }} {
        u.FormCreate();
        u.pitanje = [](const QString&, const QString&) { return true; };
        u.cb_godine.setItemIndex(u.cb_godine.indexOfText(godina));
        try {
            u.UcitajGodinu();
            otvorena = true;
        } catch (const Error&) {
        }
    }
    void sve() {
        for (int r = 1; r < u.sg_lista.grid().rowCount() && r < 50; ++r) {
            u.listaSelectCell(r);
            u.Otvori();
            for (int i = 1; i <= static_cast<int>(u.opis().ulogeUgovora.size()); ++i)
                u.ulogeSelectCell(0, i);
        }
    }
    void spremi() {
        u.SpremiListu();
        // The first obligation of the last contract opened, as it shows, saved
        // again: the year's obligations file is written.
        try {
            u.SpremiObvezu();
        } catch (const Error& e) {
            // Nothing opened to save, or a document of no amount.
            (void)e;
        }
    }
};

template <typename Prozor, typename... A>
void godina(const QString& lista, const QString& obveze, A&&... a) {
    const QByteArray prije[] = {citaj(lista), citaj(obveze)};
    {
        Prozor p(a...);
        if (!p.otvorena) {
            // Whatever the user does next, a year refused is not written over.
            try {
                p.spremi();
            } catch (const Error&) {
            }
            if (citaj(lista) != prije[0] || citaj(obveze) != prije[1])
                greska(QStringLiteral("a year refused was written over"));
            return;
        }
        p.sve();
        fuzz::spremiIOtvori([&] { p.spremi(); },
                            [&] {
                                Prozor opet(a...);
                                if (!opet.otvorena) throw Error(QStringLiteral("not opened"));
                                opet.sve();
                            });
    }
}

void stranke() {
    {
        Stranke p;
        try {
            p.s.FormCreate({});
        } catch (const Error&) {
            // A damaged table: its readable rows are loaded, the file kept.
        }
        fuzz::spremiIOtvori([&] { p.s.SubjektiSpremi(); },
                            [&] {
                                Stranke opet;
                                opet.s.FormCreate({});
                            });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::vlastiteMape();
    fuzz::aplikacija();
    if (size == 0) return 0;
    Clock::setNowSource([] { return QDateTime(QDate(2019, 6, 3), QTime(10, 0)); });
    const QString mapa = paths::MapaKompenzacija();
    QDir(mapa).removeRecursively();
    QDir().mkpath(mapa);
    const QByteArray ulaz(reinterpret_cast<const char*>(data + 1),
                          static_cast<qsizetype>(size - 1));
    const auto zapisi = [](const QString& put, const QByteArray& b) {
        fuzz::zapisiUlaz(put, reinterpret_cast<const std::uint8_t*>(b.constData()),
                         static_cast<std::size_t>(b.size()));
    };
    const int vrsta = data[0] % 5;
    if (vrsta == 4) {
        zapisi(Subjekti::Put(), ulaz);
        stranke();
        return 0;
    }
    struct Vrsta {
        const char* godina;
        const char* lista;
        const char* obveze;
        const OpisUgovora* (*opis)();
    };
    static const Vrsta vrste[] = {
        {"2019", "2019_10003_kmp.txt", "2019_10003_obveze_kmp.txt", nullptr},
        {"2015", "2015_asignacije.txt", "2015_asignacije_obveze.txt",
         [] { return &OpisAsignacija(); }},
        {"2016", "2016_cesije.txt", "2016_cesije_obveze.txt", [] { return &OpisCesija(); }},
        {"2016", "2016_preuzimanja.txt", "2016_preuzimanja_obveze.txt",
         [] { return &OpisPreuzimanja(); }},
    };
    const Vrsta& v = vrste[vrsta];
    const QString lista = mapa + QString::fromLatin1(v.lista);
    const QString obveze = mapa + QString::fromLatin1(v.obveze);
    const qsizetype granica = ulaz.indexOf('\x1e');
    zapisi(lista, granica < 0 ? ulaz : ulaz.left(granica));
    if (granica >= 0) zapisi(obveze, ulaz.mid(granica + 1));
    if (!v.opis)
        godina<ProzorIzjava>(lista, obveze);
    else
        godina<ProzorUgovora>(lista, obveze, *v.opis(), QString::fromLatin1(v.godina));
    return 0;
}
