#include "forms/income/idd/idd.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/datoteke.h"
#include "common/datumi.h"
#include "common/iznosi.h"
#include "common/klijent.h"
#include "common/osnovni_podaci.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid_match.h"

namespace veltrano::idd {
namespace {

using S = QString;
using K = ControlKind;

constexpr int kPrvaGodina = 2010;

// The columns' cells of the listed rows.
void zakljucaj(std::vector<CellRange>& z, std::initializer_list<int> stupci,
               std::initializer_list<int> redovi) {
    for (int c : stupci)
        for (int r : redovi) z.push_back(CellRange::cell(c, r));
}

QStringList tekstovi(std::initializer_list<const char*> t) {
    QStringList out;
    for (const char* s : t) out << S::fromUtf8(s);
    return out;
}

VrstaIdd napraviIdd() {
    VrstaIdd v;
    v.forma = 9;
    v.kod = S("IDD");
    v.naslov = S("Obrazac IDD");
    v.filter = S("IDD (*.idd)|*.idd");
    v.filterOtvaranja = S("IDD (*.idd)|*.idd|IDD (*.idd)|*.idd");
    v.brojPolja = 12;
    // The stamp and the compiler stay for the next report.
    v.noviZadrzava = {unos(11), unos(12)};
    v.vrijemePredaje = true;
    v.imePrvo = false;
    v.stupaca = 9;
    v.redaka = 20;
    v.fiksnih = 4;
    v.sirine = {40, 250, 100, 100, 100, 100, 100, 100, 100};
    v.celije = {kTablica, 4, 19, 2, 8};
    v.redBroja = 4;
    v.stupacUkupno = 8;
    v.natpisi = {
        {0, 0, "A)", 1, 3},
        {1, 0, "Opis", 1, 3},
        {2, 0, "B) VRSTE PRIMITAKA OD KOJIH SE UTVRĐUJE DRUGI DOHODAK", 7, 1},
        {2, 1, "PRIMICI IZ ČL. 32. ST. 3. ZAKONA (1) I OSTALI", 2, 1},
        {4, 1, "PRIMICI IZ ČLANKA 32. STAVAK 5. ZAKONA", 3, 1},
        {7, 1, "PRIMICI UČENIKA I STUDENATA", 1, 2},
        {8, 1, "UKUPNO (3+4+5+6+7+8)", 1, 2},
        {2, 2, "PROPISANA OBVEZA DOPRINOSA"},
        {3, 2, "IZUZETI OD OBVEZE DOPRINOSA (2)"},
        {4, 2, "AUTORSKO I UMJET. DJELO"},
        {5, 2, "ŠPORTAŠI UMJETNICI NOVINARI"},
        {6, 2, "NEREZIDENTI"},
    };
    v.brojeviRedaka = tekstovi({"1", "1.", "2.", "3.", "4.", "5.", "5.1", "5.2", "5.3", "5.4",
                                "5.5", "5.6", "6.", "7.", "8.", "9.", "10."});
    v.tekstoviRedaka = tekstovi({
        "BROJ PRIMATELJA",
        "ISPLAĆENI PRIMICI",
        "IZDACI",
        "OSNOVICA ZA OBRAČUN DOPRINOSA",
        "IZNOSI OBRAČUNANIH DOPRINOSA",
        "doprinos za mirovinsko osiguranje",
        "doprinos mir. osiguranje u određenim okolnostima",
        "doprinos za mir. osig. na temelju individ. kap. šted.",
        "doprinos za zdravstveno osiguranje",
        "posebni doprinos za zdr. osig. zaštite zdr. na radu",
        "posebni doprinos za korištenje zdr. zaštite u inoz.",
        "IZDACI ZA DOPRINOSE (čl. 32. st. 4. Zakona)",
        "OSNOVICA ZA OBRAČUN POREZA (2 -3 -6)",
        "predujam poreza na dohodak",
        "prirez porezu na dohodak",
        "UPLAĆENI POREZ NA DOHODAK I PRIREZ",
    });
    zakljucaj(v.zakljucane, {2}, {6, 8, 10, 13});
    zakljucaj(v.zakljucane, {3}, {6, 7, 8, 9, 10, 11, 12, 13, 15});
    zakljucaj(v.zakljucane, {4, 5}, {7, 8, 9, 10, 11, 12, 13, 15});
    zakljucaj(v.zakljucane, {6}, {8, 10, 13, 14});
    zakljucaj(v.zakljucane, {7}, {6, 8, 9, 11, 12, 15});
    zakljucaj(v.zakljucane, {8}, {8});
    v.boja = {207, 231, 250};
    // Line 4 = 2 - 3 where the column has one; line 7 = 2 - 3 - 6;
    // line 10 = 8 + 9.
    v.izvedeni = {
        {{5, 6, 15}, {2, 6, 7}, 7, {{5, 1}, {6, -1}}},
        {{5, 6, 15}, {}, 16, {{5, 1}, {6, -1}, {15, -1}}},
        {{17, 18}, {}, 19, {{17, 1}, {18, 1}}},
    };
    v.uvodIspisa =
        S("o drugom dohotku, obračunanom i uplaćenom porezu na dohodak i prirezu te doprinosima "
          "za obvezna osiguranja u mjesecu ");
    v.uputa = S("UPUTA O POPUNJAVANJU OBRASCA IDD");
    return v;
}

VrstaIdd napraviIdd1() {
    VrstaIdd v;
    v.forma = 10;
    v.kod = S("IDD-1");
    v.naslov = S("Obrazac IDD-1");
    v.filter = S("IDD-1 (*.idj)|*.idj");
    v.filterOtvaranja = S("IDD-1 (*.idj)|*.idj|IDD-1 (*.idj)|*.idj");
    v.brojPolja = 16;
    v.vrijemePredaje = false;
    v.imePrvo = true;
    v.stupaca = 8;
    v.redaka = 15;
    v.fiksnih = 3;
    v.sirine = {40, 220, 100, 100, 100, 100, 100, 100};
    v.celije = {kTablica, 3, 14, 2, 7};
    v.redBroja = 3;
    v.stupacUkupno = 7;
    v.natpisi = {
        {0, 0, "A)", 1, 2},
        {1, 0, "OPIS I VRSTA DOPRINOSA", 1, 2},
        {2, 0, "B) OBVEZE DOPRINOSA (2) TE IZNOSI DOPRINOSA", 6, 1},
        {2, 1, "ČLANAK 76."},
        {3, 1, "ČLANCI 56. i 163. točka 1. i 3."},
        {4, 1, "ČLANAK 122."},
        {5, 1, "ČLANAK 179."},
        {6, 1, "ČLANCI: 47, 99, 135, 139, 143, 147, 163, 175 i 196"},
        {7, 1, "UKUPNO (3+4+5+6+7)"},
    };
    v.brojeviRedaka = tekstovi(
        {"1", "1.", "2.", "3.", "3.1", "3.2", "3.3", "3.4", "3.5", "3.6", "3.7", "3.8", "3.9"});
    v.tekstoviRedaka = tekstovi({
        "BROJ PRIMATELJA/OSIGURANIKA",
        "IZNOS OSNOVICE/NAKNADE",
        "VRSTE DOPRINOSA",
        "doprinos za mirovinsko osiguranje",
        "dodatni doprinos za mir. osiguranje za staž osiguranja s povećanim trajanjem",
        "posebni doprinos za mirovinsko osiguranje za osobe osigurane u određenim okolnostima",
        "doprinos za mirovinsko osiguranje na temelju individualne kapitalizirane štednje",
        "dodatni doprinos za mir. osiguranje na temelju indiv. kapit. štednje za staž osig. s "
        "povećanim trajanjem",
        "doprinos za zdravstveno osiguranje",
        "doprinos za zdr. osiguranje zaštite zdravlja na radu",
        "posebni doprinos za zdr. osiguranje zaš. zdr. na radu",
        "posebni doprinos za kor. zdr. zaštite u inozemstvu",
    });
    zakljucaj(v.zakljucane, {2, 3, 4, 5, 6, 7}, {5, 14});
    zakljucaj(v.zakljucane, {2}, {7, 8, 10, 13});
    zakljucaj(v.zakljucane, {3}, {7, 10});
    zakljucaj(v.zakljucane, {4}, {7, 8, 10, 11, 12, 13});
    zakljucaj(v.zakljucane, {5}, {6, 7, 8, 10, 11, 12, 13});
    v.boja = {236, 233, 216};
    v.uvodIspisa =
        S("o isplaćenoj naknadi plaće te o osnovicama i obračunanim i uplaćenim doprinosima za "
          "obvezna osiguranja u mjesecu ");
    v.uputa = S("UPUTA O POPUNJAVANJU OBRASCA IDD-1");
    return v;
}

QString tekst(const ControlRegistry& k, const QString& ime) {
    if (const auto* e = k.find<EditControl>(ime)) return e->text();
    return {};
}

// A computed cell as the table keeps it: a count as a whole number, an
// amount with two decimals and the decimal comma, no thousands separator.
QString tekstIzracuna(long double broj, bool cijeli) {
    if (cijeli) return QString::number(std::llround(broj));
    return formatFloat(static_cast<double>(Zaokruzi2(broj)), S("%.2f"));
}

}  // namespace

QString unos(int n) {
    return QStringLiteral("unos_%1").arg(n);
}

const VrstaIdd& Idd() {
    static const VrstaIdd v = napraviIdd();
    return v;
}

const VrstaIdd& Idd1() {
    static const VrstaIdd v = napraviIdd1();
    return v;
}

FieldTable PoljaPodnositelja(const VrstaIdd& v) {
    const QString samoBroj = S("Otipkati samo broj!");
    return {
        {S("Naziv tvrtke:"), unos(3), K::Edit, {}, false, 128},
        {S("Ime:"), unos(9), K::Edit, {}, false, 64},
        {S("Prezime:"), unos(10), K::Edit, {}, false, 64},
        {S("Mjesto:"), unos(4), K::Edit, {}, false, 128},
        {S("Ulica:"), unos(7), K::Edit, {}, false, 128},
        {S("Broj:"), unos(8), K::Edit, {}, false, 10},
        {v.forma == Idd().forma ? S("Porezni broj:") : S("OIB:"),
         unos(5),
         K::Edit,
         {},
         false,
         11,
         true,
         {},
         -1,
         samoBroj},
    };
}

FieldTable PoljaRazdoblja() {
    return {
        {S("Mjesec:"), kMjesec, K::Combo},
        {QString(), unos(1), K::Edit, {}, true, 3},
        {S("Godina:"), kGodina, K::Combo},
        {QString(), unos(2), K::Edit, {}, true, 5},
    };
}

FieldTable PoljaSastavljanja(const VrstaIdd& v) {
    FieldTable t = {
        {S("Datum sastavljanja:"), kDatum, K::Date},
        {QString(), unos(6), K::Edit, {}, false, 40},
    };
    if (v.vrijemePredaje) {
        t.push_back({S("Vrijeme sastavljanja:"), kVrijeme, K::Date});
        t.push_back({S("Datum i vrijeme sastavljanja:"), unos(11), K::Edit, {}, true, 19});
        t.push_back({S("Sastavio (ime i prezime):"), unos(12), K::Edit, {}, false, 128});
    }
    return t;
}

FieldTable PoljaObveznika() {
    const QString samoBroj = S("Otipkati samo broj!");
    return {
        {S("Ime:"), unos(11), K::Edit, {}, false, 64},
        {S("Prezime:"), unos(12), K::Edit, {}, false, 64},
        {S("Mjesto:"), unos(13), K::Edit, {}, false, 128},
        {S("Ulica:"), unos(14), K::Edit, {}, false, 128},
        {S("Broj:"), unos(15), K::Edit, {}, false, 10},
        {S("OIB:"), unos(16), K::Edit, {}, false, 11, true, {}, -1, samoBroj},
    };
}

FieldTable PoljaTablice(const VrstaIdd& v) {
    FieldTable t = {{QString(), kTablica, K::Grid}};
    if (v.forma == Idd().forma) {
        t.push_back({S("1 Zakon o porezu na dohodak"), S("lb_napomena_1"), K::Label});
        t.push_back({S("2 Prema članku 209. Zakona o doprinosima"), S("lb_napomena_2"), K::Label});
    }
    return t;
}

void PripremiTablicu(Grid& g, const VrstaIdd& v) {
    g.setColCount(v.stupaca);
    g.setRowCount(v.redaka);
    g.setFixedRows(v.fiksnih);
    g.setFixedCols(2);
    g.setFloatFormat(S("%.2f"));
    for (int c = 0; c < v.stupaca; ++c) g.setColWidth(c, v.sirine[static_cast<size_t>(c)]);
    for (const Natpis& n : v.natpisi) g.setCell(n.stupac, n.red, S::fromUtf8(n.tekst));
    // The row that numbers the columns, then the lines.
    const int brojevi = v.fiksnih - 1;
    for (int c = 0; c < v.stupaca; ++c) g.setCell(c, brojevi, QString::number(c + 1));
    for (int i = 0; i < v.brojeviRedaka.size(); ++i) g.setCell(0, brojevi + i, v.brojeviRedaka[i]);
    for (int i = 0; i < v.tekstoviRedaka.size(); ++i)
        g.setCell(1, v.fiksnih + i, v.tekstoviRedaka[i]);
}

std::vector<CellSpan> SpojeneCelije(const VrstaIdd& v) {
    std::vector<CellSpan> s;
    for (const Natpis& n : v.natpisi)
        if (n.stupaca > 1 || n.redaka > 1) s.push_back({n.stupac, n.red, n.stupaca, n.redaka});
    return s;
}

std::vector<CellRule> PravilaTablice(const VrstaIdd& v) {
    const dokument::FiksnaTablica& c = v.celije;
    std::vector<CellRule> p;
    p.push_back({.range = CellRange::rows(0, v.fiksnih - 1),
                 .canEdit = false,
                 .bold = true,
                 .align = CellAlign::Center,
                 .textHint = true});
    p.push_back({.range = {0, v.fiksnih, 0, c.zadnjiRed}, .align = CellAlign::Center});
    p.push_back(
        {.range = {1, v.fiksnih, 1, c.zadnjiRed}, .align = CellAlign::Left, .textHint = true});
    p.push_back({.range = {c.prviStupac, c.prviRed, c.zadnjiStupac, c.zadnjiRed},
                 .canEdit = true,
                 .editor = CellEditor::Float,
                 .maxLength = 18,
                 .align = CellAlign::Right,
                 .displayFormat = S("%.2n")});
    // The count of recipients is a whole number.
    p.push_back({.range = {c.prviStupac, v.redBroja, c.zadnjiStupac, v.redBroja},
                 .displayFormat = S("%.0n")});
    for (const CellRange& z : v.zakljucane)
        p.push_back({.range = z, .canEdit = false, .background = v.boja});
    return p;
}

long double BrojCelije(const SheetGrid& t, const VrstaIdd& v, int stupac, int red) {
    const long double broj = t.floatAt(stupac, red);
    if (red == v.redBroja && broj != std::floor(broj))
        throw Error(S("Cell does not contain integer value\nTablica \"%1\", redak %2, stupac %3: "
                      "\"%4\" nije cijeli broj.")
                        .arg(t.name())
                        .arg(red)
                        .arg(stupac)
                        .arg(t.grid().cell(stupac, red)));
    return broj;
}

void Preracunaj(SheetGrid& t, const VrstaIdd& v, int stupac, int red) {
    const dokument::FiksnaTablica& c = v.celije;
    if (stupac < c.prviStupac || stupac >= v.stupacUkupno || red < c.prviRed || red > c.zadnjiRed)
        return;
    // The new cells, read before those of the table, written at the end.
    std::map<std::pair<int, int>, long double> nove;
    const auto broj = [&](int s, int r) {
        const auto it = nove.find({s, r});
        return it != nove.end() ? it->second : BrojCelije(t, v, s, r);
    };
    const auto ukupno = [&](int r) {
        long double z = 0;
        for (int s = c.prviStupac; s < v.stupacUkupno; ++s) z += broj(s, r);
        nove[{v.stupacUkupno, r}] = r == v.redBroja ? z : Zaokruzi2(z);
    };
    ukupno(red);
    for (const IzvedeniRed& d : v.izvedeni) {
        if (std::find(d.okidaci.begin(), d.okidaci.end(), red) == d.okidaci.end()) continue;
        if (!d.stupci.empty() &&
            std::find(d.stupci.begin(), d.stupci.end(), stupac) == d.stupci.end())
            continue;
        long double z = 0;
        for (const auto& [r, predznak] : d.clanovi) z += predznak * broj(stupac, r);
        nove[{stupac, d.cilj}] = Zaokruzi2(z);
        ukupno(d.cilj);
    }
    for (const auto& [celija, iznos] : nove)
        t.grid().setCell(celija.first, celija.second,
                         tekstIzracuna(iznos, celija.second == v.redBroja));
}

void Klijent(ControlRegistry& kontrole, const TKlijent& t) {
    // The submitter is taken only while "Referentna" is shown.
    if (const auto* p = kontrole.find<PageControl>(kStranice); p && p->activePage() > 0) return;
    const auto k = [&kontrole](int n) -> EditControl& {
        return kontrole.get<EditControl>(unos(n));
    };
    k(5).setText(t[TKlijent::Oib]);
    if (!t.osoba()) {
        k(3).setText(t[TKlijent::Naziv]);
        k(9).setText(QString());
        k(10).setText(QString());
    } else {
        k(9).setText(t[TKlijent::Ime]);
        k(10).setText(t[TKlijent::Prezime]);
        k(3).setText(QString());
    }
    k(4).setText(t[TKlijent::Mjesto]);
    k(7).setText(t[TKlijent::Ulica]);
    k(8).setText(t[TKlijent::Broj]);
}

QString NazivDatoteke(const ControlRegistry& k, const VrstaIdd& v) {
    QString naziv = tekst(k, unos(3));
    if (naziv.isEmpty())
        naziv = v.imePrvo ? tekst(k, unos(9)) + u'_' + tekst(k, unos(10))
                          : tekst(k, unos(10)) + u'_' + tekst(k, unos(9));
    return NazivDokumenta(v.naslov, naziv, tekst(k, unos(2)).left(4)) + u'_' +
           tekst(k, unos(1)).remove(u'.');
}

dokument::DokumentSTablicama DokumentIdd(const VrstaIdd& v) {
    return dokument::DokumentSTablicama(
        dokument::DocumentLayout(dokument::LineStyle::RedakZarez).family(S("unos_"), v.brojPolja),
        {v.celije});
}

OpisDokumenta OpisDokumentaIdd(const VrstaIdd& v) {
    OpisDokumenta d;
    d.naslov = v.naslov;
    d.raspored = DokumentIdd(v).raspored();
    d.filter = v.filter;
    d.filterOtvaranja = v.filterOtvaranja;
    // No recent list: every save adds its archive row unless the file is listed.
    d.kodArhive = v.kod;
    d.forma = v.forma;
    d.tab = 0;
    d.poljeNaziva = unos(3);
    d.poljeImena = unos(9);
    d.poljePrezimena = unos(10);
    d.datotekaUNaslovu = true;
    d.noviZadrzava = v.noviZadrzava;
    d.nazivDatoteke = [&v](const ControlRegistry& k) { return NazivDatoteke(k, v); };
    // The fields and every cell of the table's lines; opening changes
    // nothing else and recomputes nothing.
    d.pisi = [&v](const ControlRegistry& k, const QString& put) { DokumentIdd(v).save(k, put); };
    d.citaj = [&v](ControlRegistry& k, const QString& put) { DokumentIdd(v).open(k, put); };
    d.nakonNovog = [&v](ControlRegistry& k) { DokumentIdd(v).isprazni(k); };
    return d;
}

ObrazacIdd::ObrazacIdd(ControlRegistry& kontrole, const VrstaIdd& vrsta, QObject* parent)
    : MotorStranice(parent), kontrole_(kontrole), vrsta_(vrsta) {
    for (const FieldTable& t : {PoljaPodnositelja(vrsta), PoljaRazdoblja(),
                                PoljaSastavljanja(vrsta), PoljaTablice(vrsta)})
        kontrole_.addFields(t);
    if (vrsta.brojPolja > 12) kontrole_.addFields(PoljaObveznika());
    if (!kontrole_.find(kStranice)) kontrole_.add<PageControl>(kStranice);
    k<PageControl>(kStranice).setPages({S("Referentna"), S("Podaci")});
    k<PageControl>(kStranice).setActivePage(0);

    PripremiTablicu(grid(), vrsta_);
    tablica_ = std::make_unique<SheetGrid>(grid(), kTablica);
    tablica_->setRules(PravilaTablice(vrsta_));
    for (const CellSpan& s : SpojeneCelije(vrsta_)) tablica_->setSpan(s.col, s.row, s.cols, s.rows);
    tablica_->setOnValidate(
        [this](int stupac, int red, QString& v) { return sg_1CellValidate(stupac, red, v); });
    // A cell that stops the recalculation changes nothing, the typed one
    // neither.
    tablica_->setRestoresOnError(true);
    k<GridControl>(kTablica).setSheet(tablica_.get());

    QStringList mjeseci{S("Mjesec ...")};
    for (int m = 1; m <= 12; ++m) mjeseci << QString::number(m) + u'.';
    k<ComboControl>(kMjesec).setItems(mjeseci);
    k<ComboControl>(kMjesec).setItemIndex(0);
    QStringList godine{S("Godina ...")};
    for (int g : Godine(kPrvaGodina)) godine << QString::number(g) + u'.';
    k<ComboControl>(kGodina).setItems(godine);
    k<ComboControl>(kGodina).setItemIndex(0);
    k<EditControl>(unos(1)).setText(S("1."));
    k<EditControl>(unos(2)).setText(QString::number(Clock::today().year()) + u'.');

    k<ComboControl>(kMjesec).setOnChange([this] { cb_mjesecChange(); });
    k<ComboControl>(kGodina).setOnChange([this] { cb_godinaChange(); });
    PoveziNazivIliOsobu(kontrole_, {unos(3), unos(9), unos(10), {}});
    if (vrsta_.vrijemePredaje) {
        k<DateControl>(kVrijeme).setShowsTime(true);
        PoveziPredaju(kontrole_, {kDatum, kVrijeme, unos(6), unos(11)});
        k<DateControl>(kVrijeme).setTime(Clock::now().time());
    } else {
        k<DateControl>(kDatum).setOnChange([this] { deIDAcceptDate(); });
    }
    k<DateControl>(kDatum).setDate(Clock::today());
}

Grid& ObrazacIdd::grid() const {
    return kontrole_.get<GridControl>(kTablica).grid();
}

void ObrazacIdd::cb_mjesecChange() {
    const auto& c = k<ComboControl>(kMjesec);
    if (c.itemIndex() > 0) k<EditControl>(unos(1)).setText(c.text());
}

void ObrazacIdd::cb_godinaChange() {
    const auto& c = k<ComboControl>(kGodina);
    if (c.itemIndex() > 0) k<EditControl>(unos(2)).setText(c.text());
}

void ObrazacIdd::deIDAcceptDate() {
    const auto& d = k<DateControl>(kDatum);
    if (d.date().isValid()) k<EditControl>(unos(6)).setText(DatumRijecima(d.text()));
}

bool ObrazacIdd::sg_1CellValidate(int stupac, int red, QString& vrijednost) {
    if (red == vrsta_.redBroja && vrsta_.celije.sadrzi(stupac, red)) {
        // A count typed with decimals is no count.
        const std::optional<long double> n = CitajUtipkano(vrijednost, 0);
        if (n && *n != std::floor(*n))
            throw Error(S("U retku 1. upisuje se broj primatelja, cijeli broj: \"%1\" to nije.")
                            .arg(vrijednost));
    }
    Preracunaj(*tablica_, vrsta_, stupac, red);
    return true;
}

}  // namespace veltrano::idd
