#include "forms/payroll/joppd/joppd_ispis.h"

#include "common/paths.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

namespace veltrano::joppd {

namespace {

using S = QString;

QString tekst(const ControlRegistry& k, const QString& ime) {
    const auto* e = k.find<EditControl>(ime);
    return e ? e->text().trimmed() : QString();
}

// Street, house number, ", " and place, as the form prints an address.
QString adresa(const ControlRegistry& k, int ulica, int broj, int mjesto) {
    const auto p = [&k](int n) { return tekst(k, S("jpd_1_%1").arg(n)); };
    // A party without an address prints an empty box, not the separators.
    if (p(ulica).isEmpty() && p(broj).isEmpty() && p(mjesto).isEmpty()) return {};
    return p(ulica) + u' ' + p(broj) + S(", ") + p(mjesto);
}

}  // namespace

std::unique_ptr<report::Report> IzvjestajJoppd() {
    return report::readLayoutFile(paths::MapaIspisa() + S("joppd.txt"));
}

void IspisOznakePuni(report::Report& r, const ControlRegistry& k) {
    for (int n = 1; n <= 86; ++n) {
        const QString polje = S("jpd_1_%1").arg(n);
        const QString oznaka = S("r_jpd_1_%1").arg(n);
        const Control* c = k.find(polje);
        if (!c || !r.item(oznaka)) continue;
        if (c->kind() == ControlKind::Amount) {
            const QString iznos = BrojUIznos(static_cast<const AmountControl*>(c)->value());
            r.setText(oznaka, iznos == S("0,00") ? QString() : iznos);
        } else if (c->kind() == ControlKind::Edit) {
            r.setText(oznaka, static_cast<const EditControl*>(c)->text().trimmed());
        }
    }
    r.setText(S("r_jpd_1_5"), adresa(k, 15, 16, 5));
    r.setText(S("r_jpd_1_10"), adresa(k, 17, 18, 10));
    r.setText(S("r_jpd_1_67"), tekst(k, S("jpd_1_67")) + u' ' + tekst(k, S("jpd_1_68")));
}

void IspisStranicaB(report::Report& r, const ControlRegistry& k) {
    for (const char* n : {"I", "II", "III"})
        r.setText(S("r_j_1_B_%1").arg(QLatin1String(n)),
                  tekst(k, S("j_1_B_%1").arg(QLatin1String(n))));
    report::SubReport* b = r.subReport(S("sr_str_B"));
    const auto* tablica = k.find<GridControl>(S("sg_j_1"));
    if (!b || !tablica) return;
    // The window's own table, read while the report is laid out.
    const Grid* g = &tablica->grid();
    b->pipeline = std::make_shared<report::Pipeline>(
        report::Pipeline::jit(1, g->rowCount() - 1, [g](int zapis, const QString& polje) {
            return pl_joppd_1GetFieldValue(*g, zapis, polje);
        }));
}

void PripremiIspisJoppd(report::Report& r, const ControlRegistry& k) {
    IspisOznakePuni(r, k);
    IspisStranicaB(r, k);
}

QString pl_joppd_1GetFieldValue(const Grid& g, int zapis, const QString& polje) {
    const QString ime = polje.toUpper();
    if (!ime.startsWith(u'P')) return {};
    bool ok = false;
    const int stupac = ime.mid(1).toInt(&ok);
    if (!ok || stupac < 0 || stupac > 37 || ime.mid(1) != QString::number(stupac)) return {};
    if (zapis < 0 || zapis >= g.rowCount()) return {};
    return g.cell(stupac, zapis);
}

}  // namespace veltrano::joppd
