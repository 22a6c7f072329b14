#pragma once

#include <QString>
#include <memory>

#include "common/obrazac/opis_obrasca.h"

namespace veltrano {
class Control;
class ControlRegistry;
class Grid;
namespace report {
class Report;
}
}  // namespace veltrano

// The printed returns of the levy window: one report whose nine sub-reports
// are the eight returns and TZ 1's breakdown by units. Before each print the
// current page's figures are copied into the report's fields by their
// numbers, the page's composed texts are added and only its return is shown.
namespace veltrano::levies {

// The report's fields of a page: window field N ("kd_" N) goes into report
// field N ("kd_r_" N) for N from 1 to `zadnji`.
struct PrijenosIspisa {
    QString prozor;
    QString izvjestaj;
    int zadnji;
};
const PrijenosIspisa& prijenosIspisa(int stranica);
// The sub-report of the page's return ("rp_obr_01" for KD).
QString podizvjestajStranice(int stranica);

// A window field's value as the return prints it: an edit's or a label's
// text trimmed, a check box "DA" or "NE", a date "dd.MM.yyyy.", an amount
// empty at 0 and otherwise with thousands separators and the field's own
// decimals (two; a rate its five or four; a count none).
QString IspisVrijednost(const Control& polje);
// Every pair of the page's numbers whose window and report fields both
// exist, then the page's own extra fields (HGK's fee caption, PP-MI-PO's
// totals, taxpayer, address and month).
void NapuniLabele(report::Report& r, const ControlRegistry& k, int stranica);
// The breakdown's report field of a grid row: "Sifra" to "Preplata" (any
// case) give columns 0 to 10; the header row 0 and any other name give the
// empty text.
QString RazradaPolje(const Grid& razrada, int red, const QString& polje);

// The layout of the returns as the program ships it.
std::unique_ptr<report::Report> IzvjestajTzKd();
// The report ready for the page's print: all returns hidden, the page's
// figures and composed texts in, its return (and TZ 1's breakdown when the
// grid has rows) shown.
void IspisObrasca(report::Report& r, const ControlRegistry& k, int stranica);
IspisStranice IspisLevyStranice(int stranica);

}  // namespace veltrano::levies
