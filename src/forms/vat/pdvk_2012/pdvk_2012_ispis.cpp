/*
 * Fills the printed annual VAT form from the window's controls. A general pass copies the numbered
 * fields first, and the labels that need joined or reformatted text are written after it. The
 * controls are only read, so the print shows what the window holds at that moment.
 */
#include "forms/vat/pdv_ispis.h"
#include "forms/vat/pdvk_2012/pdvk_2012.h"
#include "platform/report/report.h"

// The printed form: each numbered field into the label of its number, then
// the labels that join several fields, the period, the captions of the
// version and the refund boxes.
namespace veltrano::vat {
namespace {

using S = QString;

QString oznaka(int n) {
    return S("pdvkRep") + QString::number(n);
}

}  // namespace

void IspisPdvk2012(report::Report& r, const ControlRegistry& k) {
    // A number without an edit control yields empty text, so the joins below need no checks of
    // their own.
    const auto t = [&k](int n) {
        const auto* e = k.find<EditControl>(S("pdvk") + QString::number(n));
        return e ? e->text() : QString();
    };
    // Must come first: the later setText calls replace what this pass put into the same labels.
    PoljaUIzvjestaj(r, k, S("pdvk"), S("pdvkRep"), 96);
    r.setText(oznaka(2), DanIMjesec(k, S("pdvk2")));
    r.setText(oznaka(3), DanIMjesec(k, S("pdvk3")));

    // The name in pdvk74 wins; pdvk75 and pdvk76 are joined only when it is empty.
    QString obveznik = t(74);
    if (obveznik.isEmpty() && !t(75).isEmpty()) obveznik = t(75) + u' ' + t(76);
    r.setText(oznaka(1), obveznik);
    r.setText(S("pdvkRep1_2"), obveznik);
    r.setText(oznaka(77), t(77) + S(", ") + t(78) + u' ' + t(79));
    r.setText(oznaka(37), t(81) + u' ' + t(82));
    QString drugi;
    if (!t(92).isEmpty())
        drugi = t(91) + u' ' + t(92);
    else if (!t(93).isEmpty())
        drugi = t(91) + u' ' + t(93) + u' ' + t(94);
    r.setText(oznaka(91), drugi);
    r.setText(oznaka(73), t(83) + S(" / ") + t(84) + S(" / ") + t(37));

    const int verzija = k.get<ComboControl>(S("cb_pdv_godina")).itemIndex() == 0 ? 0 : 1;
    r.setText(S("ppLabel_II_1"), NatpisII1(verzija));
    r.setText(S("ppLabel_III_1"), NatpisIII1(verzija));

    const int povrat = k.get<RadioGroupControl>(S("pdvk48")).itemIndex();
    const char* kutije[] = {"rp_cb_povrat", "rp_cb_predujam", "rp_cb_ustup"};
    // With no choice the index is -1, which matches no box, so all three are cleared.
    for (int i = 0; i < 3; ++i) r.setChecked(S(kutije[i]), povrat == i);

    for (const char* sr : {"pdvk_sr_1", "pdvk_sr_2"})
        if (auto* s = r.subReport(S(sr))) s->visible = true;
}

}  // namespace veltrano::vat
