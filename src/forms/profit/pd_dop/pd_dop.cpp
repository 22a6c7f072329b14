/*
 * Builds and drives the PD-DOP report on contributions for a secondary activity: a data sheet
 * (sg_1) and the form itself (sg_2), plus the amount fields and pickers holding the yearly base
 * and the three rates. The constructor registers the fields first, then lays out the grids, fills
 * in defaults and connects the handlers last, since each step looks up what the earlier ones made.
 * Edits in the form end in sg_2CellValidate, which recounts months when a period date changed and
 * then runs Izracun. Izracun works out the entrepreneur's profit and hands the base and rates to
 * the shared doh calculation, which works on the same sheet. The year in the data sheet sets the
 * form's title and looks up the base. The free functions at the end copy a client or the service's
 * own details into the data sheet.
 */
#include "forms/profit/pd_dop/pd_dop.h"

#include <QDate>
#include <QFileInfo>

#include "common/identifikatori.h"
#include "common/izbor_datoteke.h"
#include "common/klijent.h"
#include "common/okvir_obveznik.h"
#include "common/propisi_dobit.h"
#include "common/zapis_polja/zapis_polja.h"
#include "forms/income/doh_2024/doh_osnovice_godine.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

namespace veltrano::pd_dop {
namespace {

using S = QString;
using K = ControlKind;
using E = CellEditor;
using A = CellAlign;

// Ends in a space because naslov() appends the year directly and then " godinu".
const S kNaslov = S("Izvješće o obvezi doprinosa s osnove obavljanja druge djelatnosti za ");
constexpr Rgb kSivo{236, 233, 216};

// Labels of the data sheet, where the position in the list is the grid row. Entries 0, 3, 6, 12
// and 14 are section headings, and pravila1 styles those same row numbers, so inserting a label
// means shifting the rules and the Red... constants with it.
const QStringList& nazivi1() {
    static const QStringList n = {
        S("Podaci o nositelju djelatnosti"),
        S("Ime i prezime nositelja djelatnosti:"),
        S("OIB nositelja djelatnosti:"),
        S("Podaci o poreznom obvezniku"),
        S("Ime i prezime obveznika doprinosa:"),
        S("OIB obveznika doprinosa:"),
        S("Obračun sastavio"),
        S("Ime:"),
        S("Prezime:"),
        S("Telefon:"),
        S("Fax:"),
        S("Email:"),
        S("Prijava poreza za godinu"),
        S("Godina:"),
        S("Podaci za ePoreznu"),
        S("Obrazac sastavio (Ime i prezime):"),
        S("Datum sastavljanja:"),
        S("Vrijeme sastavljanja:"),
    };
    return n;
}

// The leading digit of each note matches the bracketed number at the end of a text in kLinije, for
// example "(3)" after the profit line. The notes fill rows 22 to 27 of the form, one per row.
const QStringList& fusnote() {
    static const QStringList f = {
        S("1 Računa se svaki puni mjesec u kojemu je djelatnost obavljana uvećan za posljednji "
          "mjesec, bez obzira na broj dana obavljanja djelatnosti u tom mjesecu te bez umanjenja "
          "za mjesece u kojima je djelatnost privremeno obustavljena i mjesece u kojima je "
          "korišteno pravo na privremenu nesposobnost za rad."),
        S("2 Računa se svaki puni mjesec druge djelatnosti uvećan za posljednji mjesec, bez "
          "obzira na broj dana obavljanja druge djelatnosti u tom mjesecu te bez umanjenja za "
          "mjesece u kojima je djelatnost privremeno obustavljena i mjesece u kojima je korišteno "
          "pravo na privremenu nesposobnost za rad."),
        S("3 Dobit ostvarena u poreznom razdoblju - razlika između prihoda i rashoda, prije "
          "umanjenja za preneseni gubitak i ostalih umanjenja i uvećanja dobiti prema propisima o "
          "porezu na dobit i posebnim propisima."),
        S("4 Ako se djelatnost obavlja samostalno upisuje se 100%"),
        S("5 Iskazani iznos na r.br. 4. + 12 x iznos propisane godišnje osnovice za obveznika "
          "doprinosa po osnovi obavljanja druge djelatnosti za godinu za koju se obveza "
          "utvrđuje."),
        S("6 Ako je iznos iskazan na r.br. 8. s iznosu iskazanom na r.br. 9. upisuje se iznos "
          "iskazan na r.br. 8., a ako je iznos iskazan na r.br. 8. > od iznosa iskazanog na r.br. "
          "9. upisuje se iznos iskazan na r.br. 9."),
    };
    return f;
}

// The numbered lines of the form: row, number, text.
struct Linija {
    // Grid row, counted from zero, which is not the printed number: row 8 carries "3." and row 19
    // carries "11.".
    int red;
    const char* broj;
    const char* tekst;
};
// The gaps in the row numbers are deliberate: rows 10 and 17 separate blocks, and row 18 is the
// heading of the contributions table. Points 1 and 2 are missing because they are the two period
// headings that napraviGridove writes in row 1.
constexpr Linija kLinije[] = {
    {8, "3.", "Broj mjeseci obavljanja djelatnosti (1)"},
    {9, "4.", "Broj mjeseci obavljanja druge djelatnosti (2)"},
    {11, "5.", "Iznos dobiti (r.br. 3. Obrasca PD) (3)"},
    {12, "6.", "Udio poduzetnika/supoduzetnika u dobiti (u %) (4)"},
    {13, "7.", "Iznos dobiti poduzetnika/supoduzetnika (r.br. 5. * r.br. 6.)"},
    {14, "8.", "Iznos dobiti od druge djelatnosti (r.br. 4. / r.br. 3. * r.br. 7)"},
    {15, "9.", "Iznos najviše osnovice za mjesece obavljanja druge djelatnosti (5)"},
    {16, "10.", "Iznos osnovice za obračun doprinosa (6)"},
    {19, "11.", "Doprinos za mirovinsko osiguranje na temelju generacijske solidarnosti"},
    {20, "12.", "Doprinos za mirovinsko osiguranje na temelju individualne kapitalizirane štednje"},
    {21, "13.", "Doprinos za zdravstveno osiguranje"},
};

// Sets nothing but the range, so each rule below changes just the properties it names and the rest
// keep the CellRule defaults.
CellRule pravilo(CellRange r) {
    CellRule p;
    p.range = r;
    return p;
}

// The rules go from broad to narrow: the whole sheet is grey and locked, column 1 is then opened
// as white input, and the heading rows are locked again across both columns. Later rules refine
// cells that earlier ones already cover, so the order matters.
std::vector<CellRule> pravila1() {
    std::vector<CellRule> p;
    CellRule sve = pravilo(CellRange::rows(0, RedovaPodataka - 1));
    sve.canEdit = false;
    sve.background = kSivo;
    p.push_back(sve);
    CellRule vrijednosti = pravilo({1, 0, 1, RedovaPodataka - 1});
    vrijednosti.canEdit = true;
    vrijednosti.editor = E::Plain;
    vrijednosti.maxLength = 128;
    vrijednosti.background = Rgb{255, 255, 255};
    p.push_back(vrijednosti);
    // These are the heading rows of nazivi1. They come after the rule for column 1, which had also
    // opened their value cells for editing.
    for (int r : {0, 3, 6, 12, 14}) {
        CellRule n = pravilo(CellRange::rows(r, r));
        n.canEdit = false;
        n.bold = true;
        n.background = kSivo;
        p.push_back(n);
    }
    // The digit editor and the length of 11 merely limit typing. Whether the number is valid is
    // decided by OibIspravan in sg_1CellValidate.
    for (int r : {RedOibNositelja, RedOibObveznika}) {
        CellRule o = pravilo(CellRange::cell(1, r));
        o.editor = E::Digits;
        o.maxLength = 11;
        o.hint = S("Osobni identifikacijski broj (11 brojeva)");
        p.push_back(o);
    }
    for (int r : {RedIme, RedPrezime}) {
        CellRule o = pravilo(CellRange::cell(1, r));
        o.hint = S("Obavezno / tOgraniceniZnakovniNizMin2Max128");
        p.push_back(o);
    }
    for (int r : {RedTelefon, RedFax}) {
        CellRule o = pravilo(CellRange::cell(1, r));
        // Room for the longest form the hint allows: "+" and 13 digits make 14 characters.
        o.maxLength = 14;
        o.hint = S("Nije obavezno / \"+\" i od 8 do 13 brojeva");
        p.push_back(o);
    }
    CellRule email = pravilo(CellRange::cell(1, RedEmail));
    email.hint = S("Obavezno / email adresa");
    p.push_back(email);
    CellRule godina = pravilo(CellRange::cell(1, RedGodina));
    godina.editor = E::Digits;
    godina.maxLength = 4;
    godina.hint = S("Obavezno / Godina za koju se podnosi obrazac, 4 broja");
    p.push_back(godina);
    // The hint calls this cell generated because sg_1CellValidate rewrites it from the first and
    // last name whenever either is edited, replacing anything typed here before.
    CellRule sastavio = pravilo(CellRange::cell(1, RedSastavio));
    sastavio.hint = S("Obavezno. Automatski se generira iz rubrike Obračun sastavio!");
    p.push_back(sastavio);
    CellRule datum = pravilo(CellRange::cell(1, RedDatum));
    datum.editor = E::Date;
    p.push_back(datum);
    CellRule vrijeme = pravilo(CellRange::cell(1, RedVrijeme));
    // Eight characters is the length of "hh:mm:ss", the format the constructor writes.
    vrijeme.maxLength = 8;
    p.push_back(vrijeme);
    return p;
}

// Same layering as pravila1: everything starts grey and locked, then date, month, amount and rate
// cells are opened. canEdit also decides whether the delete key may clear a cell, so locking a
// cell here protects it from both.
std::vector<CellRule> pravila2() {
    std::vector<CellRule> p;
    CellRule sve = pravilo(CellRange::rows(0, RedovaObrasca - 1));
    sve.canEdit = false;
    sve.background = kSivo;
    p.push_back(sve);
    // The four date columns: 1 and 3 are from and to for the activity, 6 and 9 the same for the
    // secondary activity. sg_2CellValidate tests these same column numbers, so the two must change
    // together.
    for (int s : {1, 3, 6, 9}) {
        CellRule d = pravilo({s, PrviPeriod, s, ZadnjiPeriod});
        d.canEdit = true;
        d.editor = E::Date;
        d.align = A::Center;
        d.background = Rgb{255, 255, 255};
        p.push_back(d);
    }
    // Columns with the "Od" and "Do" labels, which stay locked.
    for (int s : {0, 2, 5, 8}) {
        CellRule o = pravilo({s, PrviPeriod, s, ZadnjiPeriod});
        o.align = A::Center;
        p.push_back(o);
    }
    for (int r : {RedMjeseci, RedMjeseciDruge}) {
        CellRule m = pravilo(CellRange::cell(kStupacIznosa, r));
        m.canEdit = true;
        m.editor = E::Digits;
        m.align = A::Right;
        p.push_back(m);
    }
    // Two separate blocks of amounts, because the contributions table has its heading row in
    // between. Calculated cells are left editable here too, but the white background that marks
    // input goes to the profit and share rows alone.
    for (auto [od, doReda] : {std::pair{RedDobit, RedOsnovica}, {PrviDoprinos, ZadnjiDoprinos}}) {
        CellRule i = pravilo({kStupacIznosa, od, kStupacIznosa, doReda});
        i.canEdit = true;
        i.editor = E::Float;
        i.align = A::Right;
        i.displayFormat = S("%.2n");
        p.push_back(i);
    }
    CellRule unos = pravilo({kStupacIznosa, RedDobit, kStupacIznosa, RedUdio});
    unos.background = Rgb{255, 255, 255};
    p.push_back(unos);
    CellRule dobit = pravilo(CellRange::cell(kStupacIznosa, RedDobit));
    dobit.hint = S("Dobit se može automatski prenijeti i Obrasca PD. Klikni gumb Uvoz/Dobit");
    p.push_back(dobit);
    // The share lies inside the amount block above, so this later rule replaces its two-decimal
    // display with four; a share of 33,3333 would otherwise be shown rounded.
    CellRule udio = pravilo(CellRange::cell(kStupacIznosa, RedUdio));
    udio.displayFormat = S("%.4n");
    udio.hint = S("Stopa (0 do 100%) na četiri decimale");
    p.push_back(udio);
    CellRule stope = pravilo({kStupacStope, PrviDoprinos, kStupacStope, ZadnjiDoprinos});
    stope.canEdit = true;
    stope.editor = E::Float;
    stope.align = A::Right;
    stope.displayFormat = S("%.2n");
    p.push_back(stope);
    // Reaches one column past the rate because the rate cell is drawn across two columns in these
    // rows.
    CellRule savjet = pravilo({kStupacStope, PrviDoprinos, kStupacStope + 1, ZadnjiDoprinos});
    savjet.hint =
        S("Stope se automatski prenose iz gornjeg dijela, a iznosi se automatski izračunavaju.");
    p.push_back(savjet);
    // Title, period headings and the heading of the contributions table; all are centred, but row
    // 0 alone is bold.
    for (int r : {0, 1, 18}) {
        CellRule n = pravilo(CellRange::rows(r, r));
        n.bold = r == 0;
        n.align = A::Center;
        p.push_back(n);
    }
    CellRule f = pravilo(CellRange::rows(22, 27));
    f.fontSize = 8;
    p.push_back(f);
    return p;
}

QString tekst(const ControlRegistry& k, const char* grid, int stupac, int red) {
    return k.get<GridControl>(S::fromLatin1(grid)).grid().cell(stupac, red);
}

}  // namespace

// Builds the control names DOH_1 to DOH_4. Number 1 is the yearly base and 2 to 4 are the rates
// for points 11 to 13 of the form.
QString doh(int n) {
    return S("DOH_") + QString::number(n);
}

// Year the report is for, taken from the data sheet when the trimmed cell has four characters and
// reads as a number. Otherwise it falls back to last year: with an empty cell and a clock in 2025
// the result is "2024".
QString godinaIzvjesca(const ControlRegistry& k) {
    const QString g = tekst(k, "sg_1", 1, RedGodina).trimmed();
    bool ok = false;
    // The comma makes toInt run first, so ok is read after it has been set.
    if (g.size() == 4 && (g.toInt(&ok), ok)) return g;
    return QString::number(Clock::today().year() - 1);
}

FieldTable PdDop::poljaPodataka() {
    return {
        {S("Osnovni podaci"), S("sg_1"), K::Grid},
        {S("Uvoz/Baza"), S("rgBaza"), K::RadioGroup},
    };
}

FieldTable PdDop::poljaObrasca() {
    return {
        {S("PD-DOP"), S("sg_2"), K::Grid},
        {S("Razdoblje djelatnosti:"), S("Button9"), K::Button,
         S("Datum:\r\n- Od - 01.01.20xx.\r\n- Do - 31.12.20xx. ")},
        {S(""), S("Button10"), K::Button, S("Obriši sve datume")},
        {S("Razdoblje druge djelatnosti:"), S("Button1"), K::Button,
         S("Datum:\r\n- Od - 01.01.20xx.\r\n- Do - 31.12.20xx. ")},
        {S(""), S("Button2"), K::Button, S("Obriši sve datume")},
        {S("Dobit:"), S("Button3"), K::Button,
         S("Unesi Iznos dobiti (Točka 5.) iz Prijave poreza na dobit")},
    };
}

// Each amount is followed by its picker, whose caption is empty because it serves the field before
// it. The pairs are tied by name in spojiHandlere, not by this order.
FieldTable PdDop::poljaStopa() {
    const S stopa = S("Stopa (0 do 100%) na dvije decimale");
    const S izbor = S("Odabrati najčešće korišteni iznos");
    return {
        {S("Iznos propisane godišnje osnovice za obveznika doprinosa po osnovi obavljanja druge "
           "djelatnosti za godinu za koju se obveza utvrđuje (5)"),
         doh(1), K::Amount},
        {S(""), S("cb_428_7"), K::Combo, izbor},
        {S("Propisana stopa iz članka 13. Zakona o doprinosima"), doh(2), K::Amount, stopa},
        {S(""), S("cb_428_9"), K::Combo, izbor},
        {S("Propisana stopa iz članka 17. Zakona o doprinosima"), doh(3), K::Amount, stopa},
        {S(""), S("cb_428_10"), K::Combo, izbor},
        {S("Propisana stopa iz članka 14. Zakona o doprinosima"), doh(4), K::Amount, stopa},
        {S(""), S("cb_428_11"), K::Combo, izbor},
    };
}

FieldTable PdDop::poljaZakona() {
    return {
        {S("Obrazac"), S("re_obrazac"), K::Memo, {}, true},
        {S("Zakon i pravilnik"), S("re_zakoni"), K::Memo, {}, true},
    };
}

// Order matters throughout: controls can be fetched by name after they are registered, and cells
// can be written through g1() once napraviGridove has run.
PdDop::PdDop(ControlRegistry& kontrole, QObject* parent)
    : MotorStranice(parent), kontrole_(kontrole) {
    for (const FieldTable& t : {poljaPodataka(), poljaObrasca(), poljaStopa(), poljaZakona()})
        kontrole_.addFields(t);
    kontrole_.get<MemoControl>(S("re_obrazac"))
        .setText(S("Obrazac PD-DOP: Izvješće o obvezi doprinosa s osnove obavljanja druge "
                   "djelatnosti.\r\n\r\nStope doprinosa točaka 11. do 13. upisuju se u gornjem "
                   "dijelu obrasca (Stope) i same se prenose u obrazac."));
    // Both numbers go into one arg call, so a percent sign inside the first text cannot be taken
    // for the second placeholder.
    kontrole_.get<MemoControl>(S("re_zakoni"))
        .setText(S("Zakon o porezu na dobit (Narodne novine, br. %1)\r\n\r\nPravilnik o "
                   "porezu na dobit (Narodne novine, br. %2)")
                     .arg(S::fromUtf16(propisi::kZakonODobiti),
                          S::fromUtf16(propisi::kPravilnikODobiti)));
    // The payer's name for the archive row and the proposed file name.
    kontrole_.add<EditControl>(S("ed_obveznik"));
    napraviGridove();
    const auto natpis = [this](const char* ime, const QString& t) {
        kontrole_.get<ButtonControl>(S::fromLatin1(ime)).setCaption(t);
    };
    natpis("Button9", S("01.01.-31.12."));
    natpis("Button10", S("  .  .  "));
    natpis("Button1", S("01.01.-31.12."));
    natpis("Button2", S("  .  .  "));
    natpis("Button3", S("Uvoz/Dobit"));
    auto& rg = kontrole_.get<RadioGroupControl>(S("rgBaza"));
    rg.setItems({S("nositelj djelatnosti"), S("porezni obveznik")});
    rg.setItemIndex(0);
    // Every picker starts on entry 0, "Odabrati...", which izPickera ignores, so the defaults set
    // below stay until the user picks something.
    const auto stavke = [this](const char* ime, QStringList s) {
        auto& cb = kontrole_.get<ComboControl>(S::fromLatin1(ime));
        cb.setItems(s);
        cb.setItemIndex(0);
    };
    stavke("cb_428_7", doh::stavkeOsnovica());
    // The text before ">" is the value izPickera copies into the rate field, so each entry needs a
    // number in front, written with a decimal comma, and no other ">" before it.
    stavke("cb_428_9",
           {S("Odabrati..."), S("20>samo na temelju generacijske solidarnosti"),
            S("15>osiguranik i individualne kapitalizirane štednje"),
            S("10>iznimka (poljoprivrednik, druga djelatnost), samo na temelju generacijske "
              "solidarnosti"),
            S("5>iznimka (poljoprivrednik), osiguranik i individualne kapitalizirane štednje"),
            S("7,5>iznimka (druga djelatnost), osiguranik i individualne kapitalizirane štednje")});
    stavke("cb_428_10", {S("Odabrati..."), S("5>na temelju individualne kapitalizirane štednje"),
                         S("2,5>iznimka (druga djelatnost)")});
    stavke("cb_428_11", {S("Odabrati..."), S("16,5> doprinos za zdravstveno osiguranje"),
                         S("7,5>iznimka (poljoprivrednik, svećenik - druga djelatnost)")});
    // The three default rates equal the entries the pickers mark as the exception for a secondary
    // activity: 7,5 and 2,5 for the pension parts and 7,5 for health.
    kontrole_.get<AmountControl>(doh(1)).setText(S("12.168,00"));
    kontrole_.get<AmountControl>(doh(2)).setText(S("7,50"));
    kontrole_.get<AmountControl>(doh(3)).setText(S("2,50"));
    kontrole_.get<AmountControl>(doh(4)).setText(S("7,50"));
    // A percentage cannot exceed 100. The loop starts at 2 because DOH_1 is a money amount and
    // needs no such limit.
    for (int n = 2; n <= 4; ++n) kontrole_.get<AmountControl>(doh(n)).setMaximum(100);
    // The clock is read once, so date and time belong to the same moment even if midnight passes
    // between the two writes.
    const QDateTime sada = Clock::now();
    g1().setCell(1, RedDatum, sada.date().toString(S("dd.MM.yyyy")));
    g1().setCell(1, RedVrijeme, sada.time().toString(S("hh:mm:ss")));
    // Connected last, so that filling in the defaults above cannot set off a calculation or a
    // picker through these handlers.
    spojiHandlere();
}

PdDop::~PdDop() = default;

// Shorthand for the data sheet's cells, with g2() for the form's. Both dereference sheets created
// in napraviGridove and must not be called before it.
Grid& PdDop::g1() {
    return sg1_->grid();
}
Grid& PdDop::g2() {
    return sg2_->grid();
}

// Fills the fixed texts, spans, rules and validators of both grids. The literal row and column
// numbers here repeat those in pravila2 and kLinije, so moving a line of the form means changing
// all three.
void PdDop::napraviGridove() {
    auto& gc1 = kontrole_.get<GridControl>(S("sg_1"));
    Grid& a = gc1.grid();
    a.setColCount(2);
    a.setRowCount(RedovaPodataka);
    a.setFixedRows(0);
    a.setFixedCols(1);
    a.setColWidth(0, 200);
    a.setColWidth(1, 200);
    // Reads one label per row, so nazivi1 must have at least RedovaPodataka entries.
    for (int r = 0; r < RedovaPodataka; ++r) a.setCell(0, r, nazivi1()[r]);
    sg1_ = std::make_unique<SheetGrid>(a, S("Osnovni podaci"));
    sg1_->setRules(pravila1());
    sg1_->setOnValidate(
        [this](int col, int row, QString& value) { return sg_1CellValidate(col, row, value); });
    // The control gets a plain pointer while the unique_ptr member keeps ownership of the sheet.
    gc1.setSheet(sg1_.get());

    auto& gc2 = kontrole_.get<GridControl>(S("sg_2"));
    Grid& g = gc2.grid();
    g.setColCount(kStupaca);
    g.setRowCount(RedovaObrasca);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setMultiLineCells(true);
    g.setFloatFormat(S("%.2f"));
    // Column 4 is the narrow gap between the two period blocks; columns 0 to 3 belong to the
    // activity and 5 to 9 to the secondary one.
    static constexpr int kSirine[kStupaca] = {30, 130, 30, 130, 20, 30, 100, 30, 30, 130};
    for (int s = 0; s < kStupaca; ++s) g.setColWidth(s, kSirine[s]);
    g.setCell(0, 0,
              S("Izvješće o obvezi doprinosa s osnove obavljanja druge djelatnosti za godinu"));
    g.setCell(0, 1, S("1. Razdoblje djelatnosti"));
    g.setCell(5, 1, S("2. Razdoblje obavljanja druge djelatnosti"));
    for (int r = PrviPeriod; r <= ZadnjiPeriod; ++r) {
        g.setCell(0, r, S("Od"));
        g.setCell(2, r, S("Do"));
        g.setCell(5, r, S("Od"));
        g.setCell(8, r, S("Do"));
    }
    // The texts hold Croatian letters in UTF-8, so fromUtf8 is needed here where the ASCII control
    // names elsewhere use fromLatin1.
    for (const Linija& l : kLinije) {
        g.setCell(0, l.red, S::fromUtf8(l.broj));
        g.setCell(1, l.red, S::fromUtf8(l.tekst));
    }
    g.setCell(0, 18, S("Vrsta doprinosa"));
    g.setCell(7, 18, S("Stopa"));
    g.setCell(9, 18, S("Iznos"));
    for (int i = 0; i < fusnote().size(); ++i) g.setCell(0, 22 + i, fusnote()[i]);
    sg2_ = std::make_unique<SheetGrid>(g, S("PD-DOP"));
    SheetGrid& s = *sg2_;
    // Arguments are column, row and number of columns. The title takes all ten; the period
    // headings take 0 to 3 and 5 to 9, leaving column 4 empty between them.
    s.setSpan(0, 0, 10);
    s.setSpan(0, 1, 4);
    s.setSpan(5, 1, 5);
    // The second "from" date covers columns 6 and 7, which puts its "Do" label in column 8 and the
    // end date in column 9, in line with the amounts below.
    for (int r = PrviPeriod; r <= ZadnjiPeriod; ++r) s.setSpan(6, r, 2);
    // The text runs from column 1 to 8, leaving column 0 for the number and column 9 for the
    // amount.
    for (int r : {8, 9, 11, 12, 13, 14, 15, 16}) s.setSpan(1, r, 8);
    for (int r : {7, 10, 17}) s.setSpan(0, r, 9);
    s.setSpan(0, 18, 7);
    s.setSpan(7, 18, 2);
    // Contribution rows need a rate as well: text in columns 1 to 6, rate in 7 and 8, amount in 9,
    // matching the heading in row 18.
    for (int r = PrviDoprinos; r <= ZadnjiDoprinos; ++r) {
        s.setSpan(1, r, 6);
        s.setSpan(7, r, 2);
    }
    for (int r = 22; r <= 27; ++r) s.setSpan(0, r, 10);
    s.setRules(pravila2());
    // The entered text is never refused or altered here. A failure shows up as the Error that
    // Izracun throws for an unreadable share.
    s.setOnValidate([this](int col, int row, QString&) {
        sg_2CellValidate(col, row);
        return true;
    });
    gc2.setSheet(sg2_.get());
    // Clearing a cell has to run the same handler as typing; otherwise deleting a date would leave
    // the old month count and amounts in place. Locked cells are left alone.
    gc2.setOnKeyDelete([this](int col, int row) {
        if (!sg2_->format(col, row).canEdit) return;
        g2().setCell(col, row, QString());
        sg_2CellValidate(col, row);
    });
    gc1.setOnKeyDelete([this](int col, int row) {
        if (sg1_->format(col, row).canEdit) g1().setCell(col, row, QString());
    });
}

void PdDop::spojiHandlere() {
    const auto klik = [this](const char* ime, void (PdDop::*h)()) {
        kontrole_.get<ButtonControl>(S::fromLatin1(ime)).setOnChange([this, h] { (this->*h)(); });
    };
    klik("Button9", &PdDop::Button9Click);
    klik("Button10", &PdDop::Button10Click);
    klik("Button1", &PdDop::Button1Click);
    klik("Button2", &PdDop::Button2Click);
    // The cast selects the overload without a path, the one that asks for the file.
    klik("Button3", static_cast<void (PdDop::*)()>(&PdDop::PDO_u_PD_DOP));
    // Base and rates do not affect the entrepreneur's profit, so these start at step 2 and skip
    // it.
    kontrole_.get(doh(1)).setOnChange([this] { Izracun(2); });
    for (int n = 2; n <= 4; ++n) kontrole_.get(doh(n)).setOnChange([this] { Izracun(2); });
    // The handler outlives this call and keeps the combo name as a bare pointer, which works
    // because the names passed below are string literals. The last argument says how the value is
    // cut out of the entry: from the sixth character, or up to ">".
    const auto picker = [this](const char* combo, int polje, bool odSestog) {
        kontrole_.get(S::fromLatin1(combo)).setOnChange([this, combo, polje, odSestog] {
            izPickera(S::fromLatin1(combo), doh(polje), odSestog);
        });
    };
    picker("cb_428_7", 1, true);
    picker("cb_428_9", 2, false);
    picker("cb_428_10", 3, false);
    picker("cb_428_11", 4, false);
}

// Recalculates the form from step od. With 1 or less it first writes the entrepreneur's profit;
// the contributions follow in either case. It does nothing while citanje_ is set, leaving the
// cells exactly as they are.
void PdDop::Izracun(int od) {
    if (citanje_) return;
    Grid& g = g2();
    if (od <= 1) {
        const long double dobit = doh::iznosCelije(*sg2_, kStupacIznosa, RedDobit);
        // The share keeps its four decimals.
        const QString t = g.cell(kStupacIznosa, RedUdio).trimmed();
        // An empty cell, a lone "-" or a lone "." counts as zero, so a barely started entry raises
        // no error. Other text that is not a number stops the calculation before anything is
        // written, and the message gives row and column as grid indexes counted from zero.
        long double udio = 0;
        if (!t.isEmpty() && t != u"-" && t != u"." && !TekstUBrojProvjera(t, udio))
            throw Error(S("U tablici \"PD-DOP\", redak %1, stupac %2 nije broj: \"%3\".")
                            .arg(RedUdio)
                            .arg(kStupacIznosa)
                            .arg(t));
        // The share is a percentage, hence the division by 100: a profit of 20.000,00 and a share
        // of 25 give 5.000,00. This is stored before the shared calculation runs on the same
        // sheet.
        g.setFloats(kStupacIznosa, RedDobitPoduzetnika, static_cast<double>(udio * dobit / 100));
    }
    auto iznos = [this](int n) { return kontrole_.get<AmountControl>(doh(n)).value(); };
    // The order is fixed: base first, then the rates from DOH_2, DOH_3 and DOH_4. kRaspored tells
    // the shared code where this form keeps its cells.
    doh::DoprinosiIzracun(*sg2_, {iznos(1), iznos(2), iznos(3), iznos(4)}, kRaspored);
}

// Runs after each change in the form. It remembers the cell, because the rate pickers and period
// buttons call it again with the last position. A change in a date column recounts the months of
// its own block; any other cell goes straight to the recalculation.
void PdDop::sg_2CellValidate(int stupac, int red) {
    tekuciStupac_ = stupac;
    tekuciRed_ = red;
    if (red >= PrviPeriod && red <= ZadnjiPeriod) {
        if (stupac == 1 || stupac == 3) doh::MjeseciSamostalna(*sg2_, kRaspored);
        if (stupac == 6 || stupac == 9) doh::MjeseciDruga(*sg2_, kRaspored);
    }
    Izracun(1);
}

void PdDop::izPickera(const QString& combo, const QString& polje, bool odSestog) {
    const auto& cb = kontrole_.get<ComboControl>(combo);
    // "Odabrati..." holds no amount: the field stays as it is.
    if (cb.itemIndex() <= 0) return;
    const QString t = cb.text();
    // With ">" as the limit, "16,5> doprinos za zdravstveno osiguranje" gives "16,5". The base
    // entries carry their amount from the sixth character on, so the first five are dropped.
    const QString dio = odSestog ? t.mid(5) : t.left(t.indexOf(u'>'));
    kontrole_.get<AmountControl>(polje).setText(dio.trimmed());
    // Repeats the handling of the last edited cell so the new rate reaches the form. If that cell
    // was a period date, the months are recounted as well.
    if (!odSestog) sg_2CellValidate(tekuciStupac_, tekuciRed_);
}

// Fills or clears one block of periods. Filling writes the whole report year into the first period
// row, for example 01.01.2024 to 31.12.2024, and leaves the other rows as they were.
void PdDop::periodi(int stupacOd, int stupacDo, int redMjeseci, bool popuni) {
    Grid& g = g2();
    if (popuni) {
        const int godina = godinaIzvjesca(kontrole_).toInt();
        g.setCell(stupacOd, PrviPeriod, QDate(godina, 1, 1).toString(S("dd.MM.yyyy")));
        g.setCell(stupacDo, PrviPeriod, QDate(godina, 12, 31).toString(S("dd.MM.yyyy")));
        // Written directly because the call at the end repeats the last edited cell, which need
        // not be a date of this block, so a recount cannot be relied on.
        g.setCell(kStupacIznosa, redMjeseci, S("12"));
    } else {
        for (int r = PrviPeriod; r <= ZadnjiPeriod; ++r) {
            g.setCell(stupacOd, r, QString());
            g.setCell(stupacDo, r, QString());
        }
        // Clearing does not touch the month cell itself. Making the first date of the block the
        // current cell sends the call below into the branch that recounts this block's months from
        // the emptied dates.
        g.setCurrentCell(stupacOd, PrviPeriod);
        tekuciStupac_ = stupacOd;
        tekuciRed_ = PrviPeriod;
    }
    sg_2CellValidate(tekuciStupac_, tekuciRed_);
}

void PdDop::Button9Click() {
    periodi(1, 3, RedMjeseci, true);
}
void PdDop::Button10Click() {
    periodi(1, 3, RedMjeseci, false);
}
void PdDop::Button1Click() {
    periodi(6, 9, RedMjeseciDruge, true);
}
void PdDop::Button2Click() {
    periodi(6, 9, RedMjeseciDruge, false);
}

// Asks for a saved profit-tax return, starting in the folder where documents are saved. A
// cancelled dialog or a file that does not exist ends it without a change.
void PdDop::PDO_u_PD_DOP() {
    DatotecniDijalog d;
    d.Filter = S("PDO (*.pdo)|*.pdo");
    d.InitialDir = postavkeDokumenta().mapaSpremanja;
    const QString put = odaberiDatoteku(d);
    if (put.isEmpty() || !QFileInfo::exists(put)) return;
    PDO_u_PD_DOP(put);
}

void PdDop::PDO_u_PD_DOP(const QString& put) {
    // A damaged file changes nothing; the error names it.
    const auto zapisi = zapis_polja::ucitaj(put);
    // Copies the stored text of a single cell of the return into the profit row. If the file has
    // no such record, the present profit stays and the form is simply recalculated.
    if (const auto z = zapis_polja::nadji(zapisi, S("sg_obrazac"), 4, 2))
        g2().setCell(kStupacIznosa, RedDobit, z->Celija);
    Izracun(1);
}

// Puts the prescribed base for the entered year into DOH_1. A year that is not four characters
// long counts as nothing to look up and returns true; false means a full year without a known
// base, and then the field keeps its old amount.
bool PdDop::osnovicaGodine() {
    const QString g = g1().cell(1, RedGodina).trimmed();
    if (g.size() != 4) return true;
    const auto o = doh::osnovicaGodine(g.toInt());
    if (o) kontrole_.get<AmountControl>(doh(1)).setText(*o);
    return o.has_value();
}

void PdDop::naslov() {
    const QString g = g1().cell(1, RedGodina).trimmed();
    g2().setCell(0, 0, kNaslov + g + S(" godinu"));
}

// Reports bad input by throwing, never by returning false. The year and name cases read the grid
// rather than value, so they depend on the cell already holding the new text; the email and OIB
// checks use value.
bool PdDop::sg_1CellValidate(int stupac, int red, QString& value) {
    if (stupac != 1) return true;
    switch (red) {
        case RedGodina:
            // The title comes before the lookup, so it follows the new year even when no base is
            // known and the error is thrown.
            naslov();
            if (!osnovicaGodine())
                throw Error(S("Za godinu %1 propisana godišnja osnovica nije upisana u program; "
                              "upišite je sami u polje osnovice.")
                                .arg(value.trimmed()));
            break;
        case RedIme:
        case RedPrezime:
            g1().setCell(1, RedSastavio, g1().cell(1, RedIme) + u' ' + g1().cell(1, RedPrezime));
            break;
        case RedObveznik:
            // Keeps the hidden payer name in step with the sheet. dokumentNov, dokumentProcitan
            // and KlijentUPodatke do the same when the sheet changes by other means than typing.
            kontrole_.get<EditControl>(S("ed_obveznik")).setText(value.trimmed());
            break;
        case RedEmail:
            if (!EmailIspravan(value)) throw Error(S("Email adresa nije dobra!"));
            break;
        case RedOibNositelja:
        case RedOibObveznika:
            if (!OibIspravan(value)) throw Error(S("OIB nije dobar!"));
            break;
        default:
            break;
    }
    return true;
}

void PdDop::dokumentNov() {
    kontrole_.get<EditControl>(S("ed_obveznik")).setText(QString());
}

void PdDop::dokumentProcitan() {
    kontrole_.get<EditControl>(S("ed_obveznik")).setText(g1().cell(1, RedObveznik).trimmed());
}

// Writes the chosen client into the holder's or the payer's rows, depending on rgBaza. Index 1
// means the payer; any other value, including no selection, means the holder.
void KlijentUPodatke(ControlRegistry& k, const TKlijent& c) {
    Grid& g = k.get<GridControl>(S("sg_1")).grid();
    const bool nositelj = k.get<RadioGroupControl>(S("rgBaza")).itemIndex() != 1;
    const int red = nositelj ? RedNositelj : RedObveznik;
    g.setCell(1, red, c[TKlijent::Ime] + u' ' + c[TKlijent::Prezime]);
    // Relies on the OIB row lying directly below the name row in both blocks, as in nazivi1.
    g.setCell(1, red + 1, c[TKlijent::Oib].trimmed());
    if (!nositelj) k.get<EditControl>(S("ed_obveznik")).setText(g.cell(1, red).trimmed());
}

// Fills the preparer's details from the service's data. The manager's name is split at the first
// space: "A B C" gives "A" as first name and "B C" as surname, while a single word goes into the
// first name and leaves the surname empty.
void ServisUPodatke(ControlRegistry& k, const PodaciServisa& p) {
    Grid& g = k.get<GridControl>(S("sg_1")).grid();
    const QString voditelj = p.voditelj.trimmed();
    const qsizetype razmak = voditelj.indexOf(u' ');
    g.setCell(1, RedIme, razmak < 0 ? voditelj : voditelj.left(razmak).trimmed());
    g.setCell(1, RedPrezime, razmak < 0 ? QString() : voditelj.mid(razmak + 1).trimmed());
    // Area code and number are joined first, so TelefonZaXml receives the complete number.
    g.setCell(1, RedTelefon, TelefonZaXml(p.pozivni + p.telefon));
    g.setCell(1, RedFax, TelefonZaXml(p.pozivni + p.fax));
    g.setCell(1, RedEmail, p.email);
}

}  // namespace veltrano::pd_dop
