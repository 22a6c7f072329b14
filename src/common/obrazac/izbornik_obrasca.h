#pragma once

#include "common/obrazac/opis_obrasca.h"

namespace veltrano {

// The usual "&Obrazac" menu of a form window: Novi, Otvori, Spremi, Ispis,
// Ispis u PDF, XML where the form has it in its menu, Klijenti, Izlaz, each
// on the button of the same meaning.
inline IzbornikObrasca IzbornikObrazac(bool sXml = false) {
    using S = QString;
    IzbornikObrasca m{S("&Obrazac"),
                      {{S("Novi"), S("bt_novi")},
                       {S("Otvori"), S("bt_otvori")},
                       {S("Spremi"), S("bt_spremi")},
                       {S("Ispis"), S("bt_ispis")},
                       {S("Ispis u PDF"), S("bt_pdf")}}};
    if (sXml) m.stavke.push_back({S("XML"), S("bt_xml")});
    m.stavke.push_back({S("Klijenti"), S("bt_klijenti")});
    m.stavke.push_back({S("Izlaz"), S("bt_izlaz")});
    return m;
}

}  // namespace veltrano
