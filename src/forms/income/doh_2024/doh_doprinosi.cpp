/*
 * Works out contributions by passing each result through the grid: the periods become month
 * counts, and these with the income and rates become the bases and three contributions. The
 * RasporedDoprinosa given by the caller says where each value stands, so the same steps serve
 * different grids. The month counts have to be in place before DoprinosiIzracun, which reads them
 * from their cells.
 */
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

// Rethrows a date error with the grid, row and column, so the user can find the cell.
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
void mjeseci(SheetGrid& s, int stupacOd, int stupacDo, int stupac, int cilj) {
    int ukupno = 0;
    for (int r = 2; r <= 6; ++r) {
        if (s.grid().cell(stupacOd, r).trimmed().isEmpty() ||
            s.grid().cell(stupacDo, r).trimmed().isEmpty())
            continue;
        ukupno += broj_mjeseci(datum(s, stupacOd, r), datum(s, stupacDo, r));
    }
    s.grid().setCell(stupac, cilj, QString::number(ukupno));
}

}  // namespace

// Rounding here makes later steps use the amount as shown. Text that is no number stops the
// calculation instead of counting as 0.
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

void MjeseciSamostalna(SheetGrid& s, const RasporedDoprinosa& r) {
    mjeseci(s, r.samostalnaOd, r.samostalnaDo, r.stupac, r.mjeseciSamostalne);
}

void MjeseciDruga(SheetGrid& s, const RasporedDoprinosa& r) {
    mjeseci(s, r.drugaOd, r.drugaDo, r.stupac, r.mjeseciDruge);
}

// Example: 12 and 6 months, an income of 10000 and an annual base of 24000 give a profit of 5000
// and a highest base of 12000. The base is the smaller, 5000, and a rate of 15 yields 750.
void DoprinosiIzracun(SheetGrid& s, const StopeDoprinosa& stope, const RasporedDoprinosa& r) {
    const long double zadane[3] = {stope.clanak13, stope.clanak17, stope.clanak14};
    long double stopa[3] = {zadane[0], zadane[1], zadane[2]};
    if (r.stupacStopa >= 0) {
        // The rates follow the order of r.doprinosi: articles 13, 17, 14. Reading them back rounds
        // them to what the cells show.
        for (int i = 0; i < 3; ++i) upisi(s, r.stupacStopa, r.doprinosi[i], zadane[i]);
        for (int i = 0; i < 3; ++i) stopa[i] = iznosCelije(s, r.stupacStopa, r.doprinosi[i]);
    }
    // Reads the cell anew on each call, so the writes below must keep their order.
    auto v = [&](int red) { return iznosCelije(s, r.stupac, red); };
    // Without months of self-employment the profit is 0, which avoids a division by zero.
    upisi(s, r.stupac, r.dobitDruge,
          v(r.mjeseciSamostalne) != 0 ? v(r.mjeseciDruge) / v(r.mjeseciSamostalne) * v(r.dohodak)
                                      : 0.0L);
    upisi(s, r.stupac, r.najvisaOsnovica, v(r.mjeseciDruge) * (stope.godisnjaOsnovica / 12));
    upisi(s, r.stupac, r.osnovica, std::min(v(r.dobitDruge), v(r.najvisaOsnovica)));
    for (int i = 0; i < 3; ++i) upisi(s, r.stupac, r.doprinosi[i], v(r.osnovica) * stopa[i] / 100);
}

}  // namespace veltrano::doh
