/*
 * Sets the captions of the print commands and sends one report, built from the motor on first use,
 * to preview or to PDF. Both click handlers get it from pripremiIspis and show an Error over the
 * window.
 */
#include <QAction>
#include <QToolButton>

#include "common/ui/poruka.h"
#include "forms/income/doh_2024/doh_2024_ispis.h"
#include "forms/income/doh_2024/ui/doh_2024_prozor.h"
#include "platform/base/error.h"

namespace veltrano {

void Tfr_dohodak::nasloviIspisa() {
    const auto naslov = [this](Radnja r, const QString& naGumbu, const QString& uIzborniku) {
        // The button and the menu item are looked up separately, so a missing one doesn't keep the
        // other from getting its text.
        if (QToolButton* b = gumb(r)) {
            b->setText(naGumbu);
            b->setToolTip(naGumbu);
        }
        if (QAction* a = stavka(r)) a->setText(uIzborniku);
    };
    naslov(Radnja::Ispis, QStringLiteral("Ispis s pregledom."),
           QStringLiteral("Ispis svih obrazaca s pregledom"));
    naslov(Radnja::Pdf, QStringLiteral("Ispis bez pregleda u PDF."), QStringLiteral("PDF"));
}

report::Report& Tfr_dohodak::pripremiIspis() {
    if (!rp_obrazac_) rp_obrazac_ = doh::rp_obrazac(*motor_);
    return *rp_obrazac_;
}

void Tfr_dohodak::bt_ispisClick() {
    try {
        // The report is prepared inside the try, so an Error from building it is shown too.
        pdfPisac().bt_ispisClick(pripremiIspis(), postavkeIspisa(), this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

void Tfr_dohodak::bt_pdfClick() {
    try {
        pdfPisac().bt_pdfClick(pripremiIspis(), postavkeIspisa(), doh::NazivPdfDoh(*motor_), this);
    } catch (const Error& e) {
        prikaziGresku(e, this);
    }
}

}  // namespace veltrano
