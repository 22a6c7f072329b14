/*
 * Loads the print layout and fills its labels by name. The names are built from cell addresses:
 * "ispis_" and the row for `sg_1`, "ispis_", column and row for `sg_2`. A label renamed in the
 * layout must therefore be renamed here as well.
 */
#include "common/datoteke.h"
#include "common/paths.h"
#include "forms/profit/pd_dop/pd_dop.h"
#include "platform/controls/controls.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

// The printed report `rpIspis` on one page after the official form, its
// labels filled from the shown texts of the two grids.
namespace veltrano::pd_dop {
namespace {

using S = QString;

QString prikaz(const ControlRegistry& k, const char* ime, int stupac, int red) {
    const auto& gc = k.get<GridControl>(S::fromLatin1(ime));
    // Prints what the sheet shows; the raw cell is used only for a control without a sheet.
    return gc.sheet() ? gc.sheet()->displayText(stupac, red) : gc.grid().cell(stupac, red);
}

}  // namespace

std::unique_ptr<report::Report> rpIspis() {
    return report::readLayoutFile(paths::MapaIspisa() + S("pd_dop.txt"));
}

void rpIspisBeforePrint(report::Report& r, const ControlRegistry& k) {
    for (int red : {RedNositelj, RedOibNositelja, RedObveznik, RedOibObveznika})
        r.setText(S("ispis_") + QString::number(red), prikaz(k, "sg_1", 1, red));
    // The year is part of a sentence here, so this label gets the whole text and not just the
    // cell.
    r.setText(S("ispis_13"), S("o obvezi doprinosa s osnove obavljanja druge djelatnosti za ") +
                                 prikaz(k, "sg_1", 1, RedGodina) + S(". godinu"));
    const auto celija = [&](int stupac, int red) {
        // Column before row: the profit in column 9, row 11 goes to "ispis_9_11".
        r.setText(S("ispis_%1_%2").arg(stupac).arg(red), prikaz(k, "sg_2", stupac, red));
    };
    for (int s : {1, 3, 6, 9})
        for (int red = PrviPeriod; red <= ZadnjiPeriod; ++red) celija(s, red);
    for (int red : {8, 9, 11, 12, 13, 14, 15, 16, 19, 20, 21}) celija(kStupacIznosa, red);
    for (int red = PrviDoprinos; red <= ZadnjiDoprinos; ++red) celija(kStupacStope, red);
    QStringList fusnote;
    // The notes stand in column 0 and share one label. An empty row stays as an empty line.
    for (int red = 22; red <= 27; ++red) fusnote << prikaz(k, "sg_2", 0, red);
    r.setText(S("rp_fusnote"), fusnote.join(u'\n'));
}

QString NazivPdf(const ControlRegistry& k) {
    return NazivDokumenta(S("Obrazac PD-DOP-"), prikaz(k, "sg_1", 1, RedNositelj),
                          godinaIzvjesca(k)) +
           S(".pdf");
}

}  // namespace veltrano::pd_dop
