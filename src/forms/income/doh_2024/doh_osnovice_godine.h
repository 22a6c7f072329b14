#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The prescribed annual contribution base of a person who pays contributions
// on other activity, by year, in the currency of the year (kuna to 2022).
// From 2023 on it is twelve times 0,65 of the average wage that the year's
// order names, the monthly figure rounded to cents (data/README.md names the
// sources). A new year is a new row.
namespace veltrano::doh {

struct OsnovicaGodine {
    int godina;
    const char* iznos;  // as the pickers show it
};

inline constexpr OsnovicaGodine kOsnoviceGodina[] = {
    {2015, "61.955,40"}, {2016, "62.688,60"}, {2017, "60.364,20"}, {2018, "62.556,00"},
    {2019, "65.894,40"}, {2020, "68.187,60"}, {2021, "71.611,80"}, {2022, "74.388,60"},
    {2023, "10.664,04"}, {2024, "12.168,00"}, {2025, "14.024,40"}, {2026, "15.545,40"},
};

// The base of a year as shown ("12.168,00"); none for a year the table lacks.
std::optional<QString> osnovicaGodine(int godina);

// The items of the pickers of the annual base: "Odabrati..." and one
// "2024>12.168,00" per year of the table up to the clock's year.
QStringList stavkeOsnovica();

}  // namespace veltrano::doh
