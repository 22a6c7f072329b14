#include "common/identifikatori.h"
#include "common/iznosi.h"
#include "forms/profit/pd_ipo/pd_ipo.h"
#include "platform/base/novac.h"

namespace veltrano::pd_ipo {
namespace {

// The cell of each slot of the memory: column and row from the block's first
// row; the last slot is the table's last column.
struct Mjesto {
    int stupac;
    int pomak;
};
constexpr Mjesto kMjesta[9] = {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1},
                               {2, 2}, {3, 0}, {3, 1}, {3, 2}};

}  // namespace

PdIpo::MemorijaOsobe& PdIpo::memorijaOsobe() {
    static MemorijaOsobe memorija;
    return memorija;
}

void PdIpo::spremiOsobu(int i, int red) {
    MemorijaOsobe& m = memorijaOsobe();
    m.fill(QString());
    const Grid& g = tablica(i).grid();
    if (!imaRedniBroj(g, red)) {
        Q_EMIT poruka(QStringLiteral("Nije odabran red s imenom i prezimenom."));
        return;
    }
    for (size_t n = 0; n < 9; ++n) m[n] = g.cell(kMjesta[n].stupac, red + kMjesta[n].pomak);
    m[9] = g.cell(opis(i).zadnji(), red);
}

bool PdIpo::zalijepiOsobu(int i, int red) {
    Grid& g = tablica(i).grid();
    if (!imaRedniBroj(g, red)) {
        Q_EMIT poruka(QStringLiteral("Nije odabran red s rednim brojem u prvoj koloni."));
        return false;
    }
    const MemorijaOsobe& m = memorijaOsobe();
    for (size_t n = 0; n < 9; ++n) g.setCell(kMjesta[n].stupac, red + kMjesta[n].pomak, m[n]);
    g.setCell(opis(i).zadnji(), red, m[9]);
    tablica(i).fitRowHeights();
    return true;
}

bool PdIpo::redZaKlijenta(int i, int red) {
    if (imaRedniBroj(tablica(i).grid(), red)) return true;
    Q_EMIT poruka(QStringLiteral("Nije odabran red s rednim brojem."));
    return false;
}

void PdIpo::klijentUOsobu(int i, int red, const TKlijent& k) {
    Grid& g = tablica(i).grid();
    if (!imaRedniBroj(g, red)) return;
    g.setCell(1, red,
              k.osoba() ? k[TKlijent::Ime] + u' ' + k[TKlijent::Prezime] : k[TKlijent::Naziv]);
    g.setCell(
        1, red + 2,
        k[TKlijent::Mjesto] + QStringLiteral(", ") + k[TKlijent::Ulica] + u' ' + k[TKlijent::Broj]);
    const QString oib = k[TKlijent::Oib].trimmed();
    g.setCell(1, red + 1, oib);
    if (OibIspravan(oib)) g.setCell(2, red, QStringLiteral("Hrvatska"));
    tablica(i).fitRowHeights();
}

void PdIpo::uEure(int i) {
    const OpisTablice& t = opis(i);
    Grid& g = tablica(i).grid();
    for (int r = kPrviRed; r < g.rowCount(); ++r)
        for (int c : t.zbrojeni) {
            const QString tekst = g.cell(c, r);
            long double v = 0;
            if (tekst.isEmpty() || !TekstUBrojProvjera(tekst, v) || v == 0) continue;
            g.setCell(c, r, brojTablice(broj(g, t, c, r) / TecajEura));
        }
}

}  // namespace veltrano::pd_ipo
