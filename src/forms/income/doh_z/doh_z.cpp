#include "forms/income/doh_z/doh_z.h"

#include "common/iznosi.h"
#include "common/klijent.h"
#include "common/okvir_obveznik.h"
#include "common/porezne_uprave.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"

namespace veltrano::doh_z {
namespace {

using S = QString;
using K = ControlKind;

// Last row for a rule that is to cover a whole column: 1 << 20 is 1048576, far above the nine rows
// of the attachment list.
constexpr int kDo = 1 << 20;
// The distribution table's columns: OIB, share, income, more or less, total.
enum StupacRaspodjele : int { StOib = 1, StPostotak, StDohodak, StKorekcija, StUkupno };
// Rows 0 and 1 of the distribution table hold the captions and the column numbers, so the ten
// entries sit in rows 2 to 11.
constexpr int kPrviRedRaspodjele = 2, kZadnjiRedRaspodjele = 11;

// Ties each office combo to the numbered field that belongs to it, for PripremiUrede().
PoljaObveznika uredi() {
    PoljaObveznika p;
    p.podrucniUred = polje(1);
    p.ispostava = polje(2);
    p.cbPodrucniUred = S("cb_pdvk_pu");
    p.cbIspostava = S("cb_pdvk_is");
    return p;
}

// Condition attached to doh_z_29 in PoljaDjelatnosti(). It compares the whole text of doh_z_24
// with kSamostalna, the constant that also fills the activity combo, so the two cannot drift
// apart.
bool samostalna(const ControlRegistry& k) {
    return k.get<EditControl>(polje(24)).text() == kSamostalna;
}

}  // namespace

// Builds the name of a numbered field, so polje(5) is `doh_z_5`. The prefix is spelled out again
// in DokumentDohZ() and IzvozDohZ(), and has to change in all of them together.
QString polje(int n) {
    return QStringLiteral("doh_z_%1").arg(n);
}

// Each entry gives a grid, its first and last row, then its first and last column; caption rows
// and the number column are left out. The bounds have to match the grid sizes set in
// pripremiGridove(): the co-entrepreneurs have 11 rows with the caption in row 0, which leaves 1
// to 10.
const std::vector<dokument::FiksnaTablica>& Rasponi() {
    static const std::vector<dokument::FiksnaTablica> r{
        {kSupoduzetnici, 1, 10, 1, 3},
        {kPodaci, kPrviRedRaspodjele, kZadnjiRedRaspodjele, StOib, StUkupno},
        {kPopis, 0, 8, 0, 0},
    };
    return r;
}

// The texts fill `cb_prilozi`, and the one picked is copied into the list as plain text, so
// rewording one here does not alter rows already filled.
const QStringList& Prilozi() {
    static const QStringList p{
        S("Izvadak iz poslovnih knjiga s podacima o ukupnim primicima i ukupnim izdacima"),
        S("Preslik popisa dugotrajne imovine"),
        S("Ugovori i isprave o otuđenju radnje, poduzeća ili njihovih dijelova, za poreznog "
          "obveznika pojedinca"),
        S("Isprave o udjelu u zajedničkom dohotku"),
        S("Evidencija o primljenim državnim potporama, pomoći i poticajima za nabavu "
          "dugotrajne imovine i iznosima obračunate amortizacije"),
        S("Dokumentacija o uništenju plovila, o primljenim bespovratnim sredstvima za "
          "uništenje plovila, ..."),
        S("Preslike naloga ili ugovora o primljenim iznosima u novcu ili u drugim dobrima koja "
          "se ne oporezuju, temeljem kojih su korištene porezne olakšice"),
        S("Preslike potvrde nadležne strukovne umjetničke udruge ili ovlaštene agencije o "
          "umjetničkom djelu, temeljem kojih su korištene porezne olakšice"),
        S("Ostalo"),
    };
    return p;
}

// The combos have names outside the `doh_z_` numbering, so the document keeps the numbered fields
// beside them instead. doh_z_4 has room for five characters because the year is written with its
// dot, as in "2024.".
FieldTable PoljaUreda() {
    return {
        {S("Područni ured:"), S("cb_pdvk_pu"), K::Combo},
        {QString(), polje(1), K::Edit},
        {S("Ispostava:"), S("cb_pdvk_is"), K::Combo},
        {QString(), polje(2), K::Edit},
        {S("Šifra ispostave:"), polje(3), K::Edit, {}, true, 4},
        {S("Godina:"), S("cb_pdvk_godina"), K::Combo},
        {QString(), polje(4), K::Edit, {}, true, 5},
        {S("od"), polje(25), K::Date},
        {S("do"), polje(26), K::Date},
    };
}

FieldTable PoljaDjelatnosti() {
    return {
        {S("Naziv zajedničke djelatnosti:"), polje(5), K::Edit, {}, false, 100},
        {S("Mjesto:"), polje(6), K::Edit, {}, false, 40},
        {S("Ulica:"), polje(7), K::Edit, {}, false, 40},
        {S("Kućni broj i dodatak kućnom broju:"), polje(23), K::Edit, {}, false, 10},
        {S("Telefon:"), polje(8), K::Edit, {}, false, 30},
        {S("Vrsta djelatnosti:"), S("cb_djelatnost"), K::Combo},
        {QString(), polje(24), K::Edit, {}, true, 30},
        {S("MB:"), polje(29), K::Edit, {}, false, 30, false, samostalna},
    };
}

FieldTable PoljaNositelja() {
    return {
        {S("Ime nositelja:"), polje(9), K::Edit, {}, false, 25},
        {S("Prezime nositelja:"), polje(27), K::Edit, {}, false, 25},
        {S("Mjesto prebivališta/uobičajenog boravišta:"), polje(10), K::Edit, {}, false, 40},
        {S("Ulica:"), polje(11), K::Edit, {}, false, 40},
        {S("Kućni broj:"), polje(28), K::Edit, {}, false, 40},
        {S("OIB:"), polje(12), K::Edit, {}, false, 11, true},
    };
}

// doh_z_34 is a result: vrijemeIzrade() joins doh_z_32 and doh_z_33. Its length of 19 is 10
// characters for the date, 1 for the T and 8 for the time.
FieldTable PoljaPredaje() {
    return {
        {S("Datum sastavljanja:"), polje(32), K::Date},
        {S("Vrijeme izrade"), polje(33), K::Date},
        {S("Nadnevak i vrijeme izrade za ePoreznu"), polje(34), K::Edit,
         S("Ne smije biti prazno. Oblik: gggg-mm-ddTnn:nn:nn; nastaje iz datuma i vremena "
           "izrade."),
         true, 19},
        {S("Sastavio (ime i prezime)"), polje(35), K::Edit, {}, false, 128},
    };
}

FieldTable PoljaUvoza() {
    return {{QString(), S("rg_baza"), K::RadioGroup}};
}

FieldTable PoljaSupoduzetnika() {
    return {{QString(), kSupoduzetnici, K::Grid}};
}

// Two of these amounts are calculated: doh_z_13 by doh_z_30Change() and doh_z_18 by
// doh_z_13Change().
FieldTable PoljaDohotka() {
    return {
        {S("4. PRIMICI"), polje(30), K::Amount},
        {S("4. IZDACI"), polje(31), K::Amount},
        {S("4. Dohodak/gubitak od zajedničke djelatnosti (primici - izdaci)"), polje(13),
         K::Amount},
        {S("5. Umanjenje dohotka ili uvećanje gubitka za plaće novozaposlenih osoba"), polje(14),
         K::Amount},
        {S("6. Umanjenje dohotka ili uvećanje gubitka za iznos državne potpore za naukovanje za "
           "obrtnička zanimanja"),
         polje(15), K::Amount},
        {S("7. Umanjenje dohotka ili uvećanje gubitka za iznos državne potpore za obrazovanje i "
           "izobrazbu"),
         polje(16), K::Amount},
        {S("8. Umanjenje dohotka ili uvećanje gubitka za izdatke istraživanja i razvoja"),
         polje(17), K::Amount},
        {S("9. Iznos dohotka od zajedničke djelatnosti nakon umanjenja "
           "(r.br.4.-r.br.5.-r.br.6.-r.br.7.-r.br.8.)"),
         polje(18), K::Amount},
    };
}

FieldTable PoljaRaspodjele() {
    return {{QString(), kPodaci, K::Grid}};
}

FieldTable PoljaOlaksica() {
    return {
        {S("1. NEOPOREZIVI PRIMICI UMJETNIKA (čl. 34. st. 2. Pravilnika) (do 2.654,46 eura)"),
         polje(19), K::Amount,
         S("Primici umjetnika koji se ne smatraju dohotkom, do propisanog iznosa godišnje.")},
        {S("2. NEOPOREZIVI DIO UMJETNIČKOG HONORARA (čl. 34. st. 3. Pravilnika)"), polje(20),
         K::Amount, S("Dio umjetničkog honorara koji se ne oporezuje.")},
        {S("3. POREZNO PRIZNATI IZDACI REPREZENTACIJE (čl. 33. st. 1. toč. 1. Zakona)"), polje(21),
         K::Amount, S("Izdaci reprezentacije koji se priznaju kao izdatak.")},
    };
}

FieldTable PoljaPriloga() {
    return {
        {S("Prilog:"), S("cb_prilozi"), K::Combo, S("Odabrani prilog upisuje se u označeni red.")},
        {QString(), kPopis, K::Grid},
    };
}

// Item 0 of the radio group means the activity; every other index means the holder. Fields are
// overwritten even where the client's own value is empty.
void Klijent(ControlRegistry& k, const TKlijent& t) {
    const auto postavi = [&k](int n, const QString& tekst) {
        k.get<EditControl>(polje(n)).setText(tekst);
    };
    const int stranica = k.get<PageControl>(S("pc_obrasci")).activePage();
    if (stranica == Referentna) {
        if (k.get<RadioGroupControl>(S("rg_baza")).itemIndex() == 0) {
            postavi(1, t[TKlijent::PodrucniUred]);
            postavi(2, t[TKlijent::Ispostava]);
            postavi(5, t[TKlijent::Naziv]);
            postavi(6, t[TKlijent::Mjesto]);
            postavi(7, t[TKlijent::Ulica]);
            postavi(23, t[TKlijent::Broj]);
        } else {
            postavi(12, t[TKlijent::Oib]);
            postavi(9, t[TKlijent::Ime]);
            postavi(27, t[TKlijent::Prezime]);
            postavi(10, t[TKlijent::Mjesto]);
            postavi(11, t[TKlijent::Ulica]);
            postavi(28, t[TKlijent::Broj]);
        }
        return;
    }
    if (stranica != Podaci) return;
    Grid& g = k.get<GridControl>(kSupoduzetnici).grid();
    const int red = g.currentRow();
    // The caption row is refused, so a client chosen while no entry row is selected changes
    // nothing.
    if (red < 1 || red > 10) return;
    g.setCell(1, red, t[TKlijent::Ime] + u' ' + t[TKlijent::Prezime]);
    g.setCell(2, red, t[TKlijent::Oib]);
    g.setCell(3, red,
              t[TKlijent::Mjesto] + S(", ") + t[TKlijent::Ulica] + u' ' + t[TKlijent::Broj]);
    // The cells above are set straight in the grid, so the OIB copy that supoduzetnikIzmijenjen()
    // makes after typing is repeated here. The tables differ by one caption row: entry 3.4 in row
    // 4 belongs to distribution row 5.
    k.get<GridControl>(kPodaci).grid().setCell(StOib, red + 1, t[TKlijent::Oib]);
}

DohZ::DohZ(ControlRegistry& kontrole, QObject* parent)
    : MotorStranice(parent), kontrole_(kontrole) {
    // The lines below fetch these controls by name, so the tables come first. A new table has to
    // be listed here as well as in the panels of registriraj_doh_z().
    for (const FieldTable& t :
         {PoljaUreda(), PoljaDjelatnosti(), PoljaNositelja(), PoljaPredaje(), PoljaUvoza(),
          PoljaSupoduzetnika(), PoljaDohotka(), PoljaRaspodjele(), PoljaOlaksica(), PoljaPriloga()})
        kontrole_.addFields(t);
    auto& stranice = kontrole_.add<PageControl>(S("pc_obrasci"));
    stranice.setPages({S("Referentna"), S("Podaci")});
    pripremiGridove();

    auto& baza = k<RadioGroupControl>(S("rg_baza"));
    baza.setItems({S("- uvoz - 1. Naziv..zajedn. djelatnosti"), S("- uvoz - 2. Nositelj..")});
    baza.setItemIndex(0);
    k<ComboControl>(S("cb_pdvk_godina")).setItems(GodineLista());
    k<ComboControl>(S("cb_djelatnost"))
        .setItems(QStringList{S("Odaberite..."), kSamostalna, S("imovina")});
    k<ComboControl>(S("cb_djelatnost")).setItemIndex(0);
    k<ComboControl>(S("cb_prilozi")).setItems(Prilozi());
    PripremiUrede(kontrole_, uredi());

    // The return is made for the last year that has ended.
    const int godina = ZadanaGodina();
    // The year is stored with a dot, so code that needs the number takes the first four
    // characters.
    k<EditControl>(polje(4)).setText(QString::number(godina) + u'.');
    k<DateControl>(polje(25)).setDate(QDate(godina, 1, 1));
    k<DateControl>(polje(26)).setDate(QDate(godina, 12, 31));
    // One clock reading serves both the date and the time, so the two cannot fall on different
    // sides of midnight.
    const QDateTime sada = Clock::now();
    k<DateControl>(polje(32)).setDate(sada.date());
    k<DateControl>(polje(33)).setShowsTime(true);
    k<DateControl>(polje(33)).setTime(sada.time());
    // Called by hand, because the handlers of doh_z_32 and doh_z_33 are connected only in povezi()
    // below and setting the defaults runs neither.
    vrijemeIzrade();
    povezi();
}

// Sizes each grid before filling it, then wraps it in a SheetGrid that carries the editing and
// display rules. The engine owns the SheetGrids and the grid controls get plain pointers to them,
// so those pointers are valid only as long as the engine lives.
void DohZ::pripremiGridove() {
    const auto grid = [this](const QString& ime) -> Grid& { return k<GridControl>(ime).grid(); };
    const auto naslovi = [](Grid& g, const QStringList& stupci, const QList<int>& sirine) {
        for (int c = 0; c < stupci.size(); ++c) g.setCell(c, 0, stupci[c]);
        for (int c = 0; c < sirine.size(); ++c) g.setColWidth(c, sirine[c]);
    };

    Grid& s = grid(kSupoduzetnici);
    s.setColCount(4);
    s.setRowCount(11);
    s.setFixedCols(1);
    s.setFixedRows(1);
    naslovi(s,
            {S("R. br."), S("Ime i prezime"), S("OIB"),
             S("Adresa prebivališta/uobičajenog "
               "boravišta")},
            {40, 208, 100, 280});
    for (int r = 1; r <= 10; ++r) s.setCell(0, r, S("3.%1.").arg(r));
    supoduzetnici_ = std::make_unique<SheetGrid>(s, kSupoduzetnici);
    // Column 2 is covered twice: the range over columns 1 to 3 makes it editable, and the narrower
    // one gives the OIB its digits editor.
    supoduzetnici_->setRules({
        {.range = CellRange::rows(0, 0), .align = CellAlign::Center},
        {.range = CellRange::rows(1, 10, 0, 0), .align = CellAlign::Right},
        {.range = CellRange::rows(1, 10, 1, 3), .canEdit = true, .editor = CellEditor::Plain},
        {.range = CellRange::rows(1, 10, 2, 2), .editor = CellEditor::Digits},
    });

    Grid& p = grid(kPodaci);
    p.setColCount(6);
    p.setRowCount(12);
    p.setFixedCols(1);
    p.setFixedRows(2);
    p.setFloatFormat(S("%.2n"));
    naslovi(p,
            {QString(), S("OIB SUPODUZETNIKA"), S("POSTOTAK UDJELA U ZAJEDNIČKOM DOHOTKU"),
             S("IZNOS DOHOTKA/GUBITKA SUPODUZETNIKA"),
             S("UVEĆANJA I UMANJENJA DIJELOVA ZAJEDNIČKOG DOHOTKA/GUBITKA (+/-)"),
             S("UKUPAN DOHODAK/GUBITAK SUPODUZETNIKA")},
            {40, 100, 100, 130, 130, 130});
    const QStringList brojevi{S("1"), S("2"), S("3"), S("4"), S("5"), S("6(4+5)")};
    for (int c = 0; c < brojevi.size(); ++c) p.setCell(c, 1, brojevi[c]);
    // The number shown is the row less one, so row 2 reads "1." and row 11 reads "10.".
    for (int r = kPrviRedRaspodjele; r <= kZadnjiRedRaspodjele; ++r)
        p.setCell(0, r, S("%1.").arg(r - 1));
    podaci_ = std::make_unique<SheetGrid>(p, kPodaci);
    // Shares are shown with four decimals and amounts with two. This matters beyond looks:
    // raspodjelaIzmijenjena() calculates with the displayed text, so another format here changes
    // its results.
    podaci_->setRules({
        {.range = CellRange::rows(0, 1), .align = CellAlign::Center},
        {.range = CellRange::rows(2, 11, 0, 0), .align = CellAlign::Right},
        {.range = CellRange::rows(2, 11, 1, 5), .canEdit = true, .editor = CellEditor::Float},
        {.range = CellRange::rows(2, 11, 1, 1), .editor = CellEditor::Digits},
        {.range = CellRange::rows(2, 11, 2, 2),
         .align = CellAlign::Right,
         .displayFormat = S("%.4n")},
        {.range = CellRange::rows(2, 11, 3, 5),
         .align = CellAlign::Right,
         .displayFormat = S("%.2n")},
    });

    Grid& l = grid(kPopis);
    l.setColCount(1);
    l.setRowCount(9);
    l.setFixedCols(0);
    l.setFixedRows(0);
    l.setColWidth(0, 500);
    popis_ = std::make_unique<SheetGrid>(l, kPopis);
    popis_->setRules({{.range = CellRange::rows(0, kDo), .canEdit = true}});

    k<GridControl>(kSupoduzetnici).setSheet(supoduzetnici_.get());
    k<GridControl>(kPodaci).setSheet(podaci_.get());
    k<GridControl>(kPopis).setSheet(popis_.get());
}

// Connects the controls and grids to the engine. The handlers capture `this`, so they must not run
// once the engine is gone.
void DohZ::povezi() {
    const auto na = [this](const QString& ime, void (DohZ::*f)()) {
        kontrole_.get(ime).setOnChange([this, f] { (this->*f)(); });
    };
    na(S("cb_pdvk_godina"), &DohZ::cb_pdvk_godinaChange);
    na(S("cb_djelatnost"), &DohZ::cb_djelatnostChange);
    na(S("cb_prilozi"), &DohZ::cb_priloziChange);
    na(polje(30), &DohZ::doh_z_30Change);
    na(polje(31), &DohZ::doh_z_30Change);
    for (int n = 13; n <= 17; ++n) na(polje(n), &DohZ::doh_z_13Change);
    na(polje(32), &DohZ::vrijemeIzrade);
    na(polje(33), &DohZ::vrijemeIzrade);
    // The office code follows the name of the branch office and is looked up anew at each change.
    k<EditControl>(polje(2)).setOnChange([this] {
        k<EditControl>(polje(3)).setText(IspostavaSifra(k<EditControl>(polje(2)).text()));
    });
    // The holder's OIB goes to the first distribution row, the same cell that co-entrepreneur 3.1
    // writes to; the later entry stands.
    k<EditControl>(polje(12)).setOnChange([this] {
        podaci_->grid().setCell(StOib, kPrviRedRaspodjele, k<EditControl>(polje(12)).text());
    });
    supoduzetnici_->setOnValidate(
        [this](int c, int r, QString& v) { return supoduzetnikIzmijenjen(c, r, v); });
    podaci_->setOnValidate(
        [this](int c, int r, QString& v) { return raspodjelaIzmijenjena(c, r, v); });
    // Each SheetGrid was given the name of its grid control, which lets one loop find the control
    // for all three.
    for (SheetGrid* s : {supoduzetnici_.get(), podaci_.get(), popis_.get()})
        k<GridControl>(s->name()).setOnKeyDelete(
            [this, s](int c, int r) { obrisiCeliju(*s, c, r); });
}

// Index 0 and no selection leave the year and the period alone. A chosen "2023." gives the period
// from 1 January to 31 December 2023; if the first four characters are not a number, the period
// falls back on ZadanaGodina() while doh_z_4 keeps the chosen text.
void DohZ::cb_pdvk_godinaChange() {
    auto& c = k<ComboControl>(S("cb_pdvk_godina"));
    if (c.itemIndex() <= 0) return;
    k<EditControl>(polje(4)).setText(c.text());
    bool broj = false;
    int godina = k<EditControl>(polje(4)).text().left(4).toInt(&broj);
    if (!broj) godina = ZadanaGodina();
    k<DateControl>(polje(25)).setDate(QDate(godina, 1, 1));
    k<DateControl>(polje(26)).setDate(QDate(godina, 12, 31));
}

// The MB is emptied for any other activity, so that a number entered earlier does not stay in a
// field that no longer applies.
void DohZ::cb_djelatnostChange() {
    const QString t = k<ComboControl>(S("cb_djelatnost")).text();
    k<EditControl>(polje(24)).setText(t);
    if (t != kSamostalna) k<EditControl>(polje(29)).setText(QString());
}

// The text replaces whatever stands in the selected row of the list. With no item chosen or no
// valid row, nothing is written.
void DohZ::cb_priloziChange() {
    const auto& c = k<ComboControl>(S("cb_prilozi"));
    if (c.itemIndex() < 0) return;
    Grid& g = popis_->grid();
    const int red = g.currentRow();
    if (red >= 0 && red < g.rowCount()) g.setCell(0, red, c.text());
}

// A loss is kept as a negative amount: receipts of 1000 and expenditures of 1400 give -400.
void DohZ::doh_z_30Change() {
    k<AmountControl>(polje(13)).setValue(k<AmountControl>(polje(30)).value() -
                                         k<AmountControl>(polje(31)).value());
}

void DohZ::doh_z_13Change() {
    long double r9 = k<AmountControl>(polje(13)).value();
    for (int n = 14; n <= 17; ++n) r9 -= k<AmountControl>(polje(n)).value();
    k<AmountControl>(polje(18)).setValue(r9);
}

// Gives, for example, "2024-02-15T09:05:00". Day, month and time parts are padded with zeros, and
// no time zone is added.
void DohZ::vrijemeIzrade() {
    const QDate datum = k<DateControl>(polje(32)).date();
    const QTime vrijeme = k<DateControl>(polje(33)).time();
    k<EditControl>(polje(34)).setText(datum.toString(S("yyyy-MM-dd")) + u'T' +
                                      vrijeme.toString(S("HH:mm:ss")));
}

long double DohZ::redak9() const {
    return k<AmountControl>(polje(18)).value();
}

// Only the OIB column in rows 1 to 10 is checked. The length is measured before the cut: 12 digits
// are stored as the first 11 and the message still comes. An empty value is stored and reported
// too, but it is not copied, so the distribution row keeps its OIB.
bool DohZ::supoduzetnikIzmijenjen(int stupac, int red, QString& vrijednost) {
    if (stupac != 2 || red < 1 || red > 10) return true;
    const bool kratak = vrijednost.size() != 11;
    vrijednost = vrijednost.left(11);
    supoduzetnici_->grid().setCell(stupac, red, vrijednost);
    if (!vrijednost.isEmpty()) podaci_->grid().setCell(StOib, red + 1, vrijednost);
    // The edit stands; the message only tells.
    if (kratak) throw Error(kOibPoruka);
    return true;
}

bool DohZ::raspodjelaIzmijenjena(int stupac, int red, QString& vrijednost) {
    if (red < kPrviRedRaspodjele || red > kZadnjiRedRaspodjele) return true;
    Grid& g = podaci_->grid();
    // Stored first, because the calculations below read the row back from the grid and not from
    // `vrijednost`.
    g.setCell(stupac, red, vrijednost);
    if (stupac == StOib) {
        if (vrijednost.size() != 11) {
            vrijednost = vrijednost.left(11);
            g.setCell(stupac, red, vrijednost);
            throw Error(kOibPoruka);
        }
        return true;
    }
    // A cell counts as it is shown: an empty one is 0.
    const auto broj = [this, red](int c) { return TekstUBroj(podaci_->displayText(c, red)); };
    const auto iznos = [](long double b) { return FormatirajBroj(S("%.2n"), b); };
    const long double r9 = redak9();
    if (stupac == StPostotak) {
        if (vrijednost.isEmpty() || r9 == 0) return true;
        g.setCell(StDohodak, red, iznos(r9 * broj(StPostotak) / 100));
        g.setCell(StUkupno, red,
                  g.cell(StKorekcija, red).isEmpty() ? podaci_->displayText(StDohodak, red)
                                                     : iznos(broj(StDohodak) + broj(StKorekcija)));
    } else if (stupac == StDohodak || stupac == StKorekcija) {
        g.setCell(StUkupno, red, iznos(broj(StDohodak) + broj(StKorekcija)));
        if (r9 != 0) g.setCell(StPostotak, red, iznos(100 / r9 * broj(StDohodak)));
    }
    return true;
}

// Cells that the rules do not open for editing are left alone. For an OIB the validator ends in
// the Error about its length, by which time the cell is already empty. The attachment list has no
// validator, so there the clearing is all.
void DohZ::obrisiCeliju(SheetGrid& sheet, int stupac, int red) {
    const CellFormat f = sheet.format(stupac, red);
    if (!f.canEdit) return;
    sheet.grid().setCell(stupac, red, QString());
    QString prazno;
    if (&sheet == supoduzetnici_.get())
        supoduzetnikIzmijenjen(stupac, red, prazno);
    else if (&sheet == podaci_.get())
        raspodjelaIzmijenjena(stupac, red, prazno);
}

void DohZ::dokumentNov() {
    DokumentDohZ().isprazni(kontrole_);
}

// The combo is not among the saved fields, so its selection is found again from the year text in
// doh_z_4.
void DohZ::dokumentProcitan() {
    auto& godine = k<ComboControl>(S("cb_pdvk_godina"));
    godine.setItemIndex(godine.indexOfText(k<EditControl>(polje(4)).text()));
}

}  // namespace veltrano::doh_z
