#include "forms/vat/ppo_2015/ppo_2015.h"
#include "platform/report/report.h"

namespace veltrano::vat {

void Ispis_ppo_2015(report::Report& r, const ControlRegistry& k) {
    IspisPpo(r, k, 3);
    const auto* od = k.find<DateControl>(QStringLiteral("ppo_1_18"));
    const QString godina =
        od && od->date().isValid() ? od->date().toString(QStringLiteral("yyyy.")) : QString();
    r.setText(QStringLiteral("ppo_1_18_prt"), QStringLiteral("ZA TROMJESEČJE ") +
                                                  DatumIspisaPpo(k, 18) +
                                                  QStringLiteral(" GODINA ") + godina);
    const auto tekst = [&k](int n) {
        const auto* e = k.find<EditControl>(QStringLiteral("ppo_1_%1").arg(n));
        return e ? e->text().trimmed() : QString();
    };
    r.setText(QStringLiteral("ppo_1_35_prt"), QString(tekst(25) + u' ' + tekst(26)).trimmed());
}

}  // namespace veltrano::vat
