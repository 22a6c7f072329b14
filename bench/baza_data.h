/*
 * Fills a client database's grid with made-up rows, so that a benchmark has a table of any size to
 * save, open and search. Each value is either fixed or worked out from the row number, with
 * nothing random, so the same count gives the same table.
 */
#pragma once

#include <QString>

#include "app/clients/baza_klijenata.h"

namespace veltrano::bench {

// A client database as an accounting service's is after some years: every
// column filled, two companies to a person, Croatian letters, OIBs, IBANs.
inline void fillClients(BazaKlijenata& b, int clients) {
    Grid& g = b.asg_Baza;
    g.beginUpdate();
    // Row 0 stays free of client data, so 10,000 clients need 10,001 rows.
    g.setRowCount(clients + 1);
    for (int r = 1; r <= clients; ++r) {
        // Rows 3, 6, 9 and so on are persons; the name and the kind below must both follow this
        // flag.
        const bool osoba = r % 3 == 0;
        g.setCell(TKlijent::Naziv, r,
                  osoba ? QStringLiteral("Šimić-Đurić %1 Ana").arg(r)
                        : QStringLiteral("Žitnjak trgovina %1 d.o.o.").arg(r));
        g.setCell(TKlijent::MbJmbg, r, QString::number(1000000 + r));
        g.setCell(TKlijent::Ulica, r, QStringLiteral("Ulica kralja Petra Krešimira IV."));
        g.setCell(TKlijent::Broj, r, QString::number(r % 200 + 1));
        g.setCell(TKlijent::Pbr, r, QStringLiteral("40000"));
        g.setCell(TKlijent::Mjesto, r, r % 7 ? QStringLiteral("Čakovec") : QStringLiteral("Split"));
        g.setCell(TKlijent::PodrucniUred, r, QStringLiteral("Čakovec"));
        g.setCell(TKlijent::Ispostava, r, QStringLiteral("Mursko Središće"));
        g.setCell(TKlijent::Ziro1, r, QStringLiteral("HR1210010051863000160"));
        g.setCell(TKlijent::Sjediste1, r, QStringLiteral("Privredna banka Zagreb d.d."));
        g.setCell(TKlijent::Djelatnost, r, QStringLiteral("Računovodstvene djelatnosti"));
        g.setCell(TKlijent::SifraDjelatnosti, r, QStringLiteral("6920"));
        g.setCell(TKlijent::Ime, r, QStringLiteral("Ana"));
        g.setCell(TKlijent::Prezime, r, QStringLiteral("Šimić-Đurić %1").arg(r));
        // The LL suffixes keep the sum in 64 bits: row 1 gives 10000007919, too large for a 32-bit
        // int.
        g.setCell(TKlijent::Oib, r, QString::number(10000000000LL + r * 7919LL));
        g.setCell(TKlijent::Email, r, QStringLiteral("klijent%1@firma.hr").arg(r));
        g.setCell(TKlijent::Www, r, QStringLiteral("http://www.klijent%1.hr").arg(r));
        g.setCell(TKlijent::Vrsta, r, osoba ? TKlijent::Osoba() : TKlijent::Drustvo());
    }
    g.endUpdate();
}

}  // namespace veltrano::bench
