#include "common/datoteke.h"
#include "common/paths.h"
#include "forms/profit/pd_po/pd_po.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano::pd_po {
namespace {

using S = QString;

QString datum(const ControlRegistry& k, int n) {
    return k.get<DateControl>(pdpo(n)).date().toString(S("dd.MM.yyyy."));
}

QString tekst(const ControlRegistry& k, int n) {
    return k.get<EditControl>(pdpo(n)).text();
}

}  // namespace

std::unique_ptr<report::Report> IzvjestajPdPo() {
    return report::readLayoutFile(paths::MapaIspisa() + S("pd_po.txt"));
}

void IspisPdPo(report::Report& r, const ControlRegistry& k) {
    const auto oznaka = [&r](const QString& ime, const QString& t) { r.setText(S("r_") + ime, t); };
    oznaka(S("pdpo_1a"), S("za razdoblje od ") + datum(k, 1) + S(" do ") + datum(k, 2));
    oznaka(pdpo(3), tekst(k, 3));
    oznaka(pdpo(4), tekst(k, 4));
    // No lone comma when the street or the place is not given.
    QStringList adresa{tekst(k, 5).trimmed(), tekst(k, 43).trimmed()};
    adresa.removeAll(QString());
    oznaka(S("pdpo_5a"), adresa.join(S(", ")));
    oznaka(pdpo(6), tekst(k, 44));
    oznaka(pdpo(37), tekst(k, 37));
    // The cells print as they stand: computed amounts with their three decimals.
    const Grid& ii = k.get<GridControl>(kII).grid();
    const Grid& di = k.get<GridControl>(kDodatakI).grid();
    const Grid& dii = k.get<GridControl>(kDodatakII).grid();
    for (int red = 3; red <= 9; ++red) oznaka(pdpo(red + 4), ii.cell(2, red));
    oznaka(pdpo(38), tekst(k, 42));
    oznaka(pdpo(39), di.cell(4, 1));
    for (int red = 4; red <= 10; ++red) oznaka(pdpo(red + 10), di.cell(4, red));
    oznaka(pdpo(40), tekst(k, 42));
    oznaka(pdpo(41), dii.cell(4, 1));
    for (int red = 4; red <= 17; ++red) oznaka(pdpo(red + 17), dii.cell(4, red));
    const bool da = dii.cell(3, 17) == u"DA";
    r.setVisible(S("r_pdpo_35_0"), da);
    r.setVisible(S("r_pdpo_36_0"), !da);
}

QString NazivPdf(const ControlRegistry& k) {
    // The year of the report's period, as in the document's name.
    return NazivDokumenta(S("Obrazac PD-PO"), tekst(k, 3),
                          QString::number(k.get<DateControl>(pdpo(1)).date().year())) +
           S(".pdf");
}

}  // namespace veltrano::pd_po
