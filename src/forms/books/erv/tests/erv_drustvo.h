#pragma once

#include "forms/books/erv/erv_podaci.h"
#include "platform/base/clock.h"
#include "platform/grid/sheet.h"

namespace veltrano::erv::primjer {

// Company 101 "Alfa d.o.o." with its first worker Ana Šarić, saved in the
// records' data folder as the cards leave them; `s` keeps the workers'
// table, for a test to add to and save again.
inline void SpremiDrustvoAlfa(SheetGrid& s) {
    DrustvaPocetno(s);
    s.grid().setCell(kNazivDrustva, 1, QStringLiteral("Alfa d.o.o."));
    SpremiUzRezervu(s.grid(), PutDatoteke(Drustva, {}));
    RadniciPocetno(s, QStringLiteral("101"), Clock::today());
    s.grid().setCell(kIme, 1, QStringLiteral("Ana"));
    s.grid().setCell(kPrezime, 1, QStringLiteral("Šarić"));
    SpremiUzRezervu(s.grid(), PutDatoteke(Radnici, QStringLiteral("101")));
}

}  // namespace veltrano::erv::primjer
