#pragma once

#include <QString>
#include <QStringList>

#include "platform/controls/registry.h"

// The four calculators of capital-income tax on profit shares of the
// register's helper window; their figures go nowhere.
namespace veltrano::predujam {

// The rates a calculator starts from, and the withdrawal's fixed ones, of
// the year they were set for.
struct StopeIzracuna {
    int godina;
    long double porez;        // capital-income tax, per cent
    long double prirez;       // the surtax the resident's calculator starts from
    long double koeficijent;  // net to gross of income in kind
    long double izuzimanje;   // tax on a withdrawal, per cent
    long double faktor;       // gross of a withdrawal from its net
};
// The rates of the latest year the table holds.
const StopeIzracuna& StopeIzracunaZadnje();

// "Odaberite izračun": the four calculators' captions.
QStringList NaziviIzracuna();
// The fields of calculator 0 to 3.
FieldTable PoljaIzracuna(int izracun);
// Adds the calculators' fields to the registry with their starting rates;
// any change of a field of a calculator computes all its derived fields.
void PoveziIzracune(ControlRegistry& k);

}  // namespace veltrano::predujam
