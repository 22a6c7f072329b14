/*
 * Takes the TZ 1 page from a chosen place and activity to a rate, and from single activities to
 * the lines of the return. poveziStopu has to run first, because it creates the tables, the places
 * and the breakdown sheet that the handlers use without a test. A county fills the towns and
 * municipalities, a town or municipality fills the settlements and writes a class, and an activity
 * writes a group and starts the rate search. Class, group and rate travel through the page's
 * fields, which the search and the breakdown read back. The last button carries the breakdown, or
 * the page's own amounts, into the return.
 */
#include <QtGlobal>

#include "common/paths.h"
#include "common/zupanije.h"
#include "forms/levies/tz_stopa.h"
#include "forms/levies/tzkd.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheet.h"

// TZ 1's rate finder: the settlement's class, the activity's group and rate,
// the fee of one activity, and the breakdown by seat and business units that
// collects such activities and goes into the return.
namespace veltrano::levies {
namespace {

using S = QString;

const S kRazrada = S("sg_razrada");

// A name that finds neither an edit field nor a picker reads as an empty string, the same as a
// blank field.
S tekst(const ControlRegistry& k, const char* ime) {
    const S n = QString::fromLatin1(ime);
    if (const auto* e = k.find<EditControl>(n)) return e->text();
    if (const auto* c = k.find<ComboControl>(n)) return c->text();
    return {};
}

void upisi(ControlRegistry& k, const char* ime, const S& v) {
    k.get<EditControl>(QString::fromLatin1(ime)).setText(v);
}

ComboControl& izbor(ControlRegistry& k, const char* ime) {
    return k.get<ComboControl>(QString::fromLatin1(ime));
}

// A picker with its prompt and the names after it, on the prompt.
void napuni(ComboControl& c, const S& upit, const QStringList& nazivi) {
    // The prompt takes item 0, so the name at position n of the list is item n + 1. The handlers
    // therefore take an index of 0 or less as no choice and subtract 1 to reach their own lists.
    c.setItems(QStringList{upit} + nazivi);
    c.setItemIndex(0);
}

Qt::Alignment poravnanje(CellAlign a) {
    return a == CellAlign::Right ? Qt::AlignRight | Qt::AlignVCenter
                                 : Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

void MotorTzKd::poveziStopu() {
    // Both objects must exist before the handlers are attached below, and the tables must be
    // loaded before the activity picker is filled from them.
    tzTablice_ = std::make_unique<TzTablice>();
    mjestaTz_ = std::make_unique<TzMjestaZupanije>();
    // Tables that cannot be read leave their pickers empty; the rate and
    // the amounts can still be typed.
    UcitajTzTablice(*tzTablice_, paths::MapaPrograma() + S("VK/"));

    napuni(izbor(k_, "cb_tz_stopa_zupa"), S("Odaberite ..."), ZupanijeSaSifrom());
    napuni(izbor(k_, "cb_tz_stopa_grad"), S("Odaberite grad ..."), {});
    napuni(izbor(k_, "cb_tz_stopa_opcina"), S("Odaberite općinu ..."), {});
    napuni(izbor(k_, "cb_tz_stopa_naselje"), S("Odaberite naselje ..."), {});
    // TzDjelatnosti puts a prompt of its own first in its list. mid(1) drops it, so the prompt
    // given here is not followed by a second one.
    napuni(izbor(k_, "cb_tz_stopa_djelatnosti_filter"), S("Odabrati djelatnost ..."),
           TzDjelatnosti(*tzTablice_->djelatnosti, {}, false).mid(1));
    // The group is derived from the activity and the cb_tz_vanjska box, so the field is closed to
    // typing.
    k_.get(S("ed_skupina")).setEnabled(false);
    const std::pair<const char*, const char*> gumbi[] = {{"sb_obrisi_red", "Obriši red u tablici."},
                                                         {"sb_dodaj", "Dodaj u tablicu."},
                                                         {"sb_ukupno", "Dodaj ukupno"},
                                                         {"sb_u_obrazac", "Ubaci stopu u obrazac"}};
    for (const auto& [ime, natpis] : gumbi) {
        auto& b = k_.get<ButtonControl>(QString::fromLatin1(ime));
        b.setCaption(S(natpis));
        b.setHint(S(natpis));
    }

    auto& g = k_.get<GridControl>(kRazrada);
    razrada_ = std::make_unique<SheetGrid>(g.grid(), S("Razrada"));
    // A bottom row of 1048576 lets rows added later fall under the same rules without setting them
    // again.
    const int dno = 1 << 20;
    // Editing starts at row 1 and leaves row 0 out, while the right alignment of the amount
    // columns includes row 0.
    razrada_->setRules({{.range = {0, 1, BrojStupacaRazrade - 1, dno}, .canEdit = true},
                        {.range = {RzStopa, 0, RzPreplata, dno}, .align = CellAlign::Right}});
    // The two callbacks hold a bare pointer to the sheet that razrada_ owns. Whoever replaces
    // razrada_ must set both callbacks again.
    SheetGrid* sheet = razrada_.get();
    g.setCanEdit([sheet](int c, int r) { return sheet->format(c, r).canEdit; });
    g.setCellAlignment([sheet](int c, int r) { return poravnanje(sheet->format(c, r).align); });
    // A new column needs a width here: a missing entry still compiles and becomes 0.
    const int sirine[BrojStupacaRazrade] = {60, 220, 120, 160, 50, 70, 100, 90, 90, 90, 90};
    for (int c = 0; c < BrojStupacaRazrade; ++c) g.grid().setColWidth(c, sirine[c]);

    const auto na = [this](const char* ime, Control::Handler h) {
        k_.get(QString::fromLatin1(ime)).setOnChange(std::move(h));
    };
    na("cb_tz_stopa_zupa", [this] { cb_tz_stopa_zupaChange(); });
    na("cb_tz_stopa_grad", [this] { cb_tz_stopa_gradChange(); });
    na("cb_tz_stopa_opcina", [this] { cb_tz_stopa_opcinaChange(); });
    na("cb_tz_stopa_naselje", [this] { cb_tz_stopa_naseljeChange(); });
    // A changed filter word takes the tick off, so the user ticks the box again to filter by the
    // new text.
    na("ed_tz_djelatnost",
       [this] { k_.get<CheckBoxControl>(S("cb_tz_stopa_djelatnost")).setChecked(false); });
    na("cb_tz_stopa_djelatnost", [this] { cb_tz_stopa_djelatnostClick(); });
    na("cb_tz_stopa_djelatnosti_filter", [this] { cb_tz_stopa_djelatnosti_filterChange(); });
    na("cb_tz_vanjska", [this] { cb_tz_vanjskaClick(); });
    na("sb_dodaj", [this] { sb_dodajClick(); });
    na("sb_ukupno", [this] { sb_ukupnoClick(); });
    na("sb_obrisi_red", [this] { sb_obrisi_redClick(); });
    na("sb_u_obrazac", [this] { sb_u_obrazacClick(); });
}

void MotorTzKd::cb_tz_stopa_zupaChange() {
    const auto& zupa = izbor(k_, "cb_tz_stopa_zupa");
    // Going back to the prompt changes nothing: the places of the last county stay in the pickers.
    if (zupa.itemIndex() <= 0) return;
    *mjestaTz_ = TzMjesta(*tzTablice_->naselja, zupa.text());
    QStringList gradovi, opcine;
    for (const TzMjesto& m : mjestaTz_->gradovi) gradovi << m.naziv;
    for (const TzMjesto& m : mjestaTz_->opcine) opcine << m.naziv;
    napuni(izbor(k_, "cb_tz_stopa_grad"), S("Odaberite grad ..."), gradovi);
    napuni(izbor(k_, "cb_tz_stopa_opcina"), S("Odaberite općinu ..."), opcine);
    napuni(izbor(k_, "cb_tz_stopa_naselje"), S("Odaberite naselje ..."), {});
    // The classes run parallel to the settlement picker, so they are emptied with it; otherwise an
    // index could reach a class of the former place.
    razrediNaselja_.clear();
}

// Lists the settlements of a town or municipality and stores their classes in the same order,
// which is how cb_tz_stopa_naseljeChange gets from an item to its class.
void MotorTzKd::naseljaMjesta(int mjesto, bool grad) {
    const auto& popis = grad ? mjestaTz_->gradovi : mjestaTz_->opcine;
    // Item 1 is popis[0] because the prompt is item 0. An index past the end is ignored, not read.
    if (mjesto < 1 || mjesto > static_cast<int>(popis.size())) return;
    const TzMjesto& m = popis[static_cast<size_t>(mjesto - 1)];
    QStringList naselja;
    razrediNaselja_.clear();
    for (const TzNaselje& n : m.naselja) {
        naselja << n.naziv;
        razrediNaselja_.push_back(n.razred);
    }
    napuni(izbor(k_, "cb_tz_stopa_naselje"), S("Odaberite naselje ..."), naselja);
    // The town's or municipality's own class until a settlement is chosen.
    upisi(k_, "ed_razred", m.razred);
}

void MotorTzKd::cb_tz_stopa_gradChange() {
    const int grad = izbor(k_, "cb_tz_stopa_grad").itemIndex();
    if (grad <= 0 || izbor(k_, "cb_tz_stopa_zupa").itemIndex() <= 0) return;
    // Only one of the two pickers should name the place. The reset stands before the fill because
    // the municipality's handler empties the settlements when it finds the prompt.
    izbor(k_, "cb_tz_stopa_opcina").setItemIndex(0);
    naseljaMjesta(grad, true);
}

void MotorTzKd::cb_tz_stopa_opcinaChange() {
    const int opcina = izbor(k_, "cb_tz_stopa_opcina").itemIndex();
    if (opcina <= 0) {
        napuni(izbor(k_, "cb_tz_stopa_naselje"), S("Odaberite naselje ..."), {});
        razrediNaselja_.clear();
        return;
    }
    izbor(k_, "cb_tz_stopa_grad").setItemIndex(0);
    naseljaMjesta(opcina, false);
}

void MotorTzKd::cb_tz_stopa_naseljeChange() {
    const int n = izbor(k_, "cb_tz_stopa_naselje").itemIndex();
    // Item 3 is the third settlement and takes razrediNaselja_[2]; the prompt leaves the class of
    // the town or municipality in the field.
    if (n <= 0 || n > static_cast<int>(razrediNaselja_.size())) return;
    upisi(k_, "ed_razred", razrediNaselja_[static_cast<size_t>(n - 1)]);
}

void MotorTzKd::cb_tz_stopa_djelatnostClick() {
    const bool filtriraj = k_.get<CheckBoxControl>(S("cb_tz_stopa_djelatnost")).checked();
    const QStringList d =
        TzDjelatnosti(*tzTablice_->djelatnosti, tekst(k_, "ed_tz_djelatnost"), filtriraj);
    // The first entry serves as the prompt, so the list must hold at least one entry even when no
    // activity matches the word.
    napuni(izbor(k_, "cb_tz_stopa_djelatnosti_filter"), d.first(), d.mid(1));
}

void MotorTzKd::cb_tz_stopa_djelatnosti_filterChange() {
    auto& c = izbor(k_, "cb_tz_stopa_djelatnosti_filter");
    // Set before the index is tested, so the hint follows the picker back to the prompt as well.
    c.setHint(c.text());
    if (c.itemIndex() <= 0) return;
    // Searched by name because positions in a filtered list differ from those in the table.
    const std::optional<TzDjelatnost> d = TzDjelatnostNaziva(*tzTablice_->djelatnosti, c.text());
    if (!d) return;
    upisi(k_, "ed_sifra_nkd", d->sifra);
    upisi(k_, "ed_skupina",
          TzVanjskaSkupina(d->skupina, k_.get<CheckBoxControl>(S("cb_tz_vanjska")).checked()));
    // The search reads the group from its field, so it has to come after the group is written.
    TzStopaNadji();
}

void MotorTzKd::cb_tz_vanjskaClick() {
    upisi(k_, "ed_skupina",
          TzVanjskaSkupina(tekst(k_, "ed_skupina"),
                           k_.get<CheckBoxControl>(S("cb_tz_vanjska")).checked()));
    TzStopaNadji();
}

void MotorTzKd::TzStopaNadji() {
    const auto& godina = izbor(k_, "cb_godina_tz");
    // The year is 0 while no year is chosen, and also when the text is not a whole number.
    const int g = godina.itemIndex() > 0 ? godina.text().toInt() : 0;
    // The qualified name reaches the free function; without it the call would resolve to this
    // method.
    const std::optional<QString> stopa = levies::TzStopaNadji(
        *tzTablice_->stope, tekst(k_, "ed_razred"), tekst(k_, "ed_skupina"), g);
    // Without a match the rate field keeps what it held, including a rate typed by hand.
    if (stopa) k_.get<AmountControl>(S("ce_tz_stopa")).setText(*stopa);
}

void MotorTzKd::sb_dodajClick() {
    const auto odabrano = [this](const char* ime) {
        const auto& c = izbor(k_, ime);
        return c.itemIndex() > 0 ? c.text() : S();
    };
    // The narrowest choice names the place: the settlement, then the municipality, then the town,
    // and an empty text if none is chosen.
    S mjesto = odabrano("cb_tz_stopa_naselje");
    if (mjesto.isEmpty()) mjesto = odabrano("cb_tz_stopa_opcina");
    if (mjesto.isEmpty()) mjesto = odabrano("cb_tz_stopa_grad");
    const auto iznos = [this](const char* ime) {
        return k_.get<AmountControl>(QString::fromLatin1(ime)).text();
    };
    Grid& g = razrada_->grid();
    // The eleven values follow the order of the grid's columns, so a new column needs its value at
    // the same position here.
    const int red =
        RazradaDodaj(g, {tekst(k_, "ed_sifra_nkd"), odabrano("cb_tz_stopa_djelatnosti_filter"),
                         mjesto, TzRijecSkupine(tekst(k_, "ed_skupina")), tekst(k_, "ed_razred"),
                         iznos("ce_tz_stopa"), iznos("ce_prihod"), iznos("ce_obveza"),
                         iznos("ce_placeno"), iznos("ce_uplata"), iznos("ce_povrat")});
    // The new row becomes the current one, which is also the row that sb_obrisi_redClick hands
    // over for deletion.
    g.setCurrentCell(RzSifra, red);
    razrada_->fitRowHeights();
}

void MotorTzKd::sb_ukupnoClick() {
    RazradaUkupno(razrada_->grid());
    razrada_->fitRowHeights();
}

void MotorTzKd::sb_obrisi_redClick() {
    Grid& g = razrada_->grid();
    RazradaObrisi(g, g.currentRow());
}

void MotorTzKd::sb_u_obrazacClick() {
    Grid& g = razrada_->grid();
    const bool razrada = !RazradaPrazna(g);
    const auto iznos = [this](const char* ime) {
        return k_.get<AmountControl>(QString::fromLatin1(ime)).text();
    };
    const TzIzracun izracun{iznos("ce_tz_stopa"), iznos("ce_prihod"), iznos("ce_obveza"),
                            iznos("ce_placeno"),  iznos("ce_uplata"), iznos("ce_povrat")};
    TzPrijenos p;
    // The last row tells whether the totals are already there. An empty breakdown goes straight to
    // the else branch, together with the page's own amounts.
    if (razrada && !RedUkupno(g, g.rowCount() - 1)) {
        // The totals go in with the return: a breakdown copied without its
        // totals row gets it first, unless a total cannot be read.
        Grid kopija(BrojStupacaRazrade, g.rowCount());
        // The totals are tried on a copy first. If adding or transferring them throws, the visible
        // grid and the return are still unchanged; the real grid gets its totals row only
        // afterwards.
        for (int r = 0; r < g.rowCount(); ++r)
            for (int c = 0; c < BrojStupacaRazrade; ++c) kopija.setCell(c, r, g.cell(c, r));
        RazradaUkupno(kopija);
        p = RazradaPrijenos(kopija, izracun);
        sb_ukupnoClick();
    } else {
        p = RazradaPrijenos(g, izracun);
    }
    const auto linija = [this](const char* ime, const S& v) {
        k_.get<AmountControl>(QString::fromLatin1(ime)).setText(v);
    };
    linija("tz_11", p.osnovica);
    linija("tz_13", p.obveza);
    linija("tz_14", p.placeno);
    linija("tz_15", p.uplata);
    linija("tz_16", p.povrat);
    linija("tz_12", p.stopa);
    k_.get<AmountControl>(S("tz_17")).setValue(p.predujam);
}

}  // namespace veltrano::levies
