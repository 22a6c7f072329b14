/*
 * Lays out and sums the two cash-flow sheets, and carries amounts from the RDG and POD-BIL sheets
 * into the first. What differs between the two sheets is held as tables gathered in an Nt, so the
 * same functions serve both and the public ones only choose kNti or kNtd. In a column the section
 * sums are written before the totals built on them, and the cells are checked before writing
 * starts. The two year columns are linked: the closing cash of the previous year becomes the
 * opening cash of the current one, so the previous year is summed first.
 */
#include "forms/gfi/gfi_pod/pod_nt.h"

#include <algorithm>
#include <array>
#include <vector>

#include "forms/gfi/gfi_pod/bilanca.h"
#include "forms/gfi/gfi_pod/rdg.h"
#include "platform/base/zaokruzivanje.h"

namespace veltrano::gfi {
namespace {

// clang-format off
constexpr RedIzvjestaja kRedoviNti[] = {
    {2, u"", 0, u"NOVČANI TOKOVI OD POSLOVNIH AKTIVNOSTI"},
    {3, u"1.", 1, u"Dobit prije oporezivanja"},
    {4, u"2.", 2, u"Usklađenja (AOP 003 do 010):"},
    {5, u"a)", 3, u"Amortizacija"},
    {6, u"b)", 4, u"Dobici i gubici od prodaje i vrijednosna usklađenja dugotrajne materijalne i nematerijalne imovine"},
    {7, u"c)", 5, u"Dobici i gubici od prodaje, nerealizirani dobici i gubici i vrijednosna usklađenja financijske imovine"},
    {8, u"d)", 6, u"Prihodi od kamata i dividendi"},
    {9, u"e)", 7, u"Rashodi od kamata"},
    {10, u"f)", 8, u"Rezerviranja"},
    {11, u"g)", 9, u"Tečajne razlike (nerealizirane)"},
    {12, u"h)", 10, u"Ostala usklađenja za nenovčane transakcije i nerealizirane dobitke i gubitke"},
    {13, u"I.", 11, u"Povećanje ili smanjenje novčanih tokova prije promjena u radnom kapitalu (AOP 001+002)"},
    {14, u"3.", 12, u"Promjene u radnom kapitalu (AOP 013 do 016)"},
    {15, u"a)", 13, u"Povećanje ili smanjenje kratkoročnih obveza"},
    {16, u"b)", 14, u"Povećanje ili smanjenje kratkotrajnih potraživanja"},
    {17, u"c)", 15, u"Povećanje ili smanjenje zaliha"},
    {18, u"d)", 16, u"Ostala povećanja ili smanjenja radnog kapitala"},
    {19, u"II.", 17, u"Novac iz poslovanja (AOP 011+012)"},
    {20, u"4.", 18, u"Novčani izdaci za kamate"},
    {21, u"5.", 19, u"Plaćeni porez na dobit"},
    {22, u"A)", 20, u"NETO NOVČANI TOKOVI OD POSLOVNIH AKTIVNOSTI (AOP 017 do 019)"},
    {23, u"", 0, u"NOVČANI TOKOVI OD INVESTICIJSKIH AKTIVNOSTI"},
    {24, u"1.", 21, u"Novčani primici od prodaje dugotrajne materijalne i nematerijalne imovine"},
    {25, u"2.", 22, u"Novčani primici od prodaje financijskih instrumenata"},
    {26, u"3.", 23, u"Novčani primici od kamata"},
    {27, u"4.", 24, u"Novčani primici od dividendi"},
    {28, u"5.", 25, u"Novčani primici s osnove povrata danih zajmova i štednih uloga"},
    {29, u"6.", 26, u"Ostali novčani primici od investicijskih aktivnosti"},
    {30, u"III.", 27, u"Ukupno novčani primici od investicijskih aktivnosti (AOP 021 do 026)"},
    {31, u"1.", 28, u"Novčani izdaci za kupnju dugotrajne materijalne i nematerijalne imovine"},
    {32, u"2.", 29, u"Novčani izdaci za stjecanje financijskih instrumenata"},
    {33, u"3.", 30, u"Novčani izdaci s osnove danih zajmova i štednih uloga za razdoblje"},
    {34, u"4.", 31, u"Stjecanje ovisnog društva, umanjeno za stečeni novac"},
    {35, u"5.", 32, u"Ostali novčani izdaci od investicijskih aktivnosti"},
    {36, u"IV.", 33, u"Ukupno novčani izdaci od investicijskih aktivnosti (AOP 028 do 032)"},
    {37, u"B)", 34, u"NETO NOVČANI TOKOVI OD INVESTICIJSKIH AKTIVNOSTI (AOP 027+033)"},
    {38, u"", 0, u"NOVČANI TOKOVI OD FINANCIJSKIH AKTIVNOSTI"},
    {39, u"1.", 35, u"Novčani primici od povećanja temeljnog (upisanog) kapitala"},
    {40, u"2.", 36, u"Novčani primici od izdavanja vlasničkih i dužničkih financijskih instrumenata"},
    {41, u"3.", 37, u"Novčani primici od glavnice kredita, pozajmica i drugih posudbi"},
    {42, u"4.", 38, u"Ostali novčani primici od financijskih aktivnosti"},
    {43, u"V.", 39, u"Ukupno novčani primici od financijskih aktivnosti (AOP 035 do 038)"},
    {44, u"1.", 40, u"Novčani izdaci za otplatu glavnice kredita, pozajmica i drugih posudbi i dužničkih financijskih instrumenata"},
    {45, u"2.", 41, u"Novčani izdaci za isplatu dividendi"},
    {46, u"3.", 42, u"Novčani izdaci za financijski najam"},
    {47, u"4.", 43, u"Novčani izdaci za otkup vlastitih dionica i smanjenje temeljnog (upisanog) kapitala"},
    {48, u"5.", 44, u"Ostali novčani izdaci od financijskih aktivnosti"},
    {49, u"VI.", 45, u"Ukupno novčani izdaci od financijskih aktivnosti (AOP 040 do 044)"},
    {50, u"C)", 46, u"NETO NOVČANI TOKOVI OD FINANCIJSKIH AKTIVNOSTI (AOP 039+045)"},
    {51, u"1.", 47, u"Nerealizirane tečajne razlike po novcu i novčanim ekvivalentima"},
    {52, u"D)", 48, u"NETO POVEĆANJE ILI SMANJENJE NOVČANIH TOKOVA (AOP 020+034+046+047)"},
    {53, u"E)", 49, u"NOVAC I NOVČANI EKVIVALENTI NA POČETKU RAZDOBLJA"},
    {54, u"F)", 50, u"NOVAC I NOVČANI EKVIVALENTI NA KRAJU RAZDOBLJA (AOP 048+049)"},
};

// AOP codes start from 1 again on this sheet, so a code means a line only together with its sheet:
// AOP 020 is row 22 in the table above and row 23 here. The labels quote AOP codes while the sums
// use rows. The gap between them grows by one at each title: AOP 001 is row 3, AOP 015 row 18 and
// AOP 029 row 33.
constexpr RedIzvjestaja kRedoviNtd[] = {
    {2, u"", 0, u"NOVČANI TOKOVI OD POSLOVNIH AKTIVNOSTI"},
    {3, u"1.", 1, u"Novčani primici od kupaca"},
    {4, u"2.", 2, u"Novčani primici od tantijema, naknada, provizija i slično"},
    {5, u"3.", 3, u"Novčani primici od osiguranja za naknadu šteta"},
    {6, u"4.", 4, u"Novčani primici s osnove povrata poreza"},
    {7, u"5.", 5, u"Ostali novčani primici od poslovnih aktivnosti"},
    {8, u"I.", 6, u"Ukupno novčani primici od poslovnih aktivnosti (AOP 001 do 005)"},
    {9, u"1.", 7, u"Novčani izdaci dobavljačima"},
    {10, u"2.", 8, u"Novčani izdaci za zaposlene"},
    {11, u"3.", 9, u"Novčani izdaci za osiguranje za naknade šteta"},
    {12, u"4.", 10, u"Novčani izdaci za kamate"},
    {13, u"5.", 11, u"Plaćeni porez na dobit"},
    {14, u"6.", 12, u"Ostali novčani  izdaci od poslovnih aktivnosti"},
    {15, u"II.", 13, u"Ukupno novčani izdaci od poslovnih aktivnosti (AOP 007 do 012)"},
    {16, u"A)", 14, u"NETO NOVČANI TOKOVI OD POSLOVNIH AKTIVNOSTI (AOP 006+013)"},
    {17, u"", 0, u"NOVČANI TOKOVI OD INVESTICIJSKIH AKTIVNOSTI"},
    {18, u"1.", 15, u"Novčani primici od prodaje dugotrajne materijalne i nematerijalne imovine"},
    {19, u"2.", 16, u"Novčani primici od prodaje financijskih instrumenata"},
    {20, u"3.", 17, u"Novčani primici od kamata"},
    {21, u"4.", 18, u"Novčani primici od dividendi"},
    {22, u"5.", 19, u"Novčani primici s osnove povrata danih zajmova i štednih uloga"},
    {23, u"6.", 20, u"Ostali novčani primici od investicijskih aktivnosti"},
    {24, u"II.", 21, u"Ukupno novčani primici od investicijskih aktivnosti (AOP 015 do 020)"},
    {25, u"1.", 22, u"Novčani izdaci za kupnju dugotrajne materijalne i nematerijalne imovine"},
    {26, u"2.", 23, u"Novčani izdaci za stjecanje financijskih instrumenata"},
    {27, u"3.", 24, u"Novčani izdaci s osnove danih zajmova i štednih uloga"},
    {28, u"4.", 25, u"Stjecanje ovisnog društva, umanjeno za stečeni novac"},
    {29, u"5.", 26, u"Ostali novčani izdaci od investicijskih aktivnosti"},
    {30, u"III.", 27, u"Ukupno novčani izdaci od investicijskih aktivnosti (AOP 022 do 026)"},
    {31, u"B)", 28, u"NETO NOVČANI TOKOVI OD INVESTICIJSKIH AKTIVNOSTI (AOP 021+027)"},
    {32, u"", 0, u"NOVČANI TOKOVI OD FINANCIJSKIH AKTIVNOSTI"},
    {33, u"1.", 29, u"Novčani primici od povećanja temeljnog (upisanog) kapitala"},
    {34, u"2.", 30, u"Novčani primici od izdavanja vlasničkih i dužničkih financijskih instrumenata"},
    {35, u"3.", 31, u"Novčani primici od glavnice kredita, pozajmica i drugih posudbi"},
    {36, u"4.", 32, u"Ostali novčani primici od financijskih aktivnosti"},
    {37, u"IV.", 33, u"Ukupno novčani primici od financijskih aktivnosti (AOP 029 do 032)"},
    {38, u"1.", 34, u"Novčani izdaci za otplatu glavnice kredita, pozajmica i drugih posudbi i dužničkih financijskih instrumenata"},
    {39, u"2.", 35, u"Novčani izdaci za isplatu dividendi"},
    {40, u"3.", 36, u"Novčani izdaci za financijski najam"},
    {41, u"4.", 37, u"Novčani izdaci za otkup vlastitih dionica i smanjenje temeljnog (upisanog) kapitala"},
    {42, u"5.", 38, u"Ostali novčani izdaci od financijskih aktivnosti"},
    {43, u"V.", 39, u"Ukupno novčani izdaci od financijskih aktivnosti (AOP 034 do 038)"},
    {44, u"C)", 40, u"NETO NOVČANI TOKOVI OD FINANCIJSKIH AKTIVNOSTI (AOP 033+039)"},
    {45, u"1.", 41, u"Nerealizirane tečajne razlike po novcu i novčanim ekvivalentima"},
    {46, u"D)", 42, u"NETO POVEĆANJE ILI SMANJENJE NOVČANIH TOKOVA (AOP 014+028+040+041)"},
    {47, u"E)", 43, u"NOVAC I NOVČANI EKVIVALENTI NA POČETKU RAZDOBLJA"},
    {48, u"F)", 44, u"NOVAC I NOVČANI EKVIVALENTI NA KRAJU RAZDOBLJA (AOP 042+043)"},
};

// Section sums, written as text; row 54 as the text sum of rows 52 and 53
// after an edit of row 53.
constexpr Zbroj kSekcijeNti[] = {
    {4, Zapis::Tekst, 5, 12},
    {14, Zapis::Tekst, 15, 18},
    {30, Zapis::Tekst, 24, 29},
    {36, Zapis::Tekst, 31, 35},
    {43, Zapis::Tekst, 39, 42},
    {49, Zapis::Tekst, 44, 48},
    {54, Zapis::Tekst, 53, 53, {52, 53}},
};
// Totals built on other sums, in an order that has to be kept, since each reads cells written
// before it. With 100 in row 3 and 20 in row 4, row 13 is 120; with -30 in row 14, row 19 is 90;
// with -5 and -15 in rows 20 and 21, row 22 is 70. Row 52 must come before row 54, which reads it.
constexpr Zbroj kVrijednostiNti[] = {
    {13, Zapis::Vrijednost, 0, 0, {3, 4}},
    {19, Zapis::Vrijednost, 0, 0, {13, 14}},
    {22, Zapis::Vrijednost, 0, 0, {19, 20, 21}},
    {37, Zapis::Vrijednost, 0, 0, {30, 36}},
    {50, Zapis::Vrijednost, 0, 0, {43, 49}},
    {52, Zapis::Vrijednost, 0, 0, {22, 37, 50, 51}},
    {54, Zapis::Vrijednost, 0, 0, {52, 53}},
};
// Each range covers entered lines only, so these sums don't depend on one another. The closing row
// 48 has no entry here; it is written from the value table alone.
constexpr Zbroj kSekcijeNtd[] = {
    {8, Zapis::Tekst, 3, 7},
    {15, Zapis::Tekst, 9, 14},
    {24, Zapis::Tekst, 18, 23},
    {30, Zapis::Tekst, 25, 29},
    {37, Zapis::Tekst, 33, 36},
    {43, Zapis::Tekst, 38, 42},
};
// No member is negative, so outlays lower a total only if they are entered with a minus: 1000 in
// row 8 and -700 in row 15 give 300 in row 16. Row 46 needs rows 16, 31 and 44 finished first, and
// row 48 needs row 46.
constexpr Zbroj kVrijednostiNtd[] = {
    {16, Zapis::Vrijednost, 0, 0, {8, 15}},
    {31, Zapis::Vrijednost, 0, 0, {24, 30}},
    {44, Zapis::Vrijednost, 0, 0, {37, 43}},
    {46, Zapis::Vrijednost, 0, 0, {16, 31, 44, 45}},
    {48, Zapis::Vrijednost, 0, 0, {46, 47}},
};

// Lines that may not be negative, and lines that may not be positive.
constexpr std::array kNenegativniNti = {5, 9, 24, 25, 26, 27, 28, 29, 39, 40, 41, 42, 53};
// Used by upozorenjeNti only, and by sheet row, not AOP code. A row in neither list, such as 21 or
// 34, may have either sign.
constexpr std::array kNepozitivniNti = {8, 20, 31, 32, 33, 35, 44, 45, 46, 47, 48};

// Rows drawn bold, header and titles included. This is a separate choice from being a sum: rows 4
// and 14 are sums and not bold, while row 53 is bold and not a sum.
constexpr std::array kPodebljaniNti = {0, 1, 2, 13, 19, 22, 23, 30, 36, 37, 38,
                                       43, 49, 50, 52, 53, 54};
constexpr std::array kPodebljaniNtd = {0, 1, 2, 8, 15, 16, 17, 24, 30, 31,
                                       32, 37, 43, 44, 46, 47, 48};

// What cb_nti copies into the current year of POD-NTI:
//   RDG row 56 (AOP 182, profit or loss before tax), current year -> row 3 (AOP 001)
//   RDG row 18 (AOP 144, depreciation), current year              -> row 5 (AOP 003)
//   POD-BIL row 113 (AOP 110, short-term liabilities), change      -> row 15 (AOP 013)
//   POD-BIL row 48 (AOP 046, short-term receivables), change, negated -> row 16 (AOP 014)
//   POD-BIL row 40 (AOP 038, inventories), change, negated         -> row 17 (AOP 015)
//   POD-BIL row 65 (AOP 063, cash), previous year                  -> row 53 (AOP 049)
// A rise in liabilities brings cash in, a rise in receivables or stock
// takes it out; the cash at the end of the previous year opens the current.
constexpr PrijenosNti kPrijenosi[] = {
    {IzvorNti::Rdg, 56, IznosNti::Tekuca, +1, 3},
    {IzvorNti::Rdg, 18, IznosNti::Tekuca, +1, 5},
    {IzvorNti::Bil, 113, IznosNti::Promjena, +1, 15},
    {IzvorNti::Bil, 48, IznosNti::Promjena, -1, 16},
    {IzvorNti::Bil, 40, IznosNti::Promjena, -1, 17},
    {IzvorNti::Bil, 65, IznosNti::Prethodna, +1, nti::Pocetak},
};
// clang-format on

constexpr std::array kSirine = {30, 30, 250, 60, 60, 120, 120};
// Background of the header, the titles, columns 0 to 3 and the computed year cells, so cells open
// for input stand out from the rest.
constexpr Rgb kBez{236, 233, 216};
// Text colour of the computed year cells.
constexpr Rgb kSiva{131, 131, 131};

// Linear search, enough for the short row lists it is used on; they need not be sorted.
template <typename C>
bool ima(const C& c, int v) {
    return std::find(std::begin(c), std::end(c), v) != std::end(c);
}

// A row counts as a sum when either table writes it, not when it lies in a detail range: for the
// first sheet, rows 4 and 13 give true and row 5 gives false.
bool jeZbrojni(std::span<const Zbroj> a, std::span<const Zbroj> b, int red) {
    const auto u = [red](std::span<const Zbroj> z) {
        return std::any_of(z.begin(), z.end(), [red](const Zbroj& x) { return x.red == red; });
    };
    return u(a) || u(b);
}

// What sets one cash-flow sheet apart from the other. The spans own nothing and refer to the
// constant tables above. `pocetak` and `kraj` are the rows of the opening and closing cash, which
// link the two years.
struct Nt {
    std::span<const RedIzvjestaja> redovi;
    std::span<const Zbroj> sekcije, vrijednosti;
    std::span<const int> podebljani;
    int redaka, pocetak, kraj;
};
const Nt kNti{kRedoviNti,  kSekcijeNti,  kVrijednostiNti, kPodebljaniNti,
              nti::Redaka, nti::Pocetak, nti::Kraj};
const Nt kNtd{kRedoviNtd,  kSekcijeNtd,  kVrijednostiNtd, kPodebljaniNtd,
              ntd::Redaka, ntd::Pocetak, ntd::Kraj};

// Sets up everything but the wording: widths, column numbers, numbering, AOP codes, spans and
// rules. The headings and labels come from napuniNazive. As later rules narrow earlier ones on the
// same cells, their order must be kept.
void napuni(SheetGrid& s, const Nt& nt) {
    Grid& g = s.grid();
    g.beginUpdate();
    for (int c = 0; c < nt::Stupaca; ++c) g.setColWidth(c, kSirine[c]);
    g.setCell(0, 1, QStringLiteral("1"));
    // The numbering and label columns are shown as one column, number 1, so column 3 is numbered 2
    // and column 6 is numbered 5.
    for (int c = 3; c <= 6; ++c) g.setCell(c, 1, QString::number(c - 1));
    // Must run before rasporedi, which sets the spans of the lines; the two header spans cover the
    // numbering columns and the label.
    s.clearSpans();
    s.setSpan(0, 0, 3);
    s.setSpan(0, 1, 3);
    rasporedi(s, nt.redovi, nt::Stupci);
    g.endUpdate();

    const int zadnji = nt.redaka - 1;
    std::vector<CellRule> pravila;
    pravila.push_back({.range = CellRange::rows(0, zadnji, 0, 3), .background = kBez});
    pravila.push_back(
        {.range = CellRange::rows(0, 1), .background = kBez, .align = CellAlign::Center});
    pravila.push_back({.range = CellRange::rows(2, zadnji, 3, 3), .align = CellAlign::Center});
    pravila.push_back({.range = CellRange::rows(2, zadnji, 4, 6), .align = CellAlign::Right});
    // Opens the note column 4 together with the two year columns. Only the years get the number
    // editor and format, in the next rule, so the note stays free text.
    pravila.push_back({.range = CellRange::rows(3, zadnji, 4, 6), .canEdit = true});
    pravila.push_back({.range = CellRange::rows(3, zadnji, 5, 6),
                       .editor = CellEditor::Float,
                       .displayFormat = QStringLiteral("%.2n")});
    // Closes the year cells of computed rows, using the same tables that do the summing, so a new
    // sum is locked without a further change. Column 4 is left out of the range, and a note can
    // still be entered beside a sum.
    for (int red = 3; red <= zadnji; ++red)
        if (jeZbrojni(nt.sekcije, nt.vrijednosti, red))
            pravila.push_back({.range = CellRange::rows(red, red, 5, 6),
                               .canEdit = false,
                               .background = kBez,
                               .foreground = kSiva});
    // Titles are locked across the row, note included, and lose the number format set for the year
    // columns.
    for (const RedIzvjestaja& r : nt.redovi)
        if (r.aop == 0)
            pravila.push_back({.range = CellRange::rows(r.red, r.red),
                               .canEdit = false,
                               .background = kBez,
                               .displayFormat = QString()});
    for (int red : nt.podebljani)
        pravila.push_back({.range = CellRange::rows(red, red), .bold = true});
    s.setRules(std::move(pravila));
}

// Columns 1 and 2 get no heading, because the one in column 0 spans them. The wording is Croatian
// only, as the tables hold no other labels.
void napuniNazive(SheetGrid& s, const Nt& nt) {
    Grid& g = s.grid();
    g.beginUpdate();
    g.setCell(0, 0, QStringLiteral("Pozicija"));
    g.setCell(3, 0, QStringLiteral("AOP oznaka"));
    g.setCell(4, 0, QStringLiteral("Rbr. bilješke"));
    g.setCell(5, 0, QStringLiteral("Prethodna godina"));
    g.setCell(6, 0, QStringLiteral("Tekuća godina"));
    upisiNazive(s, nt.redovi, nt::Stupci, Hrvatski);
    g.endUpdate();
}

// Both tables are checked before the first write, so a bad cell leaves the column as it was.
// Sections go first because the totals read them: row 13 of the first sheet adds row 4. Row 54
// there is in both tables; the second write counts, being made after row 52 is up to date.
void izracunajStupac(SheetGrid& s, const Nt& nt, int stupac) {
    provjeri(s, stupac, nt.sekcije);
    provjeri(s, stupac, nt.vrijednosti);
    izracunaj(s, stupac, nt.sekcije);
    izracunaj(s, stupac, nt.vrijednosti);
}

// Recomputes what one edit can affect: the section holding the row, if there is one, and then the
// whole chain of totals. An edit of row 5 on the first sheet rewrites row 4 and, through it, rows
// 13, 19, 22, 52 and 54.
void validiraj(SheetGrid& s, const Nt& nt, int stupac, int red) {
    if (stupac != nt::Prethodna && stupac != nt::Tekuca) return;
    // Null for a row outside the detail ranges, such as row 20 of the first sheet, which feeds a
    // total directly; then only the totals are recomputed.
    const Zbroj* z = zbrojRaspona(nt.sekcije, red);
    if (z) provjeri(s, stupac, *z);
    provjeri(s, stupac, nt.vrijednosti);
    if (z) izracunaj(s, stupac, *z);
    izracunaj(s, stupac, nt.vrijednosti);
    // The closing cash just computed for the previous year is the opening cash of the current
    // year. This has to follow the sums, or the old closing amount would be carried over.
    if (stupac == nt::Prethodna)
        s.grid().setCell(nt::Tekuca, nt.pocetak, s.grid().cell(nt::Prethodna, nt.kraj));
}

// The order is previous year, carry-over, current year. If the previous year closes at 500, the
// current year opens at 500, and a net change of 40 then closes it at 540. Summing the current
// year before the carry-over would use the old opening amount.
void zbrojevi(SheetGrid& s, const Nt& nt) {
    // Both years are checked before the first write; izracunajStupac checks one column only, so by
    // itself it would find a bad cell in the current year after the previous year had been
    // rewritten.
    for (int c : {nt::Prethodna, nt::Tekuca}) {
        provjeri(s, c, nt.sekcije);
        provjeri(s, c, nt.vrijednosti);
    }
    izracunajStupac(s, nt, nt::Prethodna);
    s.grid().setCell(nt::Tekuca, nt.pocetak, s.grid().cell(nt::Prethodna, nt.kraj));
    izracunajStupac(s, nt, nt::Tekuca);
}

}  // namespace

std::span<const RedIzvjestaja> redoviNti() {
    return kRedoviNti;
}
std::span<const RedIzvjestaja> redoviNtd() {
    return kRedoviNtd;
}
bool jeZbrojniRedNti(int red) {
    return jeZbrojni(kSekcijeNti, kVrijednostiNti, red);
}
bool jeZbrojniRedNtd(int red) {
    return jeZbrojni(kSekcijeNtd, kVrijednostiNtd, red);
}

// Numbers, codes and rules only; pod_nti_napuni_hrv adds the headings and labels.
void pod_nti_napuni(SheetGrid& s) {
    napuni(s, kNti);
}
void pod_nti_napuni_hrv(SheetGrid& s) {
    napuniNazive(s, kNti);
}
void pod_ntd_napuni(SheetGrid& s) {
    napuni(s, kNtd);
}
void pod_ntd_hrvatski(SheetGrid& s) {
    napuniNazive(s, kNtd);
}

// Returns the text to show, or an empty string when the sign is acceptable or the cell has no sign
// rule. Zero passes in both lists. Nothing is changed in the sheet, so the caller decides what to
// do with the amount.
QString upozorenjeNti(const SheetGrid& s, int stupac, int red) {
    if (stupac != nt::Prethodna && stupac != nt::Tekuca) return {};
    const bool nenegativan = ima(kNenegativniNti, red), nepozitivan = ima(kNepozitivniNti, red);
    if (!nenegativan && !nepozitivan) return {};
    const double v = s.floatAt(stupac, red);
    if (nenegativan && v < 0) return QStringLiteral("Broj može biti 0 ili veći od nule.");
    if (nepozitivan && v > 0) return QStringLiteral("Broj može biti 0 ili manji od nule.");
    return {};
}

// Works on one column alone and does not carry the closing cash into the next year; Zbrojevi_nti
// does that.
void IzracunStupcaNti(SheetGrid& s, int stupac) {
    izracunajStupac(s, kNti, stupac);
}
void IzracunStupcaNtd(SheetGrid& s, int stupac) {
    izracunajStupac(s, kNtd, stupac);
}
void sg_pod_ntiCellValidate(SheetGrid& s, int stupac, int red) {
    validiraj(s, kNti, stupac, red);
}
void sg_pod_ntdCellValidate(SheetGrid& s, int stupac, int red) {
    validiraj(s, kNtd, stupac, red);
}
void Zbrojevi_nti(SheetGrid& s) {
    zbrojevi(s, kNti);
}
void Zbrojevi_ntd(SheetGrid& s) {
    zbrojevi(s, kNtd);
}

std::span<const PrijenosNti> prijenosiNti() {
    return kPrijenosi;
}

namespace {
// Column numbers of the two years in a source sheet, so the transfer code need not know which
// sheet it reads.
struct StupciIzvora {
    int prethodna, tekuca;
};
// Treats a source other than Rdg as the balance sheet, the same split that the callers use to pick
// the grid, so grid and columns always match.
StupciIzvora stupciIzvora(IzvorNti izvor) {
    if (izvor == IzvorNti::Rdg) return {rdg::Prethodna, rdg::Tekuca};
    return {bil::Prethodna, bil::Tekuca};
}

// The amount before rounding, with the sign of the transfer applied. For a change it is current
// minus previous: receivables rising from 300 to 450 with sign -1 give -150, an outflow.
long double iznosPrijenosa(const SheetGrid& izvor, const StupciIzvora& c, const PrijenosNti& p) {
    switch (p.iznos) {
        case IznosNti::Tekuca:
            return p.predznak * izvor.floatAt(c.tekuca, p.red);
        case IznosNti::Prethodna:
            return p.predznak * izvor.floatAt(c.prethodna, p.red);
        case IznosNti::Promjena:
            // The cast makes the subtraction run in long double, so no rounding to double comes
            // before the one to two decimals in prijenosNti.
            return p.predznak * (static_cast<long double>(izvor.floatAt(c.tekuca, p.red)) -
                                 izvor.floatAt(c.prethodna, p.red));
    }
    return 0;
}
}  // namespace

// Reads what a transfer from this source would read and writes nothing, so it can be called ahead
// of prijenosNti.
void provjeriPrijenosNti(const SheetGrid& rdg, const SheetGrid& bil, const SheetGrid& nti,
                         IzvorNti izvor) {
    const SheetGrid& s = izvor == IzvorNti::Rdg ? rdg : bil;
    const StupciIzvora c = stupciIzvora(izvor);
    for (const PrijenosNti& p : kPrijenosi)
        if (p.izvor == izvor) {
            // The results are dropped: the cells are read only to find one that is not a number.
            // Both years are read even where the transfer uses just one.
            s.floatAt(c.prethodna, p.red);
            s.floatAt(c.tekuca, p.red);
        }
    // The target column is checked too, because the transfer ends by recomputing it; a bad cell
    // found only then would leave new amounts beside old sums.
    provjeri(nti, nt::Tekuca, kNti.sekcije);
    provjeri(nti, nt::Tekuca, kNti.vrijednosti);
}

// Copies the amounts of one source into the current year and recomputes that column. Rdg fills
// rows 3 and 5; the balance sheet fills rows 15, 16, 17 and the opening cash, and the rows of the
// other source stay as they are. The check comes first, so a bad cell stops the transfer before
// the first write.
void prijenosNti(const SheetGrid& rdg, const SheetGrid& bil, SheetGrid& nti, IzvorNti izvor) {
    provjeriPrijenosNti(rdg, bil, nti, izvor);
    const SheetGrid& s = izvor == IzvorNti::Rdg ? rdg : bil;
    const StupciIzvora c = stupciIzvora(izvor);
    for (const PrijenosNti& p : kPrijenosi)
        if (p.izvor == izvor)
            nti.grid().setFloats(nt::Tekuca, p.redNti,
                                 double(zaokruzi(iznosPrijenosa(s, c, p), 2)));
    // The written amounts feed sections and totals, so the sums are redone once, after the last of
    // them.
    IzracunStupcaNti(nti, nt::Tekuca);
}

}  // namespace veltrano::gfi
