/*
 * Fills the two-page printed VAT return from the controls in the registry. A bulk copy first
 * carries the numbered fields into the labels of the same number, then the labels whose text is
 * composed or depends on a box are written again, so the bulk copy has to stay first. Check boxes
 * decide between person and company and between the two kinds of tax number. The pages start
 * hidden and are shown at the end, and the taxpayer line goes back to the caller.
 */
#include "forms/vat/pdv_2023/pdv_2023_ispis.h"

#include "platform/controls/registry.h"
#include "platform/report/report.h"

namespace veltrano::vat {
namespace {

const QString kPolje15 = QStringLiteral("pdv_15_");
const QString kOznaka15 = QStringLiteral("pp_pdv_15_");

QString oznaka15(int n) {
    return kOznaka15 + QString::number(n);
}

// A control that is not found gives an empty text, so its label prints blank.
QString tekstPolja(const ControlRegistry& k, const QString& ime) {
    if (const auto* e = k.find<EditControl>(ime)) return e->text().trimmed();
    return {};
}

bool oznaceno(const ControlRegistry& k, const QString& ime) {
    const auto* c = k.find<CheckBoxControl>(ime);
    return c && c->checked();
}

QString p15(int n) {
    return kPolje15 + QString::number(n);
}

// The name of the taxpayer or representative: first name and surname, or the company.
QString imeIliNaziv(const ControlRegistry& k, bool osoba, int naziv, int ime, int prezime) {
    if (osoba) return tekstPolja(k, p15(ime)) + u' ' + tekstPolja(k, p15(prezime));
    return tekstPolja(k, p15(naziv));
}

}  // namespace

std::unique_ptr<report::Report> IzvjestajPdv() {
    return IzvjestajIzRasporeda(QStringLiteral("pdv_2023.txt"));
}

QString Ispis_pdv_15(report::Report& report, const ControlRegistry& k) {
    // Later lines replace what this copy puts into labels 1, 7, 8, 14, 18 to 20, 111 and 132;
    // amounts such as 101 keep the copied text.
    PoljaUIzvjestaj(report, k, kPolje15, kOznaka15, 150);
    // Day and month only, 1 July as "1.7."; the year has its own label.
    report.setText(oznaka15(18), DanIMjesec(k, p15(18)));
    report.setText(oznaka15(19), DanIMjesec(k, p15(19)));
    // The year field holds "2023." and the report prints ". godine" after it.
    QString godina = tekstPolja(k, p15(20));
    while (godina.endsWith(u'.')) godina.chop(1);
    report.setText(oznaka15(20), godina);

    const QString obveznik =
        RedakObveznika(imeIliNaziv(k, oznaceno(k, p15(135)), 1, 2, 3), tekstPolja(k, p15(4)),
                       tekstPolja(k, p15(5)), tekstPolja(k, p15(6)));
    report.setText(oznaka15(1), obveznik);
    report.setText(QStringLiteral("pp_pdv_15_obveznik_2"), obveznik);
    report.setText(oznaka15(7), tekstPolja(k, p15(oznaceno(k, p15(134)) ? 133 : 7)));

    // Fields 8 to 14 and 139 may hold text while box 136 is off, so labels 8 and 14 are then
    // blanked rather than left as copied.
    const bool zastupnik = oznaceno(k, p15(136));
    report.setText(oznaka15(8),
                   zastupnik ? RedakObveznika(imeIliNaziv(k, oznaceno(k, p15(138)), 8, 9, 10),
                                              tekstPolja(k, p15(11)), tekstPolja(k, p15(12)),
                                              tekstPolja(k, p15(13)))
                             : QString());
    report.setText(oznaka15(14),
                   zastupnik ? tekstPolja(k, p15(oznaceno(k, p15(137)) ? 139 : 14)) : QString());

    report.setText(oznaka15(111),
                   QString(tekstPolja(k, p15(103)) + u' ' + tekstPolja(k, p15(104))).trimmed());

    // An index outside the list leaves the text empty, which matches none of the three captions,
    // so all three boxes are cleared.
    const auto* vrsta = k.find<RadioGroupControl>(p15(112));
    const QString odabrano =
        vrsta && vrsta->itemIndex() >= 0 && vrsta->itemIndex() < vrsta->items().size()
            ? vrsta->items()[vrsta->itemIndex()]
            : QString();
    const std::pair<const char*, const char*> kutije[] = {{"lb_cb_pov_15", "POVRAT"},
                                                          {"lb_cb_pre_15", "PREDUJAM"},
                                                          {"lb_cb_ust_15", "USTUP POVRATA"}};
    for (const auto& [kutija, tekst] : kutije)
        report.setChecked(QString::fromLatin1(kutija), odabrano == QLatin1String(tekst));

    const auto* naplacene = k.find<RadioGroupControl>(p15(132));
    // Index 0 is "DA"; no choice at all prints "NE".
    report.setText(oznaka15(132), naplacene && naplacene->itemIndex() == 0 ? QStringLiteral("DA")
                                                                           : QStringLiteral("NE"));

    // Box 145 means a company, the reverse of 135 and 138, hence the negation. Trimming removes
    // the lone space that two empty name fields give.
    const QString subjekt = oznaceno(k, p15(140))
                                ? imeIliNaziv(k, !oznaceno(k, p15(145)), 144, 142, 143).trimmed()
                                : QString();
    report.setText(QStringLiteral("pp_pdv_15_subjekt"), subjekt);

    for (const char* sr : {"sr_pdv_15_1", "sr_pdv_15_2"})
        if (auto* s = report.subReport(QString::fromLatin1(sr))) s->visible = true;
    return obveznik;
}

}  // namespace veltrano::vat
