/*
 * Builds the PDMO window's fields and table, keeps its fields in step while the user types, and
 * checks what was entered. The constructor registers the field tables, sets up the grid and its
 * rules, gives starting values and wires the handlers last. The year list, the telephone parts and
 * the date edit are copied by handlers into ob_1, ob_6, ob_7 and ob_14. A typed cell and a picked
 * company both pass through celijaIzmijenjena, which cleans the text with ProvjeriCeliju and keeps
 * the finding in komentari_ under column and row. Those marks only inform; Kontrola reads the
 * values separately and returns its own list of findings.
 */
#include "forms/income/pdmo/pdmo.h"

#include <algorithm>

#include "common/identifikatori.h"
#include "common/iznosi.h"
#include "common/klijent.h"
#include "common/okvir_obveznik.h"
#include "common/xml/value_source.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"

namespace veltrano::pdmo {
namespace {

using S = QString;
using K = ControlKind;

// The number is the field's number in the form, so polje(3) is "ob_3". The document, the export
// and the report build the same names, so a field cannot be renumbered here alone.
QString polje(int n) {
    return QStringLiteral("ob_%1").arg(n);
}

// End row of the table's rules, 1048576, far below the rows in use, so that rows added later are
// covered without setting the rules again.
constexpr int kDo = 1 << 20;
// The earliest year offered in the list and accepted by Kontrola.
constexpr int kPrvaGodina = 2010;
const QString kGodina = QStringLiteral("ppo_1_godina");

// A telephone's three part edits: country code, area code, number.
QString dio(int broj, char slovo) {
    // dio(6, 'a') gives "ob_6a", a part of the telephone held in ob_6.
    return QStringLiteral("ob_%1%2").arg(broj).arg(QLatin1Char(slovo));
}

}  // namespace

// The entries are filled by position, so {} and -1 hold the places before the last text. The year
// has two controls: the list, where it is picked, and ob_1, which ppo_1_godinaChange fills and the
// checks, the export and the report read.
FieldTable PoljaPodnositelja() {
    return {
        {S("Za godinu:"), kGodina, K::Combo},
        {QString(), polje(1), K::Edit, {}, true, 4},
        {S("Storno"), polje(2), K::CheckBox},
        {S("OIB:"), polje(3), K::Edit, {}, false, 11, true, {}, -1, S("Otipkati samo broj!")},
        {S("Naziv/ime podnositelja:"), polje(9), K::Edit, {}, false, 100},
        {S("Adresa podnositelja:"), polje(10), K::Edit, {}, false, 100},
        {S("Nadležna ispostava PU:"), polje(11), K::Edit, {}, false, 100},
    };
}

// Each telephone takes four controls: ob_6 or ob_7 holds the joined number, and the edits with a,
// b and c after the name hold its parts. Only the joined field is a numbered field of the
// document; telefonChange rebuilds it from the parts.
FieldTable PoljaKontakta() {
    const QString pozivni = S("Unijeti pozivni broj");
    const QString broj = S("Unijeti broj bez pozivnog");
    const QString oblik = S("Format: +385(1)1234567 ili +385(98)123456");
    const QString samoBroj = S("Otipkati samo broj!");
    return {
        {S("Ime:"), polje(4), K::Edit, {}, false, 51},
        {S("Prezime:"), polje(5), K::Edit, {}, false, 51},
        {S("Ovdje unijeti broj (pozivni za zemlju + pozivni za mjesto + broj telefona)"),
         S("lb_telefon"), K::Label},
        {S("Telefon 1:"), polje(6), K::Edit, oblik, true, 14},
        {QString(),
         dio(6, 'a'),
         K::Edit,
         {},
         false,
         4,
         false,
         {},
         -1,
         S("Otipkati samo broj ili \"+\"!")},
        {QString(), dio(6, 'b'), K::Edit, pozivni, false, 2, true, {}, -1, samoBroj},
        {QString(), dio(6, 'c'), K::Edit, broj, false, 7, true, {}, -1, samoBroj},
        {S("Telefon 2 (opcionalno):"), polje(7), K::Edit, oblik, true, 14},
        {QString(),
         dio(7, 'a'),
         K::Edit,
         {},
         false,
         4,
         false,
         {},
         -1,
         S("Otipkati samo broj ili \"+\"!")},
        {QString(), dio(7, 'b'), K::Edit, pozivni, false, 2, true, {}, -1, samoBroj},
        {QString(), dio(7, 'c'), K::Edit, broj, false, 7, true, {}, -1, samoBroj},
        {S("Email:"), polje(8), K::Edit, {}, false, 100},
    };
}

// ob_14 gets its text from the date control "nadnevak" through nadnevakChange, so the date always
// reaches it in the same form.
FieldTable PoljaMedija() {
    const QString samoBroj = S("Otipkati samo broj!");
    return {
        {S("Broj datoteka na mediju:"), polje(12), K::Edit, {}, false, 10, true, {}, -1, samoBroj},
        {S("Broj slogova na mediju:"), polje(13), K::Edit, {}, false, 10, true, {}, -1, samoBroj},
        {S("Datum dostave medija:"), polje(14), K::Edit, {}, true, 10},
        {QString(), S("nadnevak"), K::Date},
    };
}

// The grid is registered under kTablica, the name by which sg_premije(), the checks and the export
// find it again.
FieldTable PoljaTablice() {
    return {{QString(), kTablica, K::Grid}};
}

// celijaIzmijenjena splits an entry at its slashes: the first part is the name, the second the OIB
// and all the rest the address. A name must therefore hold no slash, while an address may. The
// drop-down's items and the index its handler receives both refer to this one list, so its order
// needs no second copy.
const QStringList& MirovinskaDrustva() {
    static const QStringList d{
        S("Allianz ZB d.o.o. dr. za upr. dob. mir. fondovima/96270502244/Ulica Ivana Lučića 2A; "
          "10000 Zagreb"),
        S("CROATIA os. mir. dr. za upr. dobr. mir. f. d.o.o./81231269363/Miramarska cesta 22; "
          "10000 Zagreb"),
        S("ERSTE d.o.o. – dr. za upr. obv. i dob. mir. fond./49659289650/Ulica Ivana Lučića 2A; "
          "10000 Zagreb"),
        S("Raiffeisen dr. za upr. obv.i dobr. mir. fond. d.d./14148900600/Heinzelova ulica 44; "
          "10000 Zagreb"),
    };
    // The list is static, so the reference stays valid for the whole run.
    return d;
}

// Leaves three header rows and one empty data row: row 0 holds the groups, row 1 the column names
// and row 2 the numbers 1 to 12.
void PripremiTablicu(Grid& g) {
    // The three arrays are indexed by Stupac, so a column that is moved or added there must be
    // moved or added in each of them.
    static const int sirine[kStupaca] = {90, 150, 80, 90, 80, 90, 90, 80, 90, 80, 90, 90};
    // An empty text belongs to the group on its left; the constructor spans that group's cell over
    // it.
    static const char* const skupine[kStupaca] = {
        "Radnik", "Mirovinsko društvo", "Ugovor", "", "Iznosi", "", "", "Radnik", "",
        "",       "Mirovinsko društvo", ""};
    static const char* const nazivi[kStupaca] = {"OIB",       "OIB",      "Broj",       "Nadnevak",
                                                 "Ugovoreno", "Uplaćeno", "Oslobođeno", "Prezime",
                                                 "Ime",       "Adresa",   "Naziv",      "Adresa"};
    g.setColCount(kStupaca);
    g.setRowCount(kPrviRed + 1);
    // The header rows are fixed, so the data begins at kPrviRed, the row where the checks, the
    // export and the report also start.
    g.setFixedRows(kPrviRed);
    g.setFixedCols(0);
    g.setFloatFormat(S("%.2n"));
    for (int c = 0; c < kStupaca; ++c) {
        g.setColWidth(c, sirine[c]);
        g.setCell(c, 0, QString::fromUtf8(skupine[c]));
        g.setCell(c, 1, QString::fromUtf8(nazivi[c]));
        g.setCell(c, 2, QString::number(c + 1));
    }
}

// Builds the rules from the general to the particular: the header rows, then all data rows, then
// single columns over the same cells.
std::vector<CellRule> PravilaTablice() {
    std::vector<CellRule> p;
    p.push_back({.range = CellRange::rows(0, kPrviRed - 1),
                 .canEdit = false,
                 .canSelect = false,
                 .bold = true,
                 .align = CellAlign::Center});
    p.push_back({.range = CellRange::rows(kPrviRed, kDo),
                 .canEdit = true,
                 .editor = CellEditor::Plain,
                 .align = CellAlign::Left});
    // The reference points into p and is good only until the next push_back, which may move the
    // elements. Each rule is therefore finished at once, its further settings through p.back().
    const auto stupac = [&](int c) -> CellRule& {
        p.push_back({.range = {c, kPrviRed, c, kDo}});
        return p.back();
    };
    // An OIB has 11 digits, so the editor takes digits only and stops at that length.
    stupac(StOibRadnika).editor = CellEditor::Digits;
    p.back().maxLength = 11;
    stupac(StOibDrustva).editor = CellEditor::DropDown;
    // The list shows whole entries with name, OIB and address; after a pick the cell keeps the OIB
    // alone.
    p.back().items = MirovinskaDrustva();
    stupac(StBrojUgovora).maxLength = 30;
    stupac(StNadnevak).editor = CellEditor::Date;
    // The loop relies on nothing but the column numbers, while Kontrola also needs these three to
    // be neighbours, as it reads them as StUgovoreno + i.
    for (int c : {StUgovoreno, StUplaceno, StOslobodjeno}) {
        stupac(c).editor = CellEditor::Float;
        p.back().displayFormat = S("%.2n");
        p.back().align = CellAlign::Right;
    }
    for (int c : {StPrezime, StIme, StNazivDrustva}) stupac(c).maxLength = 50;
    for (int c : {StAdresaRadnika, StAdresaDrustva}) stupac(c).maxLength = 100;
    return p;
}

// Returns the text as the cell should keep it, together with the finding. Cleaning comes before
// the length test, so dropped characters do not count: the contract number "12, 34" becomes
// "1234", has 4 characters and is marked as shorter than 5. An empty text counts as too short in
// every column that has a check.
ProvjeraCelije ProvjeriCeliju(int stupac, const QString& tekst) {
    ProvjeraCelije r{tekst, {}};
    // A reference into the result, so what the lambdas remove is removed from the returned text as
    // well.
    QString& v = r.vrijednost;
    const auto bezZareza = [&v] { v.remove(u','); };
    const auto bezPraznina = [&v] {
        v.remove(u',');
        v.remove(u' ');
    };
    // "Tekst je kraći od N znamenaka!!" when the text has fewer than `n`
    // characters, the word as the form writes it for that length.
    const auto kraci = [&r, &v](int najmanje, const QString& poruka) {
        if (v.size() < najmanje) r.komentar = poruka;
    };
    switch (stupac) {
        case StOibRadnika:
        case StOibDrustva:
            // The length is tested first, so that a half-typed OIB is reported as short and not as
            // wrong.
            if (v.size() < 11)
                r.komentar = S("Tekst je kraći od 11 znamenaka!!");
            else if (!OibIspravan(v))
                r.komentar = S("OIB nije dobar!!");
            break;
        case StBrojUgovora:
            bezPraznina();
            kraci(5, S("Tekst je kraći od 5 znamenaka!!"));
            break;
        case StNadnevak:
            // Dropping blanks turns "01. 02. 2023" into "01.02.2023", which has the required 10
            // characters. Only the length is tested, not whether the day exists.
            bezPraznina();
            kraci(10, S("Tekst je kraći od 10 znamenaka!!"));
            break;
        case StPrezime:
        case StIme:
            bezZareza();
            kraci(2, S("Tekst je kraći od 2 znamenke!!"));
            break;
        case StAdresaRadnika:
        case StAdresaDrustva:
            bezZareza();
            kraci(30, S("Tekst je kraći od 30 znamenke!!"));
            break;
        case StNazivDrustva:
            bezZareza();
            kraci(20, S("Tekst je kraći od 20 znamenke!!"));
            break;
        // The three amounts come here: they are returned unchanged and without a finding, and are
        // judged in Kontrola, where they can be compared with each other.
        default:
            break;
    }
    return r;
}

// Replaces one character by one, so the length stays the same, and leaves every other character as
// it is. A second pass changes nothing, which the handler in povezi() relies on.
QString BezDijakritika(const QString& tekst) {
    QString t = tekst;
    for (QChar& c : t) {
        switch (c.unicode()) {
            case u'Č':
            case u'Ć':
                c = u'C';
                break;
            case u'Š':
                c = u'S';
                break;
            case u'Ž':
                c = u'Z';
                break;
            case u'Đ':
                c = u'D';
                break;
            case u'č':
            case u'ć':
                c = u'c';
                break;
            case u'š':
                c = u's';
                break;
            case u'ž':
                c = u'z';
                break;
            case u'đ':
                c = u'd';
                break;
            default:
                break;
        }
    }
    return t;
}

// The brackets are put in even when the parts are empty, so three empty parts give "()".
QString SloziTelefon(const QString& pozivniZemlje, const QString& pozivni, const QString& broj) {
    return pozivniZemlje + u'(' + pozivni + u')' + broj;
}

QString NazivDatoteke(const QString& oib) {
    return S("PDMO_") + oib + S("_01");
}

// Collects all findings instead of stopping at the first: the submitter's fields come first, then
// the rows from top to bottom. An empty list means that nothing was found.
QStringList Kontrola(const xml::ValueSource& v) {
    QStringList n;
    const auto t = [&v](int broj) { return v.control(polje(broj)).text; };
    if (!OibIspravan(t(3))) n << S("OIB podnositelja izvješća nije dobar ") + t(3);
    bool ok = false;
    const int godina = t(1).toInt(&ok);
    // Only finished years pass: with the clock in 2024 the range is 2010 to 2023. A text that is
    // no number fails through ok.
    if (!ok || godina < kPrvaGodina || godina >= Clock::today().year())
        n << S("Godina nije dobra ") + t(1);
    // A name needs 2 to 51 characters.
    const auto ime = [](const QString& s) { return s.isEmpty() || s.size() > 51 || s.size() < 2; };
    if (ime(t(4))) n << S("Ime kontakt osobe nije dobro ");
    if (ime(t(5))) n << S("Prezime kontakt osobe nije dobro ") + t(5);
    // Only the first telephone is checked, since the second is optional. It must begin with "+"
    // and hold no blank.
    if (t(6).isEmpty() || !t(6).startsWith(u'+') || t(6).contains(u' '))
        n << S("Telefon nije dobar ") + t(6);

    const QList<QStringList> redovi = v.gridRows(kTablica);
    for (int r = kPrviRed; r < redovi.size(); ++r) {
        const QStringList& red = redovi[r];
        // Grid row 3 is the first data row and is reported as "Red 1".
        const QString pocetak = S("Red %1: ").arg(r - 2);
        // value() gives an empty text for a cell beyond the end of a short row, which then fails
        // the checks below instead of reading out of bounds.
        const auto c = [&red](int s) { return red.value(s); };
        if (!OibIspravan(c(StOibRadnika)))
            n << pocetak + S("OIB radnika nije dobar ") + c(StOibRadnika);
        if (!OibIspravan(c(StOibDrustva)))
            n << pocetak + S("OIB mirovinskog društva nije dobar ") + c(StOibDrustva);
        if (c(StBrojUgovora).size() > 30 || c(StBrojUgovora).size() < 5)
            n << pocetak + S("broj ugovora nije dobar ") + c(StBrojUgovora);
        if (c(StNadnevak).size() != 10)
            n << pocetak + S("nadnevak ugovora nije dobar ") + c(StNadnevak);
        // The amounts as the XML writes them (to the cent), and their values; a
        // cell that is no number is never good.
        QString x[3];
        // A text that is no number takes part in the comparisons as 0, while broj[i] keeps its own
        // cell from passing.
        long double b[3] = {0, 0, 0};
        bool broj[3] = {true, true, true};
        for (int i = 0; i < 3; ++i) {
            const QString tekst = c(StUgovoreno + i);
            const auto vrijednost = CitajUtipkano(tekst, 2);
            broj[i] = vrijednost.has_value();
            b[i] = vrijednost.value_or(0);
            // The finding quotes a number as the XML would write it, and anything else just as it
            // was typed.
            x[i] = broj[i] ? BrojUTekstXml(b[i]) : tekst;
        }
        // An empty cell is tested on its own, because reading it as an amount gives 0 and would
        // let it pass.
        const auto dobar = [&](int i) {
            return !c(StUgovoreno + i).isEmpty() && broj[i] && x[i].size() <= 15;
        };
        const long double ugovoreno = b[0], uplaceno = b[1], oslobodjeno = b[2];
        // The amounts must fall in order: agreed, then paid, then exempt, with equal amounts
        // allowed. Each test covers the pairs its own amount is part of, so one wrong pair gives
        // two findings: with 1000, 1200 and 500, both "Ugovoreno" and "Uplaćeno" are reported,
        // while "Oslobođeno" passes.
        if (!(dobar(0) && uplaceno <= ugovoreno && oslobodjeno <= ugovoreno))
            n << pocetak + S("Ugovoreno nije dobar ") + x[0];
        if (!(dobar(1) && ugovoreno >= uplaceno && oslobodjeno <= uplaceno))
            n << pocetak + S("Uplaćeno nije dobar ") + x[1];
        if (!(dobar(2) && oslobodjeno <= ugovoreno && oslobodjeno <= uplaceno))
            n << pocetak + S("Oslobođeno nije dobar: ") + x[2];
    }
    return n;
}

// The order matters: the fields must be registered before grid() can find the table, and the sheet
// must exist before the rules and handlers are set on it.
ObrazacPdmo::ObrazacPdmo(ControlRegistry& kontrole, QObject* parent)
    : MotorStranice(parent), kontrole_(kontrole) {
    for (const FieldTable& t :
         {PoljaPodnositelja(), PoljaKontakta(), PoljaMedija(), PoljaTablice()})
        kontrole_.addFields(t);
    PripremiTablicu(grid());
    tablica_ = std::make_unique<SheetGrid>(grid(), kTablica);
    tablica_->setRules(PravilaTablice());
    // The groups of the first header row over their columns.
    for (const auto& [stupac, broj] : {std::pair{StBrojUgovora, 2}, std::pair{StUgovoreno, 3},
                                       std::pair{StPrezime, 3}, std::pair{StNazivDrustva, 2}})
        tablica_->setSpan(stupac, 0, broj);
    // A cell's check marks it with a comment, shown as its hint.
    tablica_->setOnFormat([this](int stupac, int red, CellFormat& f) {
        const QString k = komentari_.value({stupac, red});
        if (!k.isEmpty()) f.hint = k;
    });
    tablica_->setOnValidate(
        [this](int stupac, int red, QString& v) { return celijaIzmijenjena(stupac, red, v); });
    // A picked entry takes the same path as a typed one, which shortens v to the OIB; v is then
    // written back so that the cell does not keep the whole entry.
    tablica_->setOnComboChange([this](int stupac, int red, int indeks) {
        if (stupac != StOibDrustva || indeks < 0 || indeks >= MirovinskaDrustva().size()) return;
        QString v = MirovinskaDrustva()[indeks];
        celijaIzmijenjena(stupac, red, v);
        grid().setCell(stupac, red, v);
    });
    sg_premije().setSheet(tablica_.get());

    // Item 0 is a prompt and not a year. ppo_1_godinaChange ignores it, so ob_1 keeps the default
    // year until another is picked.
    QStringList godine{S("Godina ...")};
    for (int g : Godine(kPrvaGodina)) godine << QString::number(g);
    k<ComboControl>(kGodina).setItems(godine);
    k<ComboControl>(kGodina).setItemIndex(0);
    k<EditControl>(polje(1)).setText(QString::number(ZadanaGodina()));
    // These values and the date below are set before povezi() attaches the handlers, so they do
    // not yet write anything to ob_6, ob_7 or ob_14.
    for (int t : {6, 7}) {
        k<EditControl>(dio(t, 'a')).setText(S("+385"));
        k<EditControl>(dio(t, 'b')).setText(S("1"));
    }
    k<DateControl>(S("nadnevak")).setDate(Clock::today());
    // The marks of moved rows would stand on other rows.
    alati_ = std::make_unique<AlatiRedova>(kontrole_, grid(), kPrviRed, [this](bool pomaknuti) {
        if (pomaknuti) komentari_.clear();
    });
    povezi();
}

// Looks the control up by name on each call, so it works only once the constructor has registered
// the fields.
GridControl& ObrazacPdmo::sg_premije() const {
    return kontrole_.get<GridControl>(kTablica);
}

void ObrazacPdmo::povezi() {
    k<ComboControl>(kGodina).setOnChange([this] { ppo_1_godinaChange(); });
    for (int t : {6, 7}) {
        auto& zemlja = k<EditControl>(dio(t, 'a'));
        // Applies to the whole text, not to one key, and lets an empty text through, so the field
        // can be cleared.
        zemlja.setTypingRule([](const QString& s) {
            return std::all_of(s.begin(), s.end(),
                               [](QChar c) { return c.isDigit() || c == u'+'; });
        });
        zemlja.setOnChange([this, t] { telefonChange(t); });
        auto& pozivni = k<EditControl>(dio(t, 'b'));
        // The area code is typed without its leading zero: "01" is "1".
        pozivni.setOnChange([this, t] {
            auto& e = k<EditControl>(dio(t, 'b'));
            if (e.text().startsWith(u'0')) {
                QString s = e.text();
                while (s.startsWith(u'0')) s.remove(0, 1);
                e.setText(s);
                return;  // the change of the text sets the telephone
            }
            telefonChange(t);
        });
        k<EditControl>(dio(t, 'c')).setOnChange([this, t] { telefonChange(t); });
    }
    // Setting the text raises the change again; the comparison ends it there, as the replaced text
    // holds none of the letters any more.
    for (int n : {4, 5})
        k<EditControl>(polje(n)).setOnChange([this, n] {
            auto& e = k<EditControl>(polje(n));
            const QString bez = BezDijakritika(e.text());
            if (bez != e.text()) e.setText(bez);
        });
    k<DateControl>(S("nadnevak")).setOnChange([this] { nadnevakChange(); });
}

// Copies the picked year into ob_1. With the clock in 2024, picking 2024 writes 2023 and then
// raises the error, so ob_1 already holds an allowed year when the message appears.
void ObrazacPdmo::ppo_1_godinaChange() {
    auto& c = k<ComboControl>(kGodina);
    if (c.itemIndex() <= 0) return;
    const int godina = c.text().toInt();
    const int tekuca = Clock::today().year();
    if (godina >= tekuca) {
        k<EditControl>(polje(1)).setText(QString::number(tekuca - 1));
        throw Error(S("Godina ne smije biti manja od 2010 niti veća od prethodne!!!"));
    }
    k<EditControl>(polje(1)).setText(c.text());
}

// Replaces the whole joined number, including one that Servis wrote there directly.
void ObrazacPdmo::telefonChange(int broj) {
    k<EditControl>(polje(broj))
        .setText(SloziTelefon(k<EditControl>(dio(broj, 'a')).text(),
                              k<EditControl>(dio(broj, 'b')).text(),
                              k<EditControl>(dio(broj, 'c')).text()));
}

void ObrazacPdmo::nadnevakChange() {
    const QDate d = k<DateControl>(S("nadnevak")).date();
    // An invalid date leaves the earlier text in ob_14.
    if (d.isValid()) k<EditControl>(polje(14)).setText(d.toString(S("dd.MM.yyyy")));
}

// The text is passed in and out: the caller gets back the cleaned one. A finding does not refuse
// the entry, it only marks the cell. Header rows are turned away before anything is stored.
bool ObrazacPdmo::celijaIzmijenjena(int stupac, int red, QString& vrijednost) {
    if (red < kPrviRed) return false;
    // An item of the companies' list: its OIB in the cell, its name and
    // address in columns 11 and 12.
    if (stupac == StOibDrustva && vrijednost.count(u'/') >= 2) {
        const QStringList d = vrijednost.split(u'/');
        vrijednost = d.value(1).trimmed();
        QString naziv = d.value(0).trimmed();
        // Joining the rest again keeps any slash within the address.
        QString adresa = d.mid(2).join(u'/').trimmed();
        grid().setCell(StNazivDrustva, red, naziv);
        oznaci(StNazivDrustva, red, ProvjeriCeliju(StNazivDrustva, naziv).komentar);
        grid().setCell(StAdresaDrustva, red, adresa);
        oznaci(StAdresaDrustva, red, ProvjeriCeliju(StAdresaDrustva, adresa).komentar);
    }
    const ProvjeraCelije p = ProvjeriCeliju(stupac, vrijednost);
    vrijednost = p.vrijednost;
    oznaci(stupac, red, p.komentar);
    return true;
}

// An empty finding removes the old mark, so a corrected cell loses its hint.
void ObrazacPdmo::oznaci(int stupac, int red, const QString& komentar) {
    if (komentar.isEmpty())
        komentari_.remove({stupac, red});
    else
        komentari_.insert({stupac, red}, komentar);
}

void ObrazacPdmo::bt_tablica_red_brisiClick() {
    alati_->obrisi();
}

void ObrazacPdmo::bt_tablica_red_dodajClick() {
    alati_->dodaj();
}

void ObrazacPdmo::bt_red_dodajClick() {
    alati_->dodajNaKraj();
}

void ObrazacPdmo::bt_goreClick() {
    alati_->naPocetak();
}

void ObrazacPdmo::bt_doljeClick() {
    alati_->naKraj();
}

// Overwrites the four fields with the client's data. A person is entered by first name and
// surname, anyone else by the client's name.
void Klijent(ControlRegistry& kontrole, const TKlijent& t) {
    const auto k = [&kontrole](const QString& ime) -> EditControl& {
        return kontrole.get<EditControl>(ime);
    };
    k(polje(3)).setText(t[TKlijent::Oib]);
    k(polje(9)).setText(t.osoba() ? t[TKlijent::Ime] + u' ' + t[TKlijent::Prezime]
                                  : t[TKlijent::Naziv]);
    k(polje(10)).setText(t[TKlijent::Ulica] + u' ' + t[TKlijent::Broj] + S(", ") +
                         t[TKlijent::Mjesto]);
    k(polje(11)).setText(t[TKlijent::PodrucniUred] + S(", Ispostava ") + t[TKlijent::Ispostava]);
}

// Fills the contact fields from the service data; the second telephone is left as it is.
void Servis(ControlRegistry& kontrole, const PodaciServisa& p) {
    const auto k = [&kontrole](const QString& ime) -> EditControl& {
        return kontrole.get<EditControl>(ime);
    };
    // Trimmed first, as a leading blank would otherwise be taken for the split and leave the first
    // name empty.
    const QString voditelj = p.voditelj.trimmed();
    const qsizetype blank = voditelj.indexOf(u' ');
    // Without a blank the whole name goes to ob_4 and ob_5 is emptied. The test is needed for
    // ob_5, since mid(-1 + 1) would return the whole name a second time.
    k(polje(4)).setText(blank < 0 ? voditelj : voditelj.left(blank).trimmed());
    k(polje(5)).setText(blank < 0 ? QString() : voditelj.mid(blank + 1).trimmed());
    k(polje(6)).setText(TelefonZaXml(p.pozivni + p.telefon));
    k(polje(8)).setText(p.email);
}

// Marks are kept by position, so those of the previous document would show on the new one's cells.
void ObrazacPdmo::dokumentNov() {
    komentari_.clear();
}

void ObrazacPdmo::dokumentProcitan() {
    // The marks follow the cells as they were read.
    komentari_.clear();
    for (int r = kPrviRed; r < grid().rowCount(); ++r)
        for (int c = 0; c < kStupaca; ++c) {
            const QString t = grid().cell(c, r);
            // Empty cells are skipped, or a blank row would be marked as too short in nearly every
            // column. Only the finding is used; the text read from the file is not changed.
            if (!t.isEmpty()) oznaci(c, r, ProvjeriCeliju(c, t).komentar);
        }
}

}  // namespace veltrano::pdmo
