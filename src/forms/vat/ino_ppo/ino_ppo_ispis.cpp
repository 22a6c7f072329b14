#include "forms/vat/ino_ppo/ino_ppo.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"

namespace veltrano::vat {
namespace {

QString tekst(const ControlRegistry& k, int n) {
    const auto* e = k.find<EditControl>(QStringLiteral("ppo_1_%1").arg(n));
    return e ? e->text().trimmed() : QString();
}

// The list's printed fields: the row number, the recipient's number and the
// four amounts as the list shows them.
QString polje(const QStringList& red, const QString& ime) {
    static const std::pair<const char*, int> kPolja[] = {
        {"PPO_FN_SG_1_RBR", 0},     {"PPO_FN_SG_1_OIB", kInoBroj}, {"PPO_FN_SG_1_5", kIno5},
        {"PPO_FN_SG_1_13", kIno13}, {"PPO_FN_SG_1_25", kIno25},    {"PPO_FN_SG_1_ZBR", kInoUkupno}};
    for (const auto& [naziv, stupac] : kPolja)
        if (ime == QLatin1String(naziv))
            return stupac >= kIno5 ? PrikazVrijednostiPpo(red.value(stupac)) : red.value(stupac);
    return {};
}

}  // namespace

void Ispis_ino_ppo(report::Report& r, const ControlRegistry& k) {
    IspisPpo(r, k, 0);
    if (report::SubReport* s = r.subReport(QStringLiteral("sr_ppo_sg_1")))
        if (const auto* g = k.find<GridControl>(GridPpo(1))) {
            s->pipeline = ListaRedovaPpo(g->grid(), polje);
            s->visible = true;
        }
    const auto* zastupnik = k.find<CheckBoxControl>(QStringLiteral("ppo_1_39"));
    r.setText(QStringLiteral("ppo_1_14_prt"),
              zastupnik && zastupnik->checked() ? tekst(k, 24) : QString());
    const auto* od = k.find<DateControl>(QStringLiteral("ppo_1_18"));
    const QDate d = od ? od->date() : QDate();
    r.setText(QStringLiteral("ppo_1_18_prt"),
              d.isValid() ? QStringLiteral("ZA MJESEC ") + d.toString(QStringLiteral("MM")) +
                                QStringLiteral(" GODINA ") + d.toString(QStringLiteral("yyyy."))
                          : QString());
    for (int n = 3; n <= 6; ++n)
        if (const auto* a = k.find<AmountControl>(ZbrojPpo(n)))
            r.setText(QStringLiteral("ppo_sgzbroj_%1_prt").arg(n), a->text());
    r.setText(QStringLiteral("ppo_1_35_prt"),
              QString(tekst(k, 25) + u' ' + tekst(k, 26)).trimmed());
}

}  // namespace veltrano::vat
