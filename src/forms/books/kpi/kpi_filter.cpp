/*
 * Builds the controls that describe one filter condition and turns them into the UvjetFiltra that
 * Filtriraj applies. The column, date, mode and month handlers all write the search text into
 * "ed_filter", and cb_filter_ukljuciClick reads it from there together with the column, the mode
 * and the operator. A change of column, mode or operator clears the switch, so the new condition
 * waits until it is switched on again. napraviFilter must run before the other methods, which look
 * the controls up by name.
 */
#include <QDate>

#include "forms/books/kpi/kpi.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"

// The filter panel of the book: its column, its text, date or month part
// with the operator, and its switch, which applies or removes the filter.
namespace veltrano::kpi {
namespace {

using S = QString;

constexpr int kPoDatumu = 0, kPoMjesecu = 1;

}  // namespace

void ObrazacKpi::napraviFilter() {
    auto& ukljuci = kontrole_.add<CheckBoxControl>(S("cb_filter_ukljuci"));
    auto& stupac = kontrole_.add<ComboControl>(S("cb_filter"));
    auto& tekst = kontrole_.add<EditControl>(S("ed_filter"));
    auto& datum = kontrole_.add<DateControl>(S("de_filter"));
    auto& nacin = kontrole_.add<RadioGroupControl>(S("rb_filter"));
    auto& mjesec = kontrole_.add<ComboControl>(S("cb_mjesec"));
    auto& operacija = kontrole_.add<ComboControl>(S("de_arhiva_veci_manji"));
    QStringList naslovi;
    for (int c = 0; c < kStupci; ++c) naslovi << sg_1().cell(c, 2);
    stupac.setItems(naslovi);
    stupac.setItemIndex(0);
    tekst.setHint(S("Npr. \r\n\"akovi\" za \"Đaković\" \r\n\"156\" za \"10.156,00\""));
    datum.setDate(Clock::today());
    nacin.setItems({S("datum"), S("mjesec")});
    nacin.setColumns(2);
    nacin.setItemIndex(kPoDatumu);
    QStringList mjeseci{S("mjesec")};
    for (int m = 1; m <= 12; ++m) mjeseci << QString::number(m);
    mjesec.setItems(mjeseci);
    mjesec.setItemIndex(0);
    operacija.setItems({S("="), S(">="), S(">"), S("<="), S("<")});
    operacija.setItemIndex(0);
    // Needs all the controls above in the registry, since it finds them by name. The handlers are
    // attached only after it, so setting the starting values runs none of them.
    PrikaziDijeloveFiltra();

    const auto ponisti = [this] { k<CheckBoxControl>(S("cb_filter_ukljuci")).setChecked(false); };
    ukljuci.setOnChange([this] { cb_filter_ukljuciClick(); });
    stupac.setOnChange([this] { cb_filterChange(); });
    datum.setOnChange([this, &datum, &nacin] {
        k<EditControl>(S("ed_filter")).setText(datum.date().toString(S("dd.MM.yyyy")));
        nacin.setItemIndex(kPoDatumu);
    });
    nacin.setOnChange([this, &nacin, &datum, &mjesec, ponisti] {
        if (nacin.itemIndex() == kPoDatumu) {
            k<EditControl>(S("ed_filter")).setText(datum.date().toString(S("dd.MM.yyyy")));
        } else {
            // Item 0 is the caption "mjesec", so item 1 is January, in step with the text ".01."
            // below.
            mjesec.setItemIndex(1);
            k<EditControl>(S("ed_filter")).setText(S(".01."));
        }
        PrikaziDijeloveFiltra();
        ponisti();
    });
    mjesec.setOnChange([this, &mjesec, &nacin] {
        const int m = mjesec.itemIndex();
        if (m <= 0) return;
        // Month 3 becomes ".03.", which "15.03.2024" contains at its month; a day 03 does not
        // match, as no dot stands before it.
        k<EditControl>(S("ed_filter"))
            .setText(u'.' + QString::number(m).rightJustified(2, u'0') + u'.');
        nacin.setItemIndex(kPoMjesecu);
    });
    operacija.setOnChange(ponisti);
    k<ButtonControl>(S("bt_filter")).setOnChange([this] { bt_filterClick(); });
}

void ObrazacKpi::PrikaziDijeloveFiltra() {
    const bool datum = k<ComboControl>(S("cb_filter")).itemIndex() == kDatum;
    const bool poDatumu = k<RadioGroupControl>(S("rb_filter")).itemIndex() == kPoDatumu;
    k<EditControl>(S("ed_filter")).setVisible(!datum);
    for (const char* ime : {"de_filter", "rb_filter", "cb_mjesec"})
        kontrole_.get(QString::fromLatin1(ime)).setVisible(datum);
    k<ComboControl>(S("de_arhiva_veci_manji")).setVisible(datum && poDatumu);
}

void ObrazacKpi::bt_filterClick() {
    if (!otvorena_) return;
    SortirajPoBrojevima();
    if (filterPrikazan_) {
        FilterIspisPonisti();
    } else {
        Filter_Ispis_Ukljuci(true);
        filterPrikazan_ = true;
        Q_EMIT panelFiltra(true);
    }
}

void ObrazacKpi::cb_filterChange() {
    const int c = k<ComboControl>(S("cb_filter")).itemIndex();
    if (c <= 0) return;
    PrikaziDijeloveFiltra();
    auto& tekst = k<EditControl>(S("ed_filter"));
    if (c == kDatum)
        tekst.setText(k<DateControl>(S("de_filter")).date().toString(S("dd.MM.yyyy")));
    else
        tekst.setText({});
    k<CheckBoxControl>(S("cb_filter_ukljuci")).setChecked(false);
}

void ObrazacKpi::cb_filter_ukljuciClick() {
    if (filtrira_) return;
    auto& ukljuci = k<CheckBoxControl>(S("cb_filter_ukljuci"));
    UvjetFiltra u;
    u.stupac = k<ComboControl>(S("cb_filter")).itemIndex();
    u.tekst = k<EditControl>(S("ed_filter")).text();
    u.poMjesecu = k<RadioGroupControl>(S("rb_filter")).itemIndex() == kPoMjesecu;
    u.operacija = k<ComboControl>(S("de_arhiva_veci_manji")).text();
    // With the caption still chosen there is no month to look for, so a text left from an earlier
    // choice must not reach the filter.
    if (u.stupac == kDatum && u.poMjesecu && k<ComboControl>(S("cb_mjesec")).itemIndex() <= 0)
        u.tekst.clear();
    // Clearing the switch after a refusal would run this handler again and start a second
    // filtering; while the counter is above zero such a nested call returns at once.
    ++filtrira_;
    // A refused filter leaves the switch off.
    if (!Filtriraj(u, ukljuci.checked())) ukljuci.setChecked(false);
    --filtrira_;
}

}  // namespace veltrano::kpi
