#include "common/ui/zadani_pisac.h"

#include <QPrinterInfo>

#include "common/pdf_pisac.h"
#include "common/ui/poruka.h"
#include "platform/base/error.h"
#include "platform/report/report.h"
#include "platform/report/ui/render.h"

namespace veltrano {
namespace {

std::function<void(report::Report&)>& zamjena() {
    static std::function<void(report::Report&)> pisac;
    return pisac;
}

}  // namespace

QString PorukaNemaZadanogPisaca() {
    return QStringLiteral(
        "Na računalu nije postavljen zadani pisač.\nPostavite ga u sustavu ili ispišite s "
        "pregledom.");
}

void postaviZadaniPisac(std::function<void(report::Report&)> pisac) {
    zamjena() = std::move(pisac);
}

bool ispisiNaZadaniPisac(report::Report& report, QWidget* roditelj) {
    IspisDuplex(report, postavkeIspisa().obostrano);
    try {
        if (zamjena()) {
            zamjena()(report);
            return true;
        }
        const QString pisac = QPrinterInfo::defaultPrinterName();
        if (pisac.isEmpty()) {
            prikaziPoruku(PorukaNemaZadanogPisaca(), roditelj);
            return false;
        }
        report::printToPrinter(report, pisac);
        return true;
    } catch (const Error& e) {
        prikaziGresku(e, roditelj);
    }
    return false;
}

}  // namespace veltrano
