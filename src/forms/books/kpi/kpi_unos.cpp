/*
 * Builds the two entry dialogs of the book and passes what was typed to the book object. Static
 * block lists describe the fields; each constructor registers them as named controls and attaches
 * the change handlers that derive totals, dates, descriptions and activities. The button handlers
 * then read the controls back as text and call the book, which does the adding. Both dialogs keep
 * a plain reference to the book, so it must outlive them, and they also read its description and
 * activity grids.
 */
#include "forms/books/kpi/kpi_unos.h"

#include <QDate>

#include "common/klijent.h"
#include "forms/books/kpi/kpi.h"
#include "platform/base/clock.h"
#include "platform/base/datum_unos.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

namespace veltrano::kpi {
namespace {

using S = QString;
using K = ControlKind;

// The number is the book's column number, which lets the code below loop over amount columns and
// write sums as the form states them.
QString var(int n) {
    return S("var_%1").arg(n);
}

// The number only identifies the field; it is not the column position in the taxpayer list, where
// field 9 comes fourth.
QString unos(int n) {
    return S("unos_%1").arg(n);
}

// Joins the blocks in their order, so the flat table and the grouped one come from a single
// definition and cannot differ.
FieldTable sviRedovi(const std::vector<BlokPolja>& blokovi) {
    FieldTable t;
    for (const BlokPolja& b : blokovi) t.insert(t.end(), b.polja.begin(), b.polja.end());
    return t;
}

}  // namespace

QString UnosIznosa::naslov() {
    return S("Unos primitaka i izdataka");
}

FieldTable UnosIznosa::polja() {
    return sviRedovi(blokovi());
}

// The constructor and Button2Click fetch var_5 to var_15 as amount controls, so these must stay of
// that kind and without a gap. The formulas in captions 9 and 15 are plain text: a change to the
// arithmetic in the constructor has to be repeated there.
std::vector<BlokPolja> UnosIznosa::blokovi() {
    return {
        {S("II. PODACI O PRIMICIMA I IZDACIMA"),
         {
             {S("2. NADNEVAK"), var(2), K::Edit, {}, false, 10},
             {QString(), S("de_datum"), K::Date},
             {S("3. BROJTEMELJNICE"), var(3), K::Edit},
             {S("Prefiks"), S("ed_prefiks"), K::Edit,
              S("Ako je uključen Prefiks ispred broja,\r\ntreba unijeti samo broj temeljnice.\r\n"
                "------------------------\r\nNpr. \r\nU polju prefiks ispred broja: "
                "\"T-\"\r\nPrefiks "
                "ispred broja: uključen\r\nBroj temeljnice: 100\r\nUnos će biti: \"T-100\"\r\n"
                "------------------------\r\nPrefiks se može promijeniti.")},
             {S("Prefiks ispred broja"), S("rb_prefiks"), K::CheckBox},
             {S("4. OPIS ISPRAVA"), var(4), K::Edit},
             {S("Lista opisa"), S("cb_opis"), K::Combo,
              S("Abecedni popis opisa isprava.\r\n-----------------------\r\nPopis se automatski "
                "ažurira nakon svakog unosa.")},
             {S("PRIMICI 5. U GOTOVINI"), var(5), K::Amount},
             {S("6. NA ŽIRO-RAČUN"), var(6), K::Amount},
             {S("7. U NARAVI"), var(7), K::Amount},
             {S("8. PDV U PRIMITCIMA"), var(8), K::Amount},
             {S("9. UKUPNI PRIMITCI (5+6+7-8)"), var(9), K::Amount},
             {S("IZDACI 10. U GOTOVINI"), var(10), K::Amount},
             {S("11. PUTEM ŽIRO-RAČUNA"), var(11), K::Amount},
             {S("12. U NARAVI"), var(12), K::Amount},
             {S("13. PDV U IZDATCIMA"), var(13), K::Amount},
             {S("14. IZDATCI IZ Čl. 22. st. 1.t. 1. i 5."), var(14), K::Amount},
             {S("15. UKUPNO DOPUŠTENI IZDATCI (10+11+12-13-14)"), var(15), K::Amount},
             {S("&Dodaj"), S("Button2"), K::Button,
              S("1. Dodavanje novog reda u otvoreni obrazac KPI s unijetim podacima.\r\n2. "
                "Zbrajanje "
                "iznosa na kraju obrasca\r\n3. Spremanje obrasca\r\n4. Ažuriranje liste opisa "
                "isprava\r\n--------------------------------\r\n(Alt + d) = kratica kojom se "
                "pokreće "
                "ovo dugme preko tipkovnice.")},
         }}};
}

UnosIznosa::UnosIznosa(ObrazacKpi& knjiga, QObject* parent) : QObject(parent), knjiga_(knjiga) {
    // The fields must be registered first, because everything below looks its control up by name.
    kontrole_.addFields(polja());
    const auto iznos = [this](int n) -> AmountControl& {
        return kontrole_.get<AmountControl>(var(n));
    };
    // Column 8 is subtracted: 100 in cash, 50 to the account, 0 in kind and 30 of VAT give 120 in
    // column 9. The helper is captured by value because this handler runs long after the
    // constructor's locals are gone.
    const auto primici = [this, iznos] {
        iznos(9).setValue(iznos(5).value() + iznos(6).value() + iznos(7).value() -
                          iznos(8).value());
    };
    // Columns 13 and 14 are both subtracted: 200 + 100 + 0 - 40 - 10 puts 250 into column 15.
    const auto izdaci = [this, iznos] {
        iznos(15).setValue(iznos(10).value() + iznos(11).value() + iznos(12).value() -
                           iznos(13).value() - iznos(14).value());
    };
    // Only the parts get a handler. Totals 9 and 15 have none, so writing a total does not start
    // the sum again.
    for (int n = 5; n <= 8; ++n) iznos(n).setOnChange(primici);
    for (int n = 10; n <= 14; ++n) iznos(n).setOnChange(izdaci);
    auto& datum = kontrole_.get<DateControl>(S("de_datum"));
    // The link runs one way: a date picked here overwrites the text field, while typing in the
    // text field leaves the picker as it was. The text is what Button2Click reads.
    datum.setOnChange([this, &datum] {
        kontrole_.get<EditControl>(var(2)).setText(datum.date().toString(S("dd.MM.yyyy")));
    });
    datum.setDate(Clock::today());
    // Set directly, so the first text does not depend on whether setDate runs the handler above.
    kontrole_.get<EditControl>(var(2)).setText(Clock::today().toString(S("dd.MM.yyyy")));
    kontrole_.get<EditControl>(S("ed_prefiks")).setText(S("T-"));
    kontrole_.get<CheckBoxControl>(S("rb_prefiks")).setChecked(true);
    auto& opisi = kontrole_.get<ComboControl>(S("cb_opis"));
    // With no entry chosen (index -1, as after a refill) the handler leaves a description typed by
    // hand alone.
    opisi.setOnChange([this, &opisi] {
        if (opisi.itemIndex() >= 0) kontrole_.get<EditControl>(var(4)).setText(opisi.text());
    });
    kontrole_.get<ButtonControl>(S("Button2")).setOnChange([this] { Button2Click(); });
    // The signal reports only later changes, so the list is filled once by hand before connecting.
    OpisiPuni();
    connect(&knjiga_, &ObrazacKpi::opisiPromijenjeni, this, &UnosIznosa::OpisiPuni);
}

// Row 0 is skipped and empty cells are left out. The choice is cleared afterwards, since an old
// index could point at a different description in the new list.
void UnosIznosa::OpisiPuni() {
    QStringList opisi;
    const Grid& g = knjiga_.sg_opis();
    for (int r = 1; r < g.rowCount(); ++r)
        if (!g.cell(0, r).isEmpty()) opisi << g.cell(0, r);
    auto& cb = kontrole_.get<ComboControl>(S("cb_opis"));
    cb.setItems(opisi);
    cb.setItemIndex(-1);
}

// The date is checked before anything else, so a bad one throws before the book is touched. No
// field is cleared afterwards.
void UnosIznosa::Button2Click() {
    const std::optional<QDate> d = CitajDatum(kontrole_.get<EditControl>(var(2)).text());
    if (!d)
        throw Error(S("Polje \"2. NADNEVAK\": \"%1\" nije ispravan datum; upišite ga kao "
                      "15.03.2024.")
                        .arg(kontrole_.get<EditControl>(var(2)).text()));
    // Whatever spelling CitajDatum accepted, the book receives the date in this one form.
    const QString datum = d->toString(S("dd.MM.yyyy"));
    const QString broj = kontrole_.get<EditControl>(var(3)).text();
    // With the box ticked, "T-" and "100" become "T-100"; unticked, the number goes in as typed.
    const QString prefiks = kontrole_.get<CheckBoxControl>(S("rb_prefiks")).checked()
                                ? kontrole_.get<EditControl>(S("ed_prefiks")).text()
                                : QString();
    // Eleven texts by position: index 0 is column 5 and index 10 is column 15. The totals are
    // passed as the dialog shows them.
    QStringList iznosi;
    for (int n = 5; n <= 15; ++n) iznosi << kontrole_.get<AmountControl>(var(n)).text();
    knjiga_.DodajStavku(datum, prefiks + broj, kontrole_.get<EditControl>(var(4)).text(), iznosi);
}

QString UnosObveznika::naslov() {
    return S("Unos obveznika");
}

FieldTable UnosObveznika::polja() {
    return sviRedovi(blokovi());
}

std::vector<BlokPolja> UnosObveznika::blokovi() {
    return {
        {QString(),
         {{S("Upišite dio naziva djelatnosti:"), S("ed_kd_nkd"), K::Edit,
           S("Npr. \r\nŽelim filtrirati sve djelatnosti koje u nazivu imaju riječ \"trgovin\"."
             "\r\n--------------------------\r\n1. upisati tekst \"trgovin\" (bez navodnika)"
             "\r\n2. uključiti \"Filtrirajte\"\r\n3. is filtriranog popisa djelatnosti "
             "odabrani traženu\r\n--------------------------\r\nRezultat: popunjeno ime "
             "djelatnosti i šifra djelatnosti")},
          {S("Filtrirajte"), S("cb_kd_filtriraj"), K::CheckBox},
          {S("Odaberite naziv djelatnosti:"), S("cb_kd_djelatnosti"), K::Combo}}},
        {S("I. OPĆI PODACI O POREZNOM OBVEZNIKU"),
         {{S("Naziv djelatnosti:"), unos(1), K::Edit},
          {S("Šifra djelatnosti:"), unos(2), K::Edit},
          {S("Naziv obrta:"), unos(3), K::Edit,
           S("Upisuje se naziv poslovnog obveznika.\r\n----------------------\r\nKod unosa "
             "formira se naziv obveznika od imena djelatnosti i naziva obveznika.")}}},
        {S("Porezni broj"), {{S("OIB:"), unos(9), K::Edit, S("11 znakova"), false, 11}}},
        {S("Poduzetnik/nositelj zajedničke djelatnosti"),
         {{S("Ime:"), unos(4), K::Edit}, {S("Prezime:"), unos(5), K::Edit}}},
        {S("Adresa prebivališta/uobičajenog boravišta"),
         {{S("Mjesto:"), unos(6), K::Edit},
          {S("Ulica:"), unos(7), K::Edit},
          {S("Broj:"), unos(8), K::Edit}}},
        {QString(),
         {{S("&Dodaj"), S("bt_dodaj"), K::Button,
           S("Dodavanje novog obveznika\r\n------\r\nKratica: Alt+D")}}},
    };
}

UnosObveznika::UnosObveznika(ObrazacKpi& knjiga, QObject* parent)
    : QObject(parent), knjiga_(knjiga) {
    kontrole_.addFields(polja());
    kontrole_.get<CheckBoxControl>(S("cb_kd_filtriraj")).setOnChange([this] { cb_NKDFiltriraj(); });
    // Typing a new part of the name starts over with every activity.
    kontrole_.get<EditControl>(S("ed_kd_nkd")).setOnChange([this] {
        // When the box is ticked, unticking it leaves the refill to the box's own handler; when it
        // is already unticked nothing changes there, so the refill is called directly.
        auto& f = kontrole_.get<CheckBoxControl>(S("cb_kd_filtriraj"));
        if (f.checked())
            f.setChecked(false);
        else
            cb_NKDFiltriraj();
    });
    kontrole_.get<ComboControl>(S("cb_kd_djelatnosti")).setOnChange([this] {
        cb_kd_djelatnostiChange();
    });
    kontrole_.get<ButtonControl>(S("bt_dodaj")).setOnChange([this] { bt_dodajClick(); });
    // Fills the pick list for the first time, before the user has touched the finder.
    cb_NKDFiltriraj();
}

// All nine fields are overwritten, so an empty client column also empties its field. Surrounding
// spaces are removed.
void UnosObveznika::KlijentUPolja(const TKlijent& k) {
    const std::pair<int, int> stupci[] = {
        {1, TKlijent::Djelatnost}, {2, TKlijent::SifraDjelatnosti},
        {3, TKlijent::Naziv},      {9, TKlijent::Oib},
        {4, TKlijent::Ime},        {5, TKlijent::Prezime},
        {6, TKlijent::Mjesto},     {7, TKlijent::Ulica},
        {8, TKlijent::Broj},
    };
    for (const auto& [polje, stupac] : stupci)
        kontrole_.get<EditControl>(unos(polje)).setText(k[stupac].trimmed());
}

// The filter is set on the book's own activity grid, not on a copy, and stays there after the
// call. The condition is replaced each time, and the tick box alone decides whether it applies.
// The loop walks the displayed rows, maps them to real ones and skips fixed and nameless rows.
// Entries read name, "/", code, the form cb_kd_djelatnostiChange takes apart.
void UnosObveznika::cb_NKDFiltriraj() {
    Grid& g = knjiga_.nkd();
    const QString tekst = kontrole_.get<EditControl>(S("ed_kd_nkd")).text();
    g.filter().clear();
    g.filter().push_back({0, u'*' + tekst + u'*', false});
    g.setFilterActive(kontrole_.get<CheckBoxControl>(S("cb_kd_filtriraj")).checked());
    QStringList stavke{S("Odaberite...")};
    for (int d = 0; d < g.displayRowCount(); ++d) {
        const int r = g.realRow(d);
        if (r < g.fixedRows() || g.cell(0, r).isEmpty()) continue;
        stavke << g.cell(0, r) + u'/' + g.cell(1, r);
    }
    auto& cb = kontrole_.get<ComboControl>(S("cb_kd_djelatnosti"));
    cb.setItems(stavke);
    cb.setItemIndex(0);
}

// Index 0 is the prompt and -1 no choice; both leave the fields alone. "Izrada i/ili
// popravak/1234" splits into "Izrada i/ili popravak" and "1234".
void UnosObveznika::cb_kd_djelatnostiChange() {
    auto& cb = kontrole_.get<ComboControl>(S("cb_kd_djelatnosti"));
    if (cb.itemIndex() <= 0) return;
    // The name may hold a "/" itself: the code is after the last one.
    const QString t = cb.text();
    const qsizetype kosa = t.lastIndexOf(u'/');
    kontrole_.get<EditControl>(unos(1)).setText(t.left(kosa));
    kontrole_.get<EditControl>(unos(2)).setText(t.mid(kosa + 1));
}

// The book takes these by position, in the same order as the table in KlijentUPolja: activity,
// code, business name, OIB, then name and address. Hence field 9 stands between 3 and 4.
void UnosObveznika::bt_dodajClick() {
    QStringList stupci;
    for (int polje : {1, 2, 3, 9, 4, 5, 6, 7, 8})
        stupci << kontrole_.get<EditControl>(unos(polje)).text();
    knjiga_.DodajNovogObveznika(stupci);
}

}  // namespace veltrano::kpi
