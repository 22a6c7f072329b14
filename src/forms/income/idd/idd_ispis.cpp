/*
 * Fills the printed report from the window's controls and builds the name of its PDF. IzvjestajIdd
 * loads the layout that matches the form, and IspisIdd then sets texts in that report by name, the
 * fields first and the table's figures after them. Both IspisIdd and NazivPdf take the submitter
 * from one helper, so the paper and the file name agree.
 */
#include "common/paths.h"
#include "forms/income/idd/idd.h"
#include "platform/controls/controls.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano::idd {
namespace {

using S = QString;

// A field the form does not have gives an empty text instead of failing, so the same code can
// serve both forms.
QString tekst(const ControlRegistry& k, int n) {
    if (const auto* e = k.find<EditControl>(unos(n))) return e->text();
    return {};
}

// The submitter as printed and as the PDF is named: the company, else the
// person's first name and surname joined by `izmedju`.
QString podnositelj(const ControlRegistry& k, const QString& izmedju) {
    const QString naziv = tekst(k, 3);
    return naziv.isEmpty() ? tekst(k, 9) + izmedju + tekst(k, 10) : naziv;
}

}  // namespace

std::unique_ptr<report::Report> IzvjestajIdd(const VrstaIdd& v) {
    return report::readLayoutFile(paths::MapaIspisa() +
                                  (v.forma == Idd().forma ? S("idd.txt") : S("idd_1.txt")));
}

void IspisIdd(report::Report& r, const ControlRegistry& k, const VrstaIdd& v) {
    r.setText(S("ispis_1"), v.uvodIspisa + tekst(k, 1) + S(" godine ") + tekst(k, 2));
    r.setText(S("ispis_3"), podnositelj(k, S(" ")));
    r.setText(S("ispis_4"), tekst(k, 4) + S(", ") + tekst(k, 7) + u' ' + tekst(k, 8));
    r.setText(S("ispis_5"), tekst(k, 5));
    r.setText(S("ispis_6"), tekst(k, 6));
    // A form with no more than twelve fields skips these names altogether.
    if (v.brojPolja > 12) {
        r.setText(S("ispis_11"), tekst(k, 11) + u' ' + tekst(k, 12));
        r.setText(S("ispis_13"), tekst(k, 13) + S(", ") + tekst(k, 14) + u' ' + tekst(k, 15));
        r.setText(S("ispis_16"), tekst(k, 16));
    }
    // Each figure as the table shows it.
    const auto* g = k.find<GridControl>(kTablica);
    if (!g || !g->sheet()) return;
    const SheetGrid& t = *g->sheet();
    // Both ends of each range are included; the cell in column 6, row 5 goes to ispis_6_5, column
    // first.
    for (int c = v.celije.prviStupac; c <= v.celije.zadnjiStupac; ++c)
        for (int red = v.celije.prviRed; red <= v.celije.zadnjiRed; ++red)
            r.setText(S("ispis_%1_%2").arg(c).arg(red), t.displayText(c, red));
}

QString NazivPdf(const ControlRegistry& k, const VrstaIdd& v) {
    // left(4) drops the year's dot and remove the month's: "2012." and "2." end the name in
    // 2012_2.
    return v.naslov + u'_' + podnositelj(k, S("_")) + u'_' + tekst(k, 2).left(4) + u'_' +
           tekst(k, 1).remove(u'.');
}

}  // namespace veltrano::idd
