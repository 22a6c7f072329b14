#include <memory>

#include "forms/vat/ppo/ppo.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"

namespace veltrano::vat {
namespace {

QString tekst(const ControlRegistry& k, const QString& ime) {
    if (const auto* e = k.find<EditControl>(ime)) return e->text().trimmed();
    if (const auto* a = k.find<AmountControl>(ime)) return a->text();
    if (const auto* l = k.find<LabelControl>(ime)) return l->text();
    if (const auto* c = k.find<ComboControl>(ime)) return c->text();
    return {};
}

QString p(int n) {
    return QStringLiteral("ppo_1_%1").arg(n);
}

QString datum(const ControlRegistry& k, int n) {
    const auto* d = k.find<DateControl>(p(n));
    return d && d->date().isValid() ? d->date().toString(QStringLiteral("dd.MM.yyyy.")) : QString();
}

QString ilIDrugo(const QString& prvo, const QString& drugo) {
    return prvo.isEmpty() ? drugo : prvo;
}

}  // namespace

std::shared_ptr<report::Pipeline> ListaPpo(int k, const Grid& g) {
    QList<QStringList> redovi;
    for (int r = 0; r < g.rowCount(); ++r) redovi << g.rowCells(r);
    const QString glava = QStringLiteral("PPO_FN_SG_%1_").arg(k);
    return std::make_shared<report::Pipeline>(report::Pipeline::jit(
        0, static_cast<int>(redovi.size()), [redovi, glava](int zapis, const QString& polje) {
            const QString ime = polje.toUpper();
            const QStringList red = redovi.value(zapis);
            if (ime == glava + QStringLiteral("RBR")) return red.value(kStupacRbr);
            if (ime == glava + QStringLiteral("OIB")) return red.value(kStupacOib);
            if (ime == glava + QStringLiteral("VRJ"))
                return PrikazVrijednostiPpo(red.value(kStupacVrijednost));
            return QString();
        }));
}

void IspisPpo(report::Report& r, const ControlRegistry& k, int mjeseci) {
    for (int m = 1; m <= mjeseci; ++m) {
        const auto* g = k.find<GridControl>(GridPpo(m));
        report::SubReport* s = r.subReport(QStringLiteral("sr_ppo_sg_%1").arg(m));
        if (!g || !s) continue;
        s->pipeline = ListaPpo(m, g->grid());
        s->visible = true;
    }
    for (const char* ime : {"sr_ppo_1", "sr_ppo_1_kraj"})
        if (report::SubReport* s = r.subReport(QString::fromLatin1(ime))) s->visible = true;

    const auto t = [&k](int n) { return tekst(k, p(n)); };
    r.setText(QStringLiteral("ppo_1_15_prt"), t(15));
    r.setText(QStringLiteral("ppo_1_16_prt"), t(16));
    r.setText(QStringLiteral("ppo_1_7_prt"), ilIDrugo(t(7), t(23)));
    r.setText(QStringLiteral("ppo_1_1_prt"), ilIDrugo(t(1), QString(t(2) + u' ' + t(3)).trimmed()));
    r.setText(QStringLiteral("ppo_1_4_prt"), t(4) + QStringLiteral(", ") + t(5) + u' ' + t(6));
    r.setText(QStringLiteral("ppo_1_14_prt"), ilIDrugo(t(14), t(24)));
    for (int m = 1; m <= mjeseci; ++m) {
        r.setText(QStringLiteral("ppo_mj_%1_prt").arg(m), tekst(k, MjesecPpo(m)));
        r.setText(QStringLiteral("ppo_sgzbroj_%1_prt").arg(m), tekst(k, ZbrojPpo(m)));
    }
    r.setText(QStringLiteral("ppo_1_21_prt"), t(21));
}

QString DatumIspisaPpo(const ControlRegistry& k, int n) {
    return datum(k, n);
}

void Ispis_ppo(report::Report& r, const ControlRegistry& k) {
    IspisPpo(r, k, 6);
    r.setText(QStringLiteral("ppo_1_18_prt"),
              QStringLiteral("OD ") + datum(k, 18) + QStringLiteral(" DO ") + datum(k, 19));

    QString napomena;
    const auto* oznaka = k.find<CheckBoxControl>(p(38));
    if (const auto* memo = k.find<MemoControl>(p(22)); oznaka && oznaka->checked() && memo)
        napomena = (QStringList{QStringLiteral("Napomena:")} + memo->lines()).join(u'\n');
    r.setText(QStringLiteral("ppo_1_22_prt"), napomena);
}

}  // namespace veltrano::vat
