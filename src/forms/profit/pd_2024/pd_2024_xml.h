#pragma once

#include "common/obrazac/opis_obrasca.h"

namespace veltrano::xml {
class ValueSource;
}

namespace veltrano::pd {

// What the e-filing documents of the returns differ in: the template, the
// return grid and its last row, and the title of the name offered.
struct XmlPd {
    QString predlozak;
    QString obrazac;
    int zadnjiRed;
    QString naslov;
};
const XmlPd& xmlPd2024();
const XmlPd& xmlPdNn();

// The e-filing document of the return from the template "Obrazac PD_2024.xml":
// the text fields, the period, the mark and the taxpayer's name block, the
// return's rows, the loss table, the donations and their recipients, and a
// new identifier; every value goes in escaped. The name offered is that of
// "Obrazac PD", the taxpayer and the period's year. It runs no checks.
// Throws veltrano::Error, with nothing made, for a missing template, an
// empty or wrong period date (naming its field) and a grid cell that holds no
// amount (naming the cell).
XmlDatoteka XmlIzradi(const xml::ValueSource& polja, const XmlPd& vrsta = xmlPd2024());

}  // namespace veltrano::pd
