/*
 * Runs the register of advances on profit shares: it ties the buttons and lists of two pages to
 * hidden grids and writes those grids to files in one folder. The constructor builds the controls,
 * loads the payers and shows the first; the payer shown and the chosen year then decide which
 * recipients' file PlatiteljiOtvori loads. The members isplatitelj_ and primatelj_ hold the grid
 * rows on show, or -1 for none, and the handlers act on them. An edit goes from the fields into
 * the grid, from there to the file, and then the drop-down list is rebuilt. Questions, messages
 * and the client list come through Okolina.
 */
#include "forms/profit/predujam/predujam_motor.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include "common/urednik_unosa.h"
#include "forms/profit/predujam/predujam.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

namespace veltrano::predujam {
namespace {

using S = QString;
using K = ControlKind;

const S kIsplatitelji = S("sg_isplatitelji");
const S kPrimatelji = S("sg_primatelji");
const S kPreuzmi = S("sg_preuzmi");
const S kUkupno = S("sg_ukupno");
// The order is that of the payer grid's first columns: the loops from 0 to IspSifra use one index
// for both the field and the column.
const char* const kPoljaIsplatitelja[] = {"ed_naziv_isp", "ed_adresa_isp", "ed_mjesto_isp",
                                          "ed_pbr_isp", "ed_oib_isp"};
// Dates are written to the grid and read back with this one format; changing it would leave dates
// already stored unreadable.
const S kDatum = S("dd.MM.yyyy");

S ime(const char* t) {
    return QString::fromLatin1(t);
}

}  // namespace

FieldTable PoljaIsplatitelja() {
    return {
        {S("Isplatitelj"), S("cb_isplatitelji"), K::Combo},
        {S("Naziv"), S("ed_naziv_isp"), K::Edit},
        {S("Adresa"), S("ed_adresa_isp"), K::Edit},
        {S("Mjesto"), S("ed_mjesto_isp"), K::Edit},
        {S("PBR"), S("ed_pbr_isp"), K::Edit},
        {S("OIB"), S("ed_oib_isp"), K::Edit, {}, false, 11},
        {{}, S("bt_plus"), K::Button, S("Dodaj isplatitelja (Ctrl+A)")},
        {{}, S("bt_minus"), K::Button, S("Obriši isplatitelja (Ctrl+B)")},
        {{}, S("bt_osvjezi"), K::Button, S("Spremi promjene isplatitelja (Ctrl+C)")},
        {{}, S("bt_isprazni"), K::Button, S("Isprazni polja (Ctrl+Š)")},
        {{},
         S("sb_baza"),
         K::Button,
         S("Uvoz iz Baze.csv\r\n::::::::::::::::::::::::::::::::\r\n1. iz padajuće liste "
           "odabrati isplatitelja\r\n2. kliknuti na gumb \"+\"")},
        {S("Klijent"), S("cb_baza"), K::Combo},
    };
}

// The number in a "prm_" name is the grid column it belongs to. The code builds these names from
// column numbers, so renumbering a field or a column breaks the link.
FieldTable PoljaPrimatelja() {
    return {
        {S("Godina"), S("se_godina"), K::SpinEdit},
        {S("Primatelj"), S("cb_primatelji_ww"), K::Combo,
         S("Ovdje datum ima format \"mjesec.dan.godina.\" \"mm.dd.yyyy.\"")},
        {S("Naziv"), S("prm_0"), K::Edit},
        {S("Adresa"), S("prm_1"), K::Edit},
        {S("Mjesto"), S("prm_2"), K::Edit},
        {S("OIB"), S("prm_3"), K::Edit, {}, false, 11},
        {S("Nadnevak isplaćenog predujma"), S("prm_4"), K::Date},
        {S("Iznos isplaćenog predujma"), S("prm_5"), K::Amount},
        {S("Iznos obračunatog poreza na dohodak od kapitala"), S("prm_6"), K::Amount},
        {S("Iznos ostvarenog udjela u dobiti"), S("prm_7"), K::Amount},
        {S("Iznos obračunatog poreza na dohodak od kapitala po osnovi izuzimanja"), S("prm_8"),
         K::Amount},
        {{}, S("bt_plus_1"), K::Button, S("Dodaj primatelja (Ctrl+A)")},
        {{}, S("bt_minus_1"), K::Button, S("Obriši primatelja (Ctrl+B)")},
        {{}, S("bt_osvjezi_1"), K::Button, S("Spremi promjene primatelja (Ctrl+C)")},
        {{}, S("bt_isprazni1"), K::Button, S("Isprazni polja (Ctrl+Š)")},
        {S(" "), S("bt_unos"), K::Button, S("Primatelji iz ranijih godina i izračuni")},
        {{}, S("bt_ispis"), K::Button, S("Ispis evidencije")},
    };
}

MotorPredujam::MotorPredujam(ControlRegistry& k, QString mapa, Okolina okolina, QObject* parent)
    : MotorStranice(parent), k_(k), mapa_(std::move(mapa)), okolina_(std::move(okolina)) {
    k_.addFields(PoljaIsplatitelja());
    k_.addFields(PoljaPrimatelja());
    for (const S& g : {kIsplatitelji, kPrimatelji, kPreuzmi, kUkupno}) {
        auto& c = k_.add<GridControl>(g);
        c.setVisible(false);
        // With no fixed rows or columns, row 0 is already a record, and the row numbers kept in
        // the members are plain grid rows.
        c.grid().setFixedRows(0);
        c.grid().setFixedCols(0);
        c.grid().setColCount(g == kIsplatitelji ? int(IspStupaca) : int(PrmStupaca));
        // An empty table still keeps one cleared row. That is why the handlers ask BrojRedova, and
        // not rowCount, whether there is a record.
        c.grid().setRowCount(1);
        c.grid().clear();
    }
    // The client list stays hidden until sb_bazaClick fills it.
    k_.get(S("cb_baza")).setVisible(false);
    const std::pair<const char*, const char*> natpisi[] = {{"bt_plus", "+"},
                                                           {"bt_minus", "-"},
                                                           {"bt_osvjezi", "Osvježi"},
                                                           {"bt_isprazni", "Isprazni"},
                                                           {"sb_baza", "Baza"},
                                                           {"bt_plus_1", "+"},
                                                           {"bt_minus_1", "-"},
                                                           {"bt_osvjezi_1", "Osvježi"},
                                                           {"bt_isprazni1", "Isprazni"},
                                                           {"bt_unos", "Unos"},
                                                           {"bt_ispis", "Ispis"}};
    for (const auto& [gumb, natpis] : natpisi)
        k_.get<ButtonControl>(ime(gumb)).setCaption(S(natpis));
    // The shown page's buttons answer Ctrl+A, Ctrl+B, Ctrl+C and Ctrl+Š.
    const std::pair<const char*, const char*> precaci[] = {
        {"bt_plus", "Ctrl+A"},      {"bt_minus", "Ctrl+B"},    {"bt_osvjezi", "Ctrl+C"},
        {"bt_isprazni", "Ctrl+Š"},  {"bt_plus_1", "Ctrl+A"},   {"bt_minus_1", "Ctrl+B"},
        {"bt_osvjezi_1", "Ctrl+C"}, {"bt_isprazni1", "Ctrl+Š"}};
    // The key texts need UTF-8 because of the "Š", which Latin-1 cannot express; the control names
    // are plain ASCII, so ime can read them as Latin-1.
    for (const auto& [gumb, tipke] : precaci)
        k_.get<ButtonControl>(ime(gumb)).setShortcut(QString::fromUtf8(tipke));
    auto& godina = k_.get<SpinEditControl>(S("se_godina"));
    // Range and year are set before the handler of se_godina is attached below, so this does not
    // try to open recipients while the payers are still unread. In 2025 the year starts at 2024.
    godina.setRange(2000, 2100);
    godina.setValue(Clock::today().year() - 1);

    const auto na = [this](const char* c, Control::Handler h) {
        k_.get(ime(c)).setOnChange(std::move(h));
    };
    na("bt_plus", [this] { bt_plusClick(); });
    na("bt_minus", [this] { bt_minusClick(); });
    na("bt_osvjezi", [this] { bt_osvjeziClick(); });
    na("bt_isprazni", [this] { bt_isprazniClick(); });
    na("cb_isplatitelji", [this] { cb_isplatiteljiChange(); });
    na("sb_baza", [this] { sb_bazaClick(); });
    na("cb_baza", [this] { cb_bazaChange(); });
    na("se_godina", [this] { PlatiteljiOtvori(); });
    na("bt_plus_1", [this] { bt_plus_1Click(); });
    na("bt_osvjezi_1", [this] { bt_osvjezi_1Click(); });
    na("bt_minus_1", [this] { bt_minus_1Click(); });
    na("bt_isprazni1", [this] { bt_isprazni1Click(); });
    na("cb_primatelji_ww", [this] { cb_primatelji_wwChange(); });
    na("bt_unos", [this] { bt_unosClick(); });

    // The order counts: the list and the shown payer need the loaded grid, and PlatiteljiOtvori
    // needs the shown payer's code to find its file.
    Ucitaj(sg_isplatitelji(), DatotekaIsplatitelja(mapa_), IspStupaca);
    isplatiteljiPopuni({});
    if (BrojRedova(sg_isplatitelji()) > 0) isplatiteljPrikazi(0);
    PlatiteljiOtvori();
    // The payer's fields go into the list through "+" or the update button:
    // a payer typed and not added is asked about when the window closes,
    // and saving adds it, or updates the payer shown under the same name.
    QStringList polja;
    for (const char* p : kPoljaIsplatitelja) polja << ime(p);
    dodajUrednikaUnosa(k_, {polja, {kIsplatitelji, S("cb_isplatitelji"), S("bt_isprazni")}, [this] {
                                const Grid& g = sg_isplatitelji();
                                const S naziv = k_.get<EditControl>(S("ed_naziv_isp")).text();
                                // The name alone decides: with "ABC" shown, a changed address
                                // updates that payer, while a changed name goes in as a new one.
                                if (isplatitelj_ >= 0 && g.cell(IspNaziv, isplatitelj_) == naziv)
                                    bt_osvjeziClick();
                                else
                                    bt_plusClick();
                            }});
}

MotorPredujam::~MotorPredujam() = default;

Grid& MotorPredujam::sg_isplatitelji() {
    return k_.get<GridControl>(kIsplatitelji).grid();
}
Grid& MotorPredujam::sg_primatelji() {
    return k_.get<GridControl>(kPrimatelji).grid();
}
Grid& MotorPredujam::sg_ukupno() {
    return k_.get<GridControl>(kUkupno).grid();
}

int MotorPredujam::godina() const {
    return k_.get<SpinEditControl>(S("se_godina")).value();
}

QString MotorPredujam::sifraIsplatitelja() const {
    const Grid& g = k_.get<GridControl>(kIsplatitelji).grid();
    // The empty result is the sign for "no payer" that PlatiteljiOtvori, spremiPrimatelje and
    // bt_plus_1Click test for.
    if (isplatitelj_ < 0 || isplatitelj_ >= g.rowCount()) return {};
    return g.cell(IspSifra, isplatitelj_).trimmed();
}

// ----- payers -----

void MotorPredujam::isplatiteljiPopuni(const QString& odabrani) {
    QStringList imena;
    const Grid& g = sg_isplatitelji();
    // The check keeps the cleared row of an empty table from showing up as a blank name.
    if (BrojRedova(g) > 0)
        for (int r = 0; r < g.rowCount(); ++r) imena << g.cell(IspNaziv, r);
    auto& c = k_.get<ComboControl>(S("cb_isplatitelji"));
    c.setItems(imena);
    // Without a given name the first payer is selected, or nothing in an empty list. A name that
    // is not in the list also gives -1.
    c.setItemIndex(odabrani.isEmpty() ? (imena.isEmpty() ? -1 : 0) : imena.indexOf(odabrani));
}

void MotorPredujam::isplatiteljPrikazi(int red) {
    const Grid& g = sg_isplatitelji();
    // Any row outside the table, -1 included, ends as -1, and the fields below are then emptied.
    isplatitelj_ = red >= 0 && red < g.rowCount() && BrojRedova(g) > 0 ? red : -1;
    for (int c = 0; c < IspSifra; ++c)
        k_.get<EditControl>(ime(kPoljaIsplatitelja[c]))
            .setText(isplatitelj_ < 0 ? S() : g.cell(c, isplatitelj_));
}

void MotorPredujam::bt_plusClick() {
    const S naziv = k_.get<EditControl>(S("ed_naziv_isp")).text();
    Grid& g = sg_isplatitelji();
    if (const S greska = ProvjeraNaziva(g, naziv); !greska.isEmpty()) {
        okolina_.javi(greska);
        return;
    }
    // The code is worked out before the table grows, so the new blank row plays no part in it.
    const S sifra = SljedecaSifra(g);
    // The first payer goes into the cleared row 0. Otherwise a row is appended: with three payers
    // red is 3 and the table grows to four rows.
    int red = 0;
    if (BrojRedova(g) > 0) {
        red = g.rowCount();
        g.setRowCount(red + 1);
    }
    for (int c = 0; c < IspSifra; ++c)
        g.setCell(c, red, k_.get<EditControl>(ime(kPoljaIsplatitelja[c])).text());
    g.setCell(IspSifra, red, sifra);
    try {
        Spremi(g, DatotekaIsplatitelja(mapa_));
    } catch (const Error&) {
        // A failed save takes the new row back, so the grid again matches what it held before. Row
        // 0 means the table was empty, so its only row is cleared and not removed.
        if (red == 0)
            g.clear();
        else
            g.removeRows(red, 1);
        throw;
    }
    isplatiteljiPopuni(naziv);
    isplatiteljPrikazi(red);
    // The new payer is now the one shown, so the recipients of the previous one must give way.
    PlatiteljiOtvori();
}

void MotorPredujam::bt_minusClick() {
    Grid& g = sg_isplatitelji();
    if (isplatitelj_ < 0 || BrojRedova(g) == 0) return;
    if (!okolina_.pitaj(S("Brisanje isplatitelja"),
                        S("Ako želite obrisati odabranog isplatitelja, pritisnite \"OK\".")))
        return;
    // The code is read while the row still exists; the yearly files below are found by it.
    const S sifra = sifraIsplatitelja();
    if (BrojRedova(g) == 1) {
        // The last payer is cleared and not removed, which keeps the one row of an empty table.
        g.setRowCount(1);
        g.clear();
    } else {
        g.removeRows(isplatitelj_, 1);
    }
    // The payers' file is saved first: if that throws, the recipients' files have not been touched
    // yet. The file names are appended to mapa_ directly, so the folder must end with a separator.
    Spremi(g, DatotekaIsplatitelja(mapa_));
    for (const S& f : GodineIsplatitelja(mapa_, sifra)) QFile::remove(mapa_ + f);
    isplatiteljiPopuni({});
    isplatiteljPrikazi(BrojRedova(g) > 0 ? 0 : -1);
    PlatiteljiOtvori();
}

void MotorPredujam::bt_osvjeziClick() {
    Grid& g = sg_isplatitelji();
    if (isplatitelj_ < 0) return;
    // The old cells are kept so that a failed save can put them back. The code column is left
    // alone throughout, which keeps the payer tied to its recipients' files.
    const QStringList staro = g.rowCells(isplatitelj_);
    for (int c = 0; c < IspSifra; ++c)
        g.setCell(c, isplatitelj_, k_.get<EditControl>(ime(kPoljaIsplatitelja[c])).text());
    try {
        Spremi(g, DatotekaIsplatitelja(mapa_));
    } catch (const Error&) {
        for (int c = 0; c < IspSifra; ++c) g.setCell(c, isplatitelj_, staro.value(c));
        throw;
    }
    // The name may have changed, so the list is rebuilt and the payer selected under the new one.
    isplatiteljiPopuni(g.cell(IspNaziv, isplatitelj_));
}

void MotorPredujam::bt_isprazniClick() {
    // Only the fields are emptied; isplatitelj_ and the grid stay, so the same payer is still the
    // current one.
    for (const char* p : kPoljaIsplatitelja) k_.get<EditControl>(ime(p)).setText({});
}

void MotorPredujam::cb_isplatiteljiChange() {
    const auto& c = k_.get<ComboControl>(S("cb_isplatitelji"));
    const Grid& g = sg_isplatitelji();
    // The equal name first, so that "ABC" does not show "ABC d.o.o.".
    int red = -1;
    for (int r = 0; r < g.rowCount() && red < 0; ++r)
        if (g.cell(IspNaziv, r) == c.text()) red = r;
    // Part of a name is enough if no name is equal: "d.o.o." finds the first payer containing it,
    // with case respected. Empty text is left out because every name contains it.
    for (int r = 0; r < g.rowCount() && red < 0; ++r)
        if (!c.text().isEmpty() && g.cell(IspNaziv, r).contains(c.text())) red = r;
    // Without a match the payer shown and its recipients stay as they are.
    if (red < 0) return;
    isplatiteljPrikazi(red);
    PlatiteljiOtvori();
}

void MotorPredujam::sb_bazaClick() {
    QStringList imena;
    for (const TKlijent& kl : okolina_.klijenti())
        if (!kl[TKlijent::Naziv].isEmpty()) imena << kl[TKlijent::Naziv];
    auto& c = k_.get<ComboControl>(S("cb_baza"));
    c.setItems(imena);
    // Nothing is selected at first, so the payer's fields are not filled until the user picks a
    // client.
    c.setItemIndex(-1);
    c.setVisible(true);
}

void MotorPredujam::cb_bazaChange() {
    // The vector must stay alive to the end of the method, because kl points to one of its
    // elements.
    const std::vector<TKlijent> klijenti = okolina_.klijenti();
    const TKlijent* kl = KlijentNaziva(klijenti, k_.get<ComboControl>(S("cb_baza")).text());
    if (!kl) return;
    const QStringList d = IsplatiteljKlijenta(*kl);
    // This fills the fields only; the payer enters the grid and the file through bt_plusClick. A
    // missing entry in d gives empty text.
    for (int c = 0; c < IspSifra; ++c)
        k_.get<EditControl>(ime(kPoljaIsplatitelja[c])).setText(d.value(c));
}

// ----- recipients -----

void MotorPredujam::ocistiPrimatelja() {
    // The date in prm_4 is not reset, so it carries over to the next entry.
    for (const char* p : {"prm_0", "prm_1", "prm_2", "prm_3"})
        k_.get<EditControl>(ime(p)).setText({});
    for (const char* p : {"prm_5", "prm_6", "prm_7", "prm_8"})
        k_.get<AmountControl>(ime(p)).setValue(0);
}

void MotorPredujam::PlatiteljiOtvori() {
    Grid& g = sg_primatelji();
    const S sifra = sifraIsplatitelja();
    const S put = sifra.isEmpty() ? S() : DatotekaPrimatelja(mapa_, sifra, godina());
    // A payer and year without a file is an ordinary case: the table is emptied below, and
    // spremiPrimatelje writes the file at the first change.
    if (!put.isEmpty() && QFileInfo::exists(put)) {
        Ucitaj(g, put, PrmStupaca);
        primateljiPopuni(-1);
        primateljPrikazi(0);
        return;
    }
    g.setRowCount(1);
    g.clear();
    primatelj_ = -1;
    primateljiPopuni(-1);
    ocistiPrimatelja();
}

void MotorPredujam::primateljiPopuni(int broj) {
    const QStringList stavke = StavkePrimatelja(sg_primatelji());
    std::vector<ComboItem> items;
    for (int r = 0; r < stavke.size(); ++r)
        items.push_back({stavke[r], sg_primatelji().cell(PrmBroj, r)});
    auto& c = k_.get<ComboControl>(S("cb_primatelji_ww"));
    c.setItems(std::move(items));
    // A negative number asks for the first entry. A number that is not found falls back to the
    // first one as well, through the max below.
    const int i = broj < 0 ? 0 : c.indexOfValue(QString::number(broj));
    c.setItemIndex(stavke.isEmpty() ? -1 : std::max(i, 0));
}

void MotorPredujam::primateljPrikazi(int red) {
    const Grid& g = sg_primatelji();
    primatelj_ = BrojRedova(g) > 0 && red >= 0 && red < g.rowCount() ? red : -1;
    if (primatelj_ < 0) {
        ocistiPrimatelja();
        return;
    }
    for (int c = PrmNaziv; c <= PrmOib; ++c)
        k_.get<EditControl>(S("prm_%1").arg(c)).setText(g.cell(c, red));
    // Text that does not fit the format gives an invalid QDate, which is handed on to the control
    // as it is.
    k_.get<DateControl>(S("prm_4")).setDate(QDate::fromString(g.cell(PrmDatum, red), kDatum));
    for (int c = PrmPredujam; c <= PrmPorezIzuzimanja; ++c) {
        const S t = g.cell(c, red).trimmed();
        // An empty cell is shown as "0", so a blank in the table does not leave the field of the
        // previous recipient standing.
        k_.get<AmountControl>(S("prm_%1").arg(c)).setText(t.isEmpty() ? S("0") : t);
    }
}

void MotorPredujam::spremiPrimatelje() {
    const S sifra = sifraIsplatitelja();
    // The file name is made from the payer's code and the year, so without a payer there is
    // nowhere to save.
    if (sifra.isEmpty()) throw Error(S("Najprije odaberite ili dodajte isplatitelja."));
    Spremi(sg_primatelji(), DatotekaPrimatelja(mapa_, sifra, godina()));
}

void MotorPredujam::primateljUTablicu(int red) {
    Grid& g = sg_primatelji();
    for (int c = PrmNaziv; c <= PrmOib; ++c)
        g.setCell(c, red, k_.get<EditControl>(S("prm_%1").arg(c)).text());
    g.setCell(PrmDatum, red, k_.get<DateControl>(S("prm_4")).date().toString(kDatum));
    for (int c = PrmPredujam; c <= PrmPorezIzuzimanja; ++c)
        g.setCell(c, red, k_.get<AmountControl>(S("prm_%1").arg(c)).text());
    // Renumbering comes before the save, so the file gets the final numbers, and before the list
    // is rebuilt, because PrmBroj of this row is read there. The row index is used afterwards too,
    // so renumbering must leave the rows in their places.
    Prenumeriraj(g);
    spremiPrimatelje();
    primateljiPopuni(g.cell(PrmBroj, red).toInt());
    primateljPrikazi(red);
}

void MotorPredujam::bt_plus_1Click() {
    if (k_.get<EditControl>(S("prm_0")).text().isEmpty()) {
        okolina_.javi(S("Polje \"Naziv\" ne smije biti prazno"));
        return;
    }
    // The payer is checked before the table grows; spremiPrimatelje would only throw once the new
    // row was already in the grid.
    if (sifraIsplatitelja().isEmpty())
        throw Error(S("Najprije odaberite ili dodajte isplatitelja."));
    Grid& g = sg_primatelji();
    int red = 0;
    if (BrojRedova(g) > 0) {
        red = g.rowCount();
        g.setRowCount(red + 1);
    }
    primateljUTablicu(red);
}

void MotorPredujam::bt_osvjezi_1Click() {
    // With no recipient on show there is nothing to update, so the fields are added as a new one.
    if (primatelj_ < 0) {
        bt_plus_1Click();
        return;
    }
    primateljUTablicu(primatelj_);
}

void MotorPredujam::bt_minus_1Click() {
    Grid& g = sg_primatelji();
    if (primatelj_ < 0 || BrojRedova(g) == 0) return;
    if (!okolina_.pitaj(S("Brisanje primatelja"),
                        S("Ako želite obrisati odabranog primatelja, pritisnite \"OK\".")))
        return;
    if (BrojRedova(g) == 1) {
        g.setRowCount(1);
        g.clear();
    } else {
        g.removeRows(primatelj_, 1);
    }
    // Saved under the payer and year now selected, after which the first remaining recipient is
    // shown.
    spremiPrimatelje();
    primateljiPopuni(-1);
    primateljPrikazi(BrojRedova(g) > 0 ? 0 : -1);
}

void MotorPredujam::bt_isprazni1Click() {
    // As with the payers, the current row stays selected: primatelj_ is unchanged, so a later
    // update still writes to it.
    ocistiPrimatelja();
}

void MotorPredujam::cb_primatelji_wwChange() {
    // The list entry is traced by the row's number and not by its text, so entries that read alike
    // still lead to their own rows.
    const S broj = k_.get<ComboControl>(S("cb_primatelji_ww")).value();
    const Grid& g = sg_primatelji();
    for (int r = 0; r < g.rowCount(); ++r)
        if (!broj.isEmpty() && g.cell(PrmBroj, r) == broj) {
            primateljPrikazi(r);
            return;
        }
}

void MotorPredujam::bt_unosClick() {
    const S sifra = sifraIsplatitelja();
    const std::optional<QString> datoteka =
        okolina_.odaberiGodinu(GodineIsplatitelja(mapa_, sifra));
    // The dialog has three outcomes: no value means it was closed and nothing happens, an empty
    // name means no year was picked and brings a message, and a name leads to loading.
    if (!datoteka) return;
    if (datoteka->isEmpty()) {
        okolina_.javi(S("Odaberite godinu u popisu."));
        return;
    }
    const S put = mapa_ + *datoteka;
    if (!QFileInfo::exists(put)) return;
    // The earlier year is read into a grid of its own, so the current recipients are still there
    // when Preuzmi works on both.
    Grid& ranije = k_.get<GridControl>(kPreuzmi).grid();
    Ucitaj(ranije, put, PrmStupaca);
    Grid& g = sg_primatelji();
    Preuzmi(g, ranije, k_.get<DateControl>(S("prm_4")).date().toString(kDatum));
    // The result is saved for the current payer and year; the file of the earlier year is only
    // read here.
    spremiPrimatelje();
    primateljiPopuni(-1);
    primateljPrikazi(0);
}

void MotorPredujam::PredujamUkupno() {
    // The qualified name is needed because the member of the same name hides the free function
    // that does the work.
    predujam::PredujamUkupno(sg_primatelji(), sg_ukupno());
}

}  // namespace veltrano::predujam
