/*
 * Shows one row of a wide table as an upright card with a label and an entry per line, and builds
 * the company card and the worker card on it. A row is copied into the card, edited there, checked
 * as a whole and copied back only when a button asks for it; the owner then saves the table and
 * refreshes the tree. Checking must come before copying back, because the copy relies on dates and
 * times being readable. Saving a worker also creates or updates that worker's row in the automatic
 * settings.
 */
#include "forms/books/erv/erv_kartice.h"

#include <QFileInfo>
#include <algorithm>

#include "forms/books/erv/erv.h"
#include "forms/books/erv/erv_kartica_auto.h"
#include "platform/base/datum_unos.h"
#include "platform/base/error.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/grid/grid_match.h"

namespace veltrano::erv {
namespace {

using S = QString;
using V = VrstaRetka;
using E = CellEditor;

// The highest whole number of a column over the data rows (an empty or
// unreadable cell counts as 0).
int najveci(const Grid& g, int stupac, int prviRed) {
    // Callers add 1 to get the next number: codes 1, 2 and 5 give 6, where counting rows would
    // give 4 and might clash later. An empty table gives 0, so numbering starts at 1.
    int n = 0;
    for (int r = prviRed; r < g.rowCount(); ++r)
        n = std::max(n, g.cell(stupac, r).trimmed().toInt());
    return n;
}

std::vector<RedKartice> redoviDrustva() {
    // Line order on the card, with the table column as the second value. bt_klijenti_acClick fills
    // entries 1 to 5 by position, so the first five must keep this order.
    return {{S("Naziv"), 1},
            {S("OIB"), 2, V::Tekst, E::Digits, 11},
            {S("Ulica"), 3},
            {S("Kućni broj"), 4},
            {S("Mjesto"), 5},
            {S("I smjena - početak"), 6, V::Vrijeme},
            {S("II smjena - početak"), 7, V::Vrijeme},
            {S("III smjena - početak"), 8, V::Vrijeme}};
}

std::vector<RedKartice> redoviRadnika() {
    // The columns run from 3 to 30 without a gap, so a card row is always the column less 2:
    // "Spol" is column 6 and row 4. The pick lists, the hints and the handling of row 4 rest on
    // this, and a line inserted in the middle would shift them all.
    std::vector<RedKartice> r = {
        {S("Ime"), 3},
        {S("Prezime"), 4},
        {S("OIB"), 5, V::Tekst, E::Digits, 11},
        {S("Spol"), 6, V::Tekst, E::List},
        {S("Datum rođenja"), 7, V::Datum, E::Date},
        {S("Državljanstvo"), 8, V::Tekst, E::DropDown},
        {S("Radna dozvola (1)"), 9},
        {S("Adresa (2)"), 10},
        {S("Obrazovanje (3)"), 11, V::Tekst, E::DropDown},
        {S("Mirovinski staž do početka rada kod poslodavca"), 12},
        {S("Datum sklapanja ugovora o radu"), 13, V::Datum, E::Date},
        {S("Datum početka rada"), 14, V::Datum, E::Date},
        {S("Naziv posla odnosno narav i vrsta rada koji radnik obavlja"), 15, V::Tekst,
         E::DropDown},
        {S("Mjesto rada"), 16, V::Tekst, E::DropDown},
        {S("Određeno ili neodređeno radno vrijeme (4)"), 17},
        {S("Vrijeme trajanja probnog rada (5)"), 18},
        {S("Trajanje pripravničkog staža (6)"), 19},
        {S("Tjedno radno vrijeme u satima (7)"), 20, V::Broj, E::Float},
        {S("Trajanje rada u inozemstvu"), 21},
        {S("Poslovi na kojima se mirovinski staž računa s povećanim trajanjem (8)"), 22},
        {S("Poslovi na kojima radnik može raditi samo nakon prethodne i redovite provjere "
           "radnih sposobnosti (9)"),
         23},
        {S("Razdoblja korištenja prava na rodiljni i roditeljski dopust (10)"), 24},
        {S("Dan prestanka radnog odnosa"), 25, V::Datum},
        {S("Razlog prestanka radnog odnosa"), 26},
        {S("Vrijeme za koje će poslodavac uplaćivati doprinos za produženo mirovinsko "
           "osiguranje za radnika stalnog sezonca"),
         27},
        {S("Početak noćnog rada"), 28, V::Vrijeme},
        {S("Kraj noćnog rada"), 29, V::Vrijeme},
        {S("Ugovoreni broj radnih sati po danu"), 30, V::Vrijeme},
    };
    return r;
}

// The pick list behind a worker card's row, or -1.
int popisRetka(int red) {
    // These are card rows, not table columns: row 13 is column 15, the name of the job. They have
    // to match the lines given the DropDown editor in redoviRadnika.
    switch (red) {
        case 6:
            return Drzavljanstva;
        case 9:
            return Obrazovanje;
        case 13:
            return NazivPosla;
        case 14:
            return MjestoRada;
        default:
            return -1;
    }
}

}  // namespace

// The grid is sized from the member redovi_, as the parameter has already been moved from, so
// redovi_ must be declared before grid_. One extra row holds the headings.
Kartica::Kartica(std::vector<RedKartice> redovi, QObject* parent)
    : QObject(parent), redovi_(std::move(redovi)), grid_(2, static_cast<int>(redovi_.size()) + 1) {
    grid_.setFixedRows(1);
    grid_.setFixedCols(1);
    grid_.setMultiLineCells(true);
    grid_.setCell(0, 0, S("Kolona"));
    grid_.setCell(1, 0, S("Unos"));
    unos_ = std::make_unique<SheetGrid>(grid_, S("Unos"), this);
    CellRule naslov{CellRange::rows(0, 0, 0, 1)};
    naslov.background = Rgb{128, 128, 128};
    naslov.foreground = Rgb{255, 255, 255};
    std::vector<CellRule> pravila = {naslov};
    for (size_t i = 0; i < redovi_.size(); ++i) {
        const RedKartice& r = redovi_[i];
        const int red = static_cast<int>(i) + 1;
        grid_.setCell(0, red, r.naziv);
        CellRule p{CellRange::cell(1, red)};
        // Only cells of the entry column get this permission; the rules for the headings and
        // labels do not grant it.
        p.canEdit = true;
        // A time line gets the time editor whatever editor its description names.
        p.editor = r.vrsta == VrstaRetka::Vrijeme ? CellEditor::Time : r.editor;
        // A length of 0 means that no limit is set.
        if (r.duljina > 0) p.maxLength = r.duljina;
        pravila.push_back(p);
        if (!r.savjet.isEmpty()) {
            CellRule h{CellRange::cell(0, red)};
            h.hint = r.savjet;
            pravila.push_back(h);
        }
    }
    unos_->setRules(std::move(pravila));
}

void Kartica::Iz_tablice(const Grid& tablica, int red) {
    // Copies text only and does not move the table's current row; Korak does both.
    for (size_t i = 0; i < redovi_.size(); ++i)
        grid_.setCell(1, static_cast<int>(i) + 1, tablica.cell(redovi_[i].stupac, red));
}

QString Kartica::Provjera() const {
    QStringList greske;
    for (size_t i = 0; i < redovi_.size(); ++i) {
        const RedKartice& r = redovi_[i];
        const QString t = grid_.cell(1, static_cast<int>(i) + 1).trimmed();
        // An empty entry is valid for every kind of line, so no field is mandatory here. The
        // callers test the name themselves.
        if (t.isEmpty()) continue;
        if (r.vrsta == V::Datum && !CitajDatum(t))
            greske << S("\"%1\": \"%2\" nije datum (dd.mm.gggg).").arg(r.naziv, t);
        else if (r.vrsta == V::Vrijeme && !CitajVrijeme(t))
            greske << S("\"%1\": \"%2\" nije vrijeme (npr. 8:00).").arg(r.naziv, t);
        else if (r.vrsta == V::Broj && !cellNumber(t))
            greske << S("\"%1\": \"%2\" nije broj.").arg(r.naziv, t);
    }
    // All the errors are gathered into one message, and an empty result means that the card may be
    // written.
    return greske.isEmpty() ? QString() : S("Ništa nije upisano:\r\n") + greske.join(S("\r\n"));
}

void Kartica::U_tablicu(Grid& tablica, int red) const {
    for (size_t i = 0; i < redovi_.size(); ++i) {
        const RedKartice& r = redovi_[i];
        // May be called only after Provjera has returned empty: the parsed time and date are
        // dereferenced without a test, and an unreadable one would have no value.
        QString t = grid_.cell(1, static_cast<int>(i) + 1);
        // Times and dates are rewritten in the program's own form, so different spellings of one
        // value are stored alike. Numbers and texts are stored as typed.
        if (r.vrsta == V::Vrijeme && !t.trimmed().isEmpty()) t = VrijemeTekst(*CitajVrijeme(t));
        if (r.vrsta == V::Datum && !t.trimmed().isEmpty()) t = DatumTekst(*CitajDatum(t));
        tablica.setCell(r.stupac, red, t);
    }
}

bool Kartica::Korak(Grid& tablica, int red, int stupac, int prvi) {
    // At either end it returns false with the table and the card unchanged, which lets a caller
    // skip its own follow-up.
    if (red < prvi || red >= tablica.rowCount()) return false;
    tablica.setCurrentCell(stupac, red);
    Iz_tablice(tablica, red);
    return true;
}

void Kartica::javi(const QString& tekst) {
    poruke_ << tekst;
    if (poruka_) poruka_(tekst);
}

bool Kartica::provjeri() {
    // Gate for the writing buttons: on an error the user gets the message and the caller must
    // stop.
    const QString greska = Provjera();
    if (greska.isEmpty()) return true;
    javi(greska);
    return false;
}

KarticaDrustva::KarticaDrustva(ObrazacErv& erv, QObject* parent)
    : QObject(parent), erv_(erv), kartica_(redoviDrustva(), this) {
    Grid& g = erv_.sg_drustva();
    // Row 0 holds the headings, so a table without a chosen data row starts at row 1.
    if (g.currentRow() < 1) g.setCurrentCell(1, 1);
    kartica_.Iz_tablice(g, red());
}

int KarticaDrustva::red() const {
    return std::max(erv_.sg_drustva().currentRow(), 1);
}

void KarticaDrustva::bt_novi_plusClick() {
    // A blank name ends the click without a message, while a failed check reports what is wrong.
    if (kartica_.vrijednost(1).trimmed().isEmpty() || !kartica_.provjeri()) return;
    erv_.ZatvoriEvidenciju();
    Grid& g = erv_.sg_drustva();
    int red = 1;
    // An empty name in row 1 means the table has no company yet, so that row is filled instead of
    // adding one. Only an added row is given a new code here.
    if (!g.cell(kNazivDrustva, 1).isEmpty()) {
        red = g.rowCount();
        g.setRowCount(red + 1);
        // Runs after the table has grown; the new row is still empty and counts as 0, so it does
        // not affect the highest code.
        g.setCell(kSifraDrustva, red, QString::number(najveci(g, kSifraDrustva, 1) + 1));
    }
    kartica_.U_tablicu(g, red);
    g.setCurrentCell(1, g.rowCount() - 1);
    erv_.DrvoDrustvaOsvjezi();
    try {
        // If saving throws, the new row stays in the table, the message is shown and NovoDrustvo
        // is not reached.
        erv_.bt_spremi_0Click();
        erv_.NovoDrustvo(g.cell(kSifraDrustva, red), g.cell(kNazivDrustva, red));
    } catch (const Error& e) {
        kartica_.javi(e.message());
    }
}

void KarticaDrustva::bt_promijeniClick() {
    if (!kartica_.provjeri()) return;
    kartica_.U_tablicu(erv_.sg_drustva(), red());
    try {
        erv_.bt_spremi_0Click();
    } catch (const Error& e) {
        kartica_.javi(e.message());
    }
    // Stands after the try block so that the tree follows the table even when saving failed, since
    // the table has changed by then.
    erv_.DrvoDrustvaOsvjezi();
}

void KarticaDrustva::bt_klijenti_acClick() {
    if (!odabir_) return;
    const std::optional<TKlijent> k = odabir_();
    // No choice made leaves the card as it is. A chosen client only fills the card; the table
    // changes when one of the writing buttons is pressed, and the shift times stay untouched.
    if (!k) return;
    kartica_.postavi(1, (*k)[TKlijent::Naziv]);
    kartica_.postavi(2, (*k)[TKlijent::Oib]);
    kartica_.postavi(3, (*k)[TKlijent::Ulica]);
    kartica_.postavi(4, (*k)[TKlijent::Broj]);
    kartica_.postavi(5, (*k)[TKlijent::Mjesto]);
}

void KarticaDrustva::bt_sljedeciClick() {
    kartica_.Korak(erv_.sg_drustva(), red() + 1, 1);
}

void KarticaDrustva::bt_prethodniClick() {
    kartica_.Korak(erv_.sg_drustva(), red() - 1, 1);
}

KarticaRadnika::KarticaRadnika(ObrazacErv& erv, QObject* parent)
    : QObject(parent), erv_(erv), kartica_(redoviRadnika(), this) {
    SheetGrid& s = kartica_.unos();
    // Row 4 is "Spol"; its two items must keep this order, because the handler below turns index 0
    // into "M" and 1 into "Ž".
    CellRule spol{CellRange::cell(1, 4)};
    spol.items = QStringList{S("M"), S("Ž")};
    s.addRule(spol);
    for (const auto& [stupac, tekst] : NasloviRadnika()) {
        // Turns the table column into its card row, so the hint for column 9 lands on the label in
        // row 7.
        CellRule h{CellRange::cell(0, stupac - 2)};
        h.hint = tekst;
        s.addRule(h);
    }
    s.setOnListFill([this](int, int red, QStringList& stavke) {
        // Other rows keep the items they came with, such as the fixed pair in row 4.
        if (popisRetka(red) >= 0) stavke = stavkeListe(red);
    });
    s.setOnComboChange([this](int, int red, int i) {
        if (red == 4 && i >= 0 && i < 2) spol_ = i == 0 ? S("M") : S("Ž");
    });
    // Accepts every value; it is used for its side effects, keeping spol_ in step and adding new
    // words to the pick lists.
    s.setOnValidate([this](int stupac, int red, QString& tekst) {
        if (stupac != 1) return true;
        if (red == 4) spol_ = tekst;
        if (popisRetka(red) >= 0) PopisRaste(red, tekst);
        return true;
    });
    Grid& g = erv_.sg_radnici();
    if (g.currentRow() < 1) g.setCurrentCell(3, 1);
    ucitaj();
}

int KarticaRadnika::red() const {
    return std::max(erv_.sg_radnici().currentRow(), 1);
}

void KarticaRadnika::ucitaj() {
    kartica_.Iz_tablice(erv_.sg_radnici(), red());
    // Has to be refreshed with every load, because bt_promijeniClick writes spol_ over the card's
    // own value.
    spol_ = erv_.sg_radnici().cell(6, red());
}

QStringList KarticaRadnika::stavkeListe(int red) const {
    const int vrsta = popisRetka(red);
    if (vrsta < 0) return {};
    // The cast is needed only because popis is not const; the list is just read here.
    const Grid& p = const_cast<ObrazacErv&>(erv_).popis(vrsta);
    QStringList stavke;
    for (int r = 0; r < p.rowCount(); ++r)
        if (!p.cell(0, r).isEmpty()) stavke << p.cell(0, r);
    // Places of work keep the order of their table, the other lists are sorted without regard to
    // case.
    if (vrsta != MjestoRada) stavke.sort(Qt::CaseInsensitive);
    return stavke;
}

void KarticaRadnika::PopisRaste(int red, const QString& vrijednost) {
    const int vrsta = popisRetka(red);
    const QString v = vrijednost.trimmed();
    if (vrsta < 0 || v.isEmpty()) return;
    Grid& p = erv_.popis(vrsta);
    for (int r = 0; r < p.rowCount(); ++r)
        if (p.cellView(0, r).compare(v, Qt::CaseInsensitive) == 0) return;
    // A table with one empty row counts as empty, so the first word goes into row 0 instead of
    // leaving a blank line above it.
    const bool prazan = p.rowCount() == 0 || (p.rowCount() == 1 && p.cell(0, 0).isEmpty());
    const int novi = prazan ? 0 : p.rowCount();
    p.setColCount(1);
    p.setRowCount(novi + 1);
    p.setCell(0, novi, v);
    try {
        ErvMapa();
        GridDatoteka::save(p, PutDatoteke(vrsta, {}));
    } catch (const Error& e) {
        // The word stays in the list in memory even when the file could not be written.
        kartica_.javi(e.message());
    }
}

void KarticaRadnika::spremi(int r) {
    try {
        // The settings row comes first and is saved on its own. One handler covers the three
        // steps, so an error in one skips those after it and shows a single message.
        AutoPostavkeRadnika(erv_, r);
        erv_.DrvoRadnici();
        erv_.RadniciSpremi();
    } catch (const Error& e) {
        kartica_.javi(e.message());
    }
}

void KarticaRadnika::upisi(int r) {
    Grid& g = erv_.sg_radnici();
    kartica_.U_tablicu(g, r);
    // The card has no line for the company, so the worker is tied to the one now open in the
    // window.
    g.setCell(kDrustvoRadnika, r, erv_.drustvo());
}

void KarticaRadnika::bt_novi_plusClick() {
    if (kartica_.vrijednost(1).trimmed().isEmpty() || !kartica_.provjeri()) return;
    erv_.ZatvoriEvidenciju();
    Grid& g = erv_.sg_radnici();
    int r = 1;
    // As with companies, an empty first row is used before a new one is added, and only an added
    // row gets new numbers.
    if (!g.cell(kIme, 1).isEmpty()) {
        r = g.rowCount();
        g.setRowCount(r + 1);
        // The ordinal and the code are counted separately, each from its own column, so the two
        // may differ.
        g.setCell(kRedniBroj, r, QString::number(najveci(g, kRedniBroj, 1) + 1));
        g.setCell(kSifraRadnika, r, QString::number(najveci(g, kSifraRadnika, 1) + 1));
    }
    upisi(r);
    spol_ = g.cell(6, r);
    g.setCurrentCell(3, g.rowCount() - 1);
    spremi(r);
}

void KarticaRadnika::bt_promijeniClick() {
    erv_.ZatvoriEvidenciju();
    if (!kartica_.provjeri()) return;
    const int r = red();
    upisi(r);
    // Written after the card, so spol_ has the last word in column 6 and a choice reported by the
    // list takes effect even if the card's cell does not hold it yet.
    erv_.sg_radnici().setCell(6, r, spol_);
    spremi(r);
}

void KarticaRadnika::bt_sljedeciClick() {
    // Taken over only when the step succeeded; at the end of the table the card still shows the
    // same worker.
    if (kartica_.Korak(erv_.sg_radnici(), red() + 1, 3)) spol_ = erv_.sg_radnici().cell(6, red());
}

void KarticaRadnika::bt_prethodniClick() {
    if (kartica_.Korak(erv_.sg_radnici(), red() - 1, 3)) spol_ = erv_.sg_radnici().cell(6, red());
}

void AutoPostavkeRadnika(ObrazacErv& erv, int redRadnika) {
    const Grid& radnici = erv.sg_radnici();
    const QString sifra = radnici.cell(kSifraRadnika, redRadnika).trimmed();
    Grid& a = erv.sg_auto();
    int r = -1;
    // The condition on r ends the search at the first row with this code. Codes are compared
    // trimmed on both sides.
    for (int i = kPrviAuto; i < a.rowCount() && r < 0; ++i)
        if (a.cellView(0, i).trimmed() == sifra) r = i;
    if (r < 0) {
        // If the first settings row exists but is blank throughout, it is reused; otherwise the
        // new row goes at the end.
        const bool prazan =
            a.rowCount() > kPrviAuto && a.rowCells(kPrviAuto).join(QString()).isEmpty();
        r = prazan ? kPrviAuto : a.rowCount();
        if (!prazan) a.setRowCount(r + 1);
        // Defaults for a new row only: 8:00 to 16:00, no shift work and the first weekly schedule.
        // An existing row keeps its settings.
        a.setCell(2, r, S("8:00"));
        a.setCell(3, r, S("16:00"));
        a.setCell(27, r, S("NE"));
        a.setCell(28, r, TjedniRasporedi().first());
    }
    // Written for old rows as well, so a changed name reaches the settings. The name goes in as
    // first name, then surname.
    a.setCell(0, r, sifra);
    a.setCell(1, r, radnici.cell(kIme, redRadnika) + u' ' + radnici.cell(kPrezime, redRadnika));
    // An error from saving passes to the caller; KarticaRadnika::spremi turns it into a message.
    erv.AutoSpremi();
}

}  // namespace veltrano::erv
