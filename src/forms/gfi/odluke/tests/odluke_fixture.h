#pragma once

#include <QString>
#include <vector>

#include "common/tablice/gfi_uvoz.h"

// Saved statements for the decisions' tests: ".gfi" record files of the
// current layout, written through the program's own maps.
namespace veltrano::odluke::test {

struct Stavka {
    GfiUvoz::Radni grid;
    const char* kljuc;
    int stupac;  // of the working grid: 4 text or value, 5 previous, 6 current year
    QString vrijednost;
};

// The maps as the tables archive ships them, read from their sources.
GfiUvoz::PuniMapu mapeIzvora();

// Writes the items as a saved statement.
void pisiGfi(const QString& put, const std::vector<Stavka>& stavke);

// The general data of the fixture company, with both optional statements
// when `sviIzvjestaji`.
std::vector<Stavka> opciPodaci(bool sviIzvjestaji = true);

}  // namespace veltrano::odluke::test
