#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace veltrano {

class Grid;

// The payroll rules of one year, as the table "PlacaGodine.txt" holds them:
// contribution rates in percent, contribution bases, the personal allowance
// with its factors, the income-tax rates with the monthly bracket limits, and
// the relief of the pension pillar I base for low pay. A calculation for a
// year takes that year's row only.
struct PravilaPlace {
    int godina = 0;
    QString valuta;  // "HRK", "EUR"
    long double mio1UzDrugiStup = 0, mio1BezDrugogStupa = 0, mio2 = 0;
    long double zdravstveno = 0, zaposljavanje = 0, ozljeda = 0;
    long double najnizaOsnovica = 0, najvisaOsnovica = 0;

    // The allowance of a coefficient k: the basic allowance (unless the
    // coefficient already counts the taxpayer, `osnovniKoeficijent` 1) plus
    // k times the factor base of the assisted-area group.
    long double osnovniOdbitak = 0, osnovicaFaktora = 0;
    long double osnovniKoeficijent = 0;
    long double faktorClana = 0, faktorInvalidnosti = 0, faktorInvalidnosti100 = 0;
    std::vector<long double> faktoriDjece;  // the first child first
    std::optional<long double> osnovicaSkupine1, osnovicaSkupine2;

    // Empty from 2024: the rates are the city's lower and higher rate.
    std::vector<long double> stopePoreza;
    bool opcinskeStope = false;
    std::vector<long double> graniceRazreda;  // monthly tax base where a rate ends

    // The reduction of the pillar I base: the whole amount up to the first
    // gross, then the share of what the gross lacks to the upper limit.
    struct Olaksica {
        long double punaDo = 0, iznos = 0, granica = 0, udio = 0;
    };
    std::optional<Olaksica> olaksicaMio1;
    bool olaksicaNepotvrdena = false;  // the year has a relief whose rule is not known

    // The special contribution for health care abroad: monthly base and rate.
    std::optional<long double> osnovicaInozemstvo, stopaInozemstvo;

    // The allowance for a coefficient in an assisted-area group (0 to 2).
    long double odbitak(long double koeficijent, int skupina = 0) const;
    // The currency as the result grid writes it after an amount: " kn", " EUR".
    QString oznakaValute() const;
};

// The rules of the year from a grid of the table (header in row 0); nullopt
// when the grid has no row for the year or the row lacks a rule the
// calculation needs. A cell that is no number throws veltrano::Error naming
// the year and the column.
std::optional<PravilaPlace> PravilaPlaceIzGrida(const Grid& grid, int godina);
// The same from the program's table. Throws veltrano::Error when the table
// is missing or damaged.
std::optional<PravilaPlace> PravilaPlaceGodine(int godina);
// The years the table has full rules for, oldest first.
QList<int> GodinePravilaPlace();
// "Za 2027. godinu nema pravila obračuna plaće ..." for a year without rules.
QString PorukaNemaPravilaPlace(int godina);

}  // namespace veltrano
