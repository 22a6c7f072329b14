#include <QDate>

#include "common/datoteke.h"
#include "common/paths.h"
#include "forms/profit/pd_2016/pd_2016.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"
#include "platform/report/layout_file.h"
#include "platform/report/report.h"

// The printed return: the four pages of the official form, each label
// `pp_N` taking the value of the field `db_N`.
namespace veltrano::pd2016 {
namespace {

using S = QString;

// A field's value as the form prints it; none for kinds that print nothing.
std::optional<S> ispisano(const Control& c) {
    switch (c.kind()) {
        case ControlKind::Edit:
            return static_cast<const EditControl&>(c).text();
        case ControlKind::Label:
            return static_cast<const LabelControl&>(c).text();
        case ControlKind::Memo:
            return static_cast<const MemoControl&>(c).lines().join(u'\n');
        case ControlKind::Date: {
            const QDate d = static_cast<const DateControl&>(c).date();
            return d.isValid() ? d.toString(S("dd.MM.yyyy.")) : S();
        }
        case ControlKind::Amount: {
            const auto& a = static_cast<const AmountControl&>(c);
            if (a.decimals() != 2) return a.text();
            return formatFloat(static_cast<double>(a.value()), S("%.2n"));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<report::Report> izvjestajDobit() {
    return report::readLayoutFile(paths::MapaIspisa() + S("pd_2016.txt"));
}

void napuniLabeleDobit(report::Report& r, const ControlRegistry& k) {
    for (int n = 1; n <= kBrojPolja; ++n) {
        const Control* c = k.find(db(n));
        if (!c || !r.item(S("pp_%1").arg(n))) continue;
        if (const auto t = ispisano(*c)) r.setText(S("pp_%1").arg(n), *t);
    }
    const auto tekst = [&k](int n) { return k.get<EditControl>(db(n)).text().trimmed(); };
    r.setText(S("pp_13"), tekst(13));
    // A person prints first name and surname.
    r.setText(S("pp_14"),
              k.get<CheckBoxControl>(db(99)).checked() ? tekst(14) + u' ' + tekst(18) : S());
    r.setText(S("pp_22"),
              k.get<EditControl>(db(22)).text() + S(", ") + k.get<EditControl>(db(10)).text());
    QStringList racuni;
    const Grid& g = k.get<GridControl>(S("sg_racuni")).grid();
    for (int red = 1; red < g.rowCount(); ++red)
        if (!g.cell(1, red).isEmpty())
            racuni << g.cell(1, red) + S(", ") + g.cell(2, red) + S(", ") + g.cell(3, red);
    r.setText(S("pp_25"), racuni.join(u'\n'));
    for (const char* sr : {"dob_01", "dob_02", "dob_03", "dob_04"})
        if (report::SubReport* s = r.subReport(S::fromLatin1(sr))) s->visible = true;
}

QString nazivPdfDobit(const ControlRegistry& k) {
    const bool osoba = k.get<CheckBoxControl>(db(99)).checked();
    const auto tekst = [&k](int n) { return k.get<EditControl>(db(n)).text().trimmed(); };
    const QDate od = k.get<DateControl>(S("dePgOd")).date();
    return NazivDokumenta(S("Obrazac PD"), osoba ? tekst(14) + u' ' + tekst(18) : tekst(13),
                          od.isValid() ? QString::number(od.year()) : S());
}

}  // namespace veltrano::pd2016
