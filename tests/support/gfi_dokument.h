#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "common/tablice/gfi_uvoz.h"

// Saved financial statements for the tests of forms that take their figures:
// ".gfi" record files of the current layout, written through the program's
// own maps.
namespace veltrano::test {

struct Stavka {
    GfiUvoz::Radni grid;
    const char* kljuc;
    int stupac;  // of the working grid: 4 text or value, 5 previous, 6 current year
    QString vrijednost;
};

// One record of a ".gfi" document: the statement's grid, the layout's
// number, the row in the statement, both years' amounts and the text.
QByteArray zapisGfi(const QString& grid, int verzija, int red, const QString& prethodna,
                    const QString& tekuca, const QString& tekst);

// The maps as the tables archive ships them, read from their sources.
GfiUvoz::PuniMapu mapeIzvora();

// Writes the items as a saved statement of the current layout.
void pisiGfi(const QString& put, const std::vector<Stavka>& stavke);

}  // namespace veltrano::test
