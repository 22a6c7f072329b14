#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace veltrano {
class Grid;
}

// The year's rules of the payroll report's quick calculations of page B: the
// contributions of point 12 and the income tax of point 14, by the year of
// point 10.1. A year without rules has none: no other year's are taken.
namespace veltrano::joppd {

// The contributions "12.1/12.2/12.3/12.4/12.5" write, rates in percent.
struct DoprinosiGodine {
    long double najvisaOsnovica = 0;  // of the pension contributions, monthly
    long double mio1UzDrugiStup = 0, mio1BezDrugogStupa = 0, mio2 = 0;
    long double zdravstveno = 0, zastitaNaRadu = 0, zaposljavanje = 0;
};

// 2003 to 2017: the rates of those years (15 + 5 or 20 %, health 15 %, 0.5
// and 1.7 %) with the highest base of "JOPPD_osnovice.txt" in the folder
// `mapaVK`; from 2024 the year's row of the payroll rules table. Nothing for
// any other year. Throws veltrano::Error when a table is missing or damaged.
std::optional<DoprinosiGodine> DoprinosiZaGodinu(int godina, const QString& mapaVK);

// The income tax of point 14.1: rates in percent and the monthly limits
// where each but the last ends; with surtax only before 2024.
struct PorezGodine {
    std::vector<long double> stope;
    std::vector<long double> granice;
    bool prirez = true;
    // The tax of a monthly base, each bracket rounded to cents; 0 for a base
    // not above 0.
    long double porez(long double osnovica) const;
};

// 2003 to 2017: 24 % up to 17,500.00 and 36 % above, with surtax. From 2024
// the lower and higher rate of the municipality of point 2 (its five-digit
// code looked up in `gradovi`, the table of towns with their numbers) and
// the year's monthly limit of the lower rate, without surtax. Nothing, with
// the reason in `razlog`, for any other year, an unknown municipality or one
// without rates for the year. Throws veltrano::Error when a table is damaged.
std::optional<PorezGodine> PorezZaGodinu(int godina, const QString& sifraOpcine,
                                         const Grid* gradovi, QString& razlog);

// The message of a year without rules for the contributions or the tax.
QString PorukaNemaDoprinosa(int godina);
QString PorukaNemaPoreza(int godina);

// The year of a "dd.mm.yyyy" text; nullopt when it has none.
std::optional<int> GodinaDatuma(const QString& datum);

}  // namespace veltrano::joppd
