#include "forms/vat/pz_42_63/pz_42_63.h"
#include "platform/grid/grid.h"
#include "platform/report/report.h"

namespace veltrano::vat {
namespace {

// The list's printed fields: the supplier by its VAT number, else its tax
// number; the recipient's country followed directly by its number.
QString polje(const QStringList& red, const QString& ime) {
    if (ime == u"GRD_0") return red.value(0);
    if (ime == u"GRD_1")
        return red.value(kPzPdvId).isEmpty() ? red.value(kPzPorezni) : red.value(kPzPdvId);
    if (ime == u"GRD_3") return red.value(kPzEori);
    if (ime == u"GRD_4") return red.value(kPzDrzava) + red.value(kPzPrimatelj);
    if (ime == u"GRD_6") return PrikazVrijednostiPpo(red.value(kPzVrijednost));
    return {};
}

}  // namespace

void Ispis_pz_42_63(report::Report& r, const ControlRegistry& k) {
    IspisPpo(r, k, 0);
    if (report::SubReport* s = r.subReport(QStringLiteral("sr_ppo_sg_1")))
        if (const auto* g = k.find<GridControl>(GridPpo(1))) {
            s->pipeline = ListaRedovaPpo(g->grid(), polje);
            s->visible = true;
        }
    const auto* od = k.find<DateControl>(QStringLiteral("ppo_1_18"));
    const QDate d = od ? od->date() : QDate();
    r.setText(QStringLiteral("ppo_1_18_prt"),
              d.isValid() ? QStringLiteral("Za ") + d.toString(QStringLiteral("MM.")) +
                                QStringLiteral(" mjesec, ") + d.toString(QStringLiteral("yyyy.")) +
                                QStringLiteral(" godine")
                          : QString());
    if (const auto* a = k.find<AmountControl>(ZbrojPpo(5)))
        r.setText(QStringLiteral("ppo_sgzbroj_5_prt"), a->text());
    if (const auto* e = k.find<EditControl>(QStringLiteral("ppo_1_35")))
        r.setText(QStringLiteral("ppo_1_35_prt"), e->text());
}

}  // namespace veltrano::vat
