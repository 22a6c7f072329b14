#include "forms/gfi/gfi_pod/izvjestaj.h"

#include <cmath>

#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "platform/base/novac.h"
#include "platform/base/zaokruzivanje.h"
#include "platform/grid/grid_match.h"

namespace veltrano::gfi {

int stupacOznake(const QString& oznaka, const StupciIzvjestaja& stupci) {
    if (stupci.oznaka < 2 || oznaka.isEmpty()) return 0;
    return oznaka[0].isUpper() ? 0 : 1;
}

QString aopTekst(int aop) {
    return QStringLiteral("%1").arg(aop, 3, 10, QLatin1Char('0'));
}

void rasporedi(SheetGrid& s, std::span<const RedIzvjestaja> redovi,
               const StupciIzvjestaja& stupci) {
    Grid& g = s.grid();
    const int naziv = stupci.naziv();
    for (const RedIzvjestaja& r : redovi) {
        if (r.aop == 0) {
            s.setSpan(0, r.red, naziv + 1);
            continue;
        }
        const QString oznaka = QString::fromUtf16(r.oznaka);
        const int stupac = stupacOznake(oznaka, stupci);
        g.setCell(stupac, r.red, oznaka);
        g.setCell(stupci.aop(), r.red, aopTekst(r.aop));
        if (stupac + 1 < naziv) s.setSpan(stupac + 1, r.red, naziv - stupac);
    }
}

void upisiNazive(SheetGrid& s, std::span<const RedIzvjestaja> redovi,
                 const StupciIzvjestaja& stupci, int jezik) {
    Grid& g = s.grid();
    for (const RedIzvjestaja& r : redovi) {
        const char16_t* t = jezik == Engleski ? r.en : jezik == Njemacki ? r.de : r.hr;
        if (!t) t = r.hr;
        const int stupac = r.aop == 0 ? 0 : stupacOznake(QString::fromUtf16(r.oznaka), stupci) + 1;
        g.setCell(stupac, r.red, QString::fromUtf16(t));
    }
}

const Zbroj* zbrojRaspona(std::span<const Zbroj> zbrojevi, int red) {
    for (const Zbroj& z : zbrojevi)
        if (z.od > 0 && red >= z.od && red <= z.do_) return &z;
    return nullptr;
}

void provjeri(const SheetGrid& s, int stupac, const Zbroj& z) {
    if (z.clanovi[0] == 0) {
        sumColumn(s, z.od, z.do_, stupac);
        return;
    }
    for (int clan : z.clanovi)
        if (clan != 0) s.floatAt(stupac, std::abs(clan));
}

void provjeri(const SheetGrid& s, int stupac, std::span<const Zbroj> zbrojevi) {
    for (const Zbroj& z : zbrojevi) provjeri(s, stupac, z);
}

void izracunaj(SheetGrid& s, int stupac, const Zbroj& z) {
    long double iznos = 0;
    if (z.clanovi[0] == 0) {
        if (z.zapis == Zapis::Tekst) {
            s.grid().setCell(stupac, z.red, sg_zbroj(s, z.od, z.do_, stupac));
            return;
        }
        iznos = sumColumn(s, z.od, z.do_, stupac);
    } else {
        for (int clan : z.clanovi) {
            if (clan == 0) break;
            const double v = s.floatAt(stupac, std::abs(clan));
            iznos += clan < 0 ? -v : v;
        }
    }
    if (z.zapis == Zapis::Tekst)
        s.grid().setCell(stupac, z.red, BrojUIznos(zaokruzi(iznos, 2)));
    else
        s.grid().setFloats(stupac, z.red, double(zaokruzi(iznos, 2)));
}

void izracunaj(SheetGrid& s, int stupac, std::span<const Zbroj> zbrojevi) {
    for (const Zbroj& z : zbrojevi) izracunaj(s, stupac, z);
}

std::optional<long long> centi(const Grid& g, int stupac, int red) {
    double v = 0;
    if (!cellFloat(g.cell(stupac, red), v)) return std::nullopt;
    return std::llround(v * 100);
}

}  // namespace veltrano::gfi
