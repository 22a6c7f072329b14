#include <QHash>

#include "forms/vat/pdv_2010/ispis_izvjesca.h"
#include "forms/vat/pdv_2010/pdv_2010.h"
#include "forms/vat/pdv_ispis.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"

namespace veltrano::vat {
namespace {

using S = QString;

// The table's first data row; the rows above it are its header.
constexpr int kPrviRed = 3;

QString tekst(const ControlRegistry& k, const char* ime) {
    const auto* e = k.find<EditControl>(S::fromLatin1(ime));
    return e ? e->text() : QString();
}

}  // namespace

std::shared_ptr<report::Pipeline> RedciTabliceId(const GridControl& tablica) {
    const Grid& g = tablica.grid();
    QHash<int, QStringList> redci;
    for (int r = kPrviRed; r < g.rowCount(); ++r) {
        QStringList red{g.cell(0, r) + u'.'};
        for (int c = 1; c <= 7; ++c) red << tablica.displayText(c, r);
        redci.insert(r, red);
    }
    const int broj = std::max(0, g.rowCount() - kPrviRed);
    return std::make_shared<report::Pipeline>(
        report::Pipeline::jit(kPrviRed, broj, [redci](int zapis, const QString& polje) {
            const QString ime = polje.toUpper();
            if (!ime.startsWith(QStringLiteral("F_"))) return QString();
            bool ok = false;
            const int n = ime.mid(2).toInt(&ok);
            if (!ok || n < 1 || n > 8) return QString();
            return redci.value(zapis).value(n - 1);
        }));
}

void IspisId(report::Report& r, const ControlRegistry& k) {
    PoljaUIzvjestaj(r, k, S("id_"), S("id_rp_"), 142);
    QString obveznik = tekst(k, "id_3");
    if (obveznik.isEmpty())
        obveznik = QString(tekst(k, "id_132") + u' ' + tekst(k, "id_133")).trimmed();
    r.setText(S("id_rp_3"), obveznik);
    r.setText(S("id_rp_3_2"), obveznik);
    r.setText(S("id_rp_4"),
              tekst(k, "id_4") + S(", ") + tekst(k, "id_134") + u' ' + tekst(k, "id_135"));
    r.setText(S("id_rp_1"), S("te doprinosima za obvezna osiguranja u mjesecu ") +
                                tekst(k, "id_1") + S(" godine ") + tekst(k, "id_2"));

    if (auto* s = r.subReport(S("ID_SR_1"))) s->visible = true;
    auto* s = r.subReport(S("ID_SR_2"));
    const auto* tablica = k.find<GridControl>(TablicaId());
    if (!s || !tablica) return;
    s->pipeline = RedciTabliceId(*tablica);
    // The totals row, the last record, prints in bold.
    const int zadnji = s->pipeline->firstRecord() + s->pipeline->recordCount() - 1;
    s->onRecord = [s, zadnji](int zapis) {
        for (report::Item& i : s->detail.items)
            if (i.kind == report::ItemKind::DataText) i.font.bold = zapis == zadnji;
    };
    s->visible = true;
}

}  // namespace veltrano::vat
