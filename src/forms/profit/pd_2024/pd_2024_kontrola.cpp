#include "forms/profit/pd_2024/pd_2024_kontrola.h"

#include "common/identifikatori.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"

namespace veltrano::pd {

QStringList KontrolaObrasca(const ControlRegistry& kontrole) {
    auto tekst = [&kontrole](int n) {
        return kontrole.get<EditControl>(QStringLiteral("ob_") + QString::number(n)).text();
    };
    const bool osoba = kontrole.get<CheckBoxControl>(QStringLiteral("ob_10")).checked();
    const QString polje = QStringLiteral("Osnovni podaci, polje ");
    QStringList nalazi;
    auto ako = [&](bool uvjet, const QString& poruka) {
        if (uvjet) nalazi << polje + poruka;
    };
    ako(tekst(4).size() < 10, QStringLiteral("\"Datum\" \"od\""));
    ako(tekst(5).size() < 10, QStringLiteral("\"Datum\" \"do\""));
    ako(!OibIspravan(tekst(7)), QStringLiteral("\"OIB\", nije dobar broj"));
    ako(!osoba && !DuljinaNazivaIspravna(tekst(6)), QStringLiteral("\"Naziv\""));
    ako(osoba && !DuljinaNazivaIspravna(tekst(8)), QStringLiteral("\"Ime\""));
    ako(osoba && !DuljinaNazivaIspravna(tekst(9)), QStringLiteral("\"Prezime\""));
    ako(!DuljinaNazivaIspravna(tekst(11)), QStringLiteral("\"Naselje\""));
    ako(!DuljinaNazivaIspravna(tekst(12)), QStringLiteral("\"Ulica\""));
    ako(tekst(21).size() != 4, QStringLiteral("\"Šifra djelatnosti\""));
    ako(tekst(17).size() < 2, QStringLiteral("\"Sastavio\""));
    ako(tekst(15).size() < 19, QStringLiteral("\"Nadnevak i vrijeme izrade\""));
    return nalazi;
}

}  // namespace veltrano::pd
