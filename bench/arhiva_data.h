#pragma once

#include <QDate>
#include <QStringList>

#include "common/arhiva.h"

namespace veltrano::bench {

// "Arhiva.csv" of 100,000 saved documents over five years: the codes of the
// filter combo, clients, dates, paths, form numbers and pages.
inline void fillArchive(ArhivaObrazaca& a, int rows = 100'000) {
    const QStringList kodovi = arhivaKodoviObrazaca().mid(1);
    Grid& g = a.sg_arhiva;
    g.beginUpdate();
    g.setRowCount(rows + 1);
    const QDate pocetak(2020, 1, 1);
    for (int r = 1; r <= rows; ++r) {
        g.setCell(arh::RedBr, r, QString::number(r));
        g.setCell(arh::Obrazac, r, kodovi[r % kodovi.size()]);
        g.setCell(arh::Klijent, r, QStringLiteral("Obrt Đurđević, Čakovec %1").arg(r % 977));
        g.setCell(arh::Datum, r,
                  pocetak.addDays((r * 7919) % 1826).toString(QStringLiteral("dd.MM.yyyy")));
        g.setCell(
            arh::File, r,
            QStringLiteral("/home/korisnik/Dokumenti/Obrasci/PDV_Klijent_%1_2024.pda").arg(r));
        g.setCell(arh::Forma, r, QString::number(r % 38 + 1));
        g.setCell(arh::Tab, r, QString::number(r % 11));
    }
    g.endUpdate();
}

}  // namespace veltrano::bench
