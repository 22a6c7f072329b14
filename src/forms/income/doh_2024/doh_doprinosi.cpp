#include "forms/income/doh_2024/doh_doprinosi.h"

#include <algorithm>

#include "common/broj_mjeseci.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"

namespace veltrano::doh {
namespace {

void upisi(SheetGrid& s, int stupac, int red, long double iznos) {
    s.grid().setFloats(stupac, red, static_cast<double>(iznos));
}

QDate datum(const SheetGrid& s, int stupac, int red) {
    try {
        return s.grid().dates(stupac, red);
    } catch (const Error& e) {
        throw Error(QStringLiteral("U tablici \"%1\", redak %2, stupac %3: %4\n"
                                   "Broj mjeseci nije ponovno izračunat.")
                        .arg(s.name())
                        .arg(red)
                        .arg(stupac)
                        .arg(e.message()));
    }
}

// Every row read first: a bad date leaves the count as it was.
void mjeseci(SheetGrid& s, int stupacOd, int stupacDo, int cilj) {
    int ukupno = 0;
    for (int r = 2; r <= 6; ++r) {
        if (s.grid().cell(stupacOd, r).trimmed().isEmpty() ||
            s.grid().cell(stupacDo, r).trimmed().isEmpty())
            continue;
        ukupno += broj_mjeseci(datum(s, stupacOd, r), datum(s, stupacDo, r));
    }
    s.grid().setCell(7, cilj, QString::number(ukupno));
}

}  // namespace

long double iznosCelije(const SheetGrid& s, int stupac, int red) {
    const QString tekst = s.grid().cell(stupac, red).trimmed();
    if (tekst.isEmpty() || tekst == u"-" || tekst == u".") return 0;
    long double broj = 0;
    if (!TekstUBrojProvjera(tekst, broj))
        throw Error(QStringLiteral("U tablici \"%1\", redak %2, stupac %3 nije broj: \"%4\".\n"
                                   "Izračun prijave je zaustavljen; ispravite ćeliju.")
                        .arg(s.name())
                        .arg(red)
                        .arg(stupac)
                        .arg(tekst));
    return Zaokruzi2(broj);
}

void MjeseciSamostalna(SheetGrid& s) {
    mjeseci(s, 1, 3, 7);
}

void MjeseciDruga(SheetGrid& s) {
    mjeseci(s, 5, 7, 8);
}

void DoprinosiIzracun(SheetGrid& s, const StopeDoprinosa& stope) {
    auto r = [&s](int red) { return iznosCelije(s, 7, red); };
    upisi(s, 7, 10, r(7) != 0 ? r(8) / r(7) * r(9) : 0.0L);
    upisi(s, 7, 11, r(8) * (stope.godisnjaOsnovica / 12));
    upisi(s, 7, 12, std::min(r(10), r(11)));
    upisi(s, 7, 13, r(12) * stope.clanak13 / 100);
    upisi(s, 7, 14, r(12) * stope.clanak17 / 100);
    upisi(s, 7, 15, r(12) * stope.clanak14 / 100);
}

}  // namespace veltrano::doh
