/*
 * Fills the additional-data sheet and keeps its one computed row up to date. The table kRedovi
 * gives each line its row, numbering, AOP code and Croatian label, and pod_dop_napuni lays the
 * sheet out from it and then sets the cell rules, so titles are locked by their AOP code 0 and not
 * by a second list. The sum in row 72 is described once, in kInvesticije, and is rewritten for one
 * year column after an edit of its detail rows, or for both columns by Zbrojevi_dop. The amounts
 * live in the grid cells; the code here holds only constants.
 */
#include "forms/gfi/gfi_pod/pod_dop.h"

#include <algorithm>
#include <array>

namespace veltrano::gfi {
namespace {

// clang-format off
constexpr RedIzvjestaja kRedovi[] = {
    {2, u"", 0, u"Bilanca - aktiva"},
    {3, u"1.", 230, u"Zalihe energetskih proizvoda (ugljen, nafta, derivati, plin i dr.) - bruto"},
    {4, u"2.", 231, u"Zajmovi dani kućanstvima i obrtima"},
    {5, u"3.", 232, u"Zajmovi dani nefinancijskim poduzećima"},
    {6, u"4.", 233, u"Zajmovi dani nerezidentima"},
    {7, u"5.", 234, u"Trgovački krediti i predujmovi dani kućanstvima i obrtima"},
    {8, u"6.", 235, u"Trgovački krediti i predujmovi dani nefinancijskim poduzećima"},
    {9, u"7.", 236, u"Trgovački krediti i predujmovi dani nerezidentima"},
    {10, u"", 0, u"Bilanca - pasiva"},
    {11, u"8.", 237, u"Krediti i zajmovi primljeni od nerezidenata"},
    {12, u"9.", 238, u"Zajmovi primljeni od kućanstva i obrta"},
    {13, u"10.", 239, u"Zajmovi primljeni od nefinancijskih poduzeća"},
    {14, u"11.", 240, u"Trgovački krediti i predujmovi primljeni od kućanstva i obrta"},
    {15, u"12.", 241, u"Trgovački krediti i predujmovi primljeni od nefinancijskih poduzeća"},
    {16, u"", 0, u"Račun dobiti i gubitka - poslovni prihodi"},
    {17, u"13.", 242, u"Prihodi od prodaje s poduzetnicima unutar grupe, rezidentima RH"},
    {18, u"", 0, u"Prihodi od prodaje prema djelatnostima"},
    {19, u"14.", 243, u"Prihod od industrijskih djelatnosti"},
    {20, u"15.", 244, u"Prihod od trgovine (prodaje roba i usluga nabavljenih isključivo za daljnju prodaju i trgovačkih usluga) - ukupni"},
    {21, u"16.", 245, u"Prihod od trgovine ostvaren s poduzetnicima unutar grupe, rezidentima RH "},
    {22, u"17.", 246, u"Prihod od posredništva (provizija od posredovanja)"},
    {23, u"18.", 247, u"Prihod od građevinske djelatnosti - radova na zgradama"},
    {24, u"19.", 248, u"Prihod od građevinske djelatnosti - radova na ostalim građevinama"},
    {25, u"20.", 249, u"Prihod od građevinske djelatnosti kao podugovaratelj (podizvođač)"},
    {26, u"21.", 250, u"Prihod od poljoprivrede, šumarstva i ribarstva"},
    {27, u"22.", 251, u"Prihodi od djelatnosti pružanja smještaja te pripreme i usluživanja hrane i pića"},
    {28, u"23.", 252, u"Prihod od djelatnosti prijevoza i skladištenja, izdavačkih, filmskih, telekomunikacijskih, informacijskih i djelatnosti računalnog programiranja te emitiranja programa"},
    {29, u"24.", 253, u"Prihod od ostalih djelatnosti (financija, osiguranja, nekretnina, inženjerstva, znanosti, promidžbe, putničkih agencija, obrazovanja, zdravstva, umjetnosti i dr. prema uputama)"},
    {30, u"", 0, u"Prihodi od prodaje prema rezidentnosti kupca"},
    {31, u"25.", 254, u"Prihodi od prodaje u zemlji"},
    {32, u"26.", 255, u"Prihodi od prodaje u inozemstvu "},
    {33, u"", 0, u"Prihodi na temelju upotrebe vlastitih proizvoda, robe i usluga"},
    {34, u"27.", 256, u"Kapitalizirana proizvodnja za vlastite potrebe "},
    {35, u"", 0, u"Ostali poslovni prihodi"},
    {36, u"28.", 257, u"Ostali poslovni prihodi ostvareni s poduzetnicima unutar grupe, rezidentima RH"},
    {37, u"29.", 258, u"Prihodi od subvencija ukupno"},
    {38, u"29.1.", 259, u"u tome: subvencije na proizvode"},
    {39, u"30.", 260, u"Prihodi od poslovnog najma nekretnina, opreme i slično"},
    {40, u"31.", 261, u"Prihodi od najma zemljišta i prihodi od tantijema za iskorištavanje nafte, plina i drugih prirodnih dobara"},
    {41, u"32.", 262, u"Prihodi od ukidanja dugoročnih rezerviranja "},
    {42, u"", 0, u"Poslovni rashodi"},
    {43, u"33.", 263, u"Troškovi prodane robe s poduzetnicima unutar grupe, rezidentima RH "},
    {44, u"34.", 264, u"Troškovi energije"},
    {45, u"35.", 265, u"Tekući izdaci za odvoz i zbrinjavanje otpada, odvodnju i tretman otpadnih voda te ostali tekući izdaci za zaštitu okoliša"},
    {46, u"36.", 266, u"Troškovi robe i usluga nabavljenih za daljnju prodaju, a uključenih u vlastite proizvode i/ili usluge"},
    {47, u"37.", 267, u"Troškovi usluga podugovaratelja za industrijsku robu i usluge"},
    {48, u"38.", 268, u"Troškovi usluga podugovaratelja (podizvođača) za građevinske radove"},
    {49, u"39.", 269, u"Troškovi usluga investicijskog održavanja"},
    {50, u"40.", 270, u"Troškovi usluga dugoročnog i operativnog leasinga materijalne imovine"},
    {51, u"41.", 271, u"Izdaci za bruto autorske honorare i ugovore o djelu samo za fizičke osobe koje nemaju registriranu djelatnost"},
    {52, u"42.", 272, u"Izdaci za rad ostvaren preko studentskih i učeničkih servisa"},
    {53, u"43.", 273, u"Troškovi agencijskih radnika"},
    {54, u"44.", 274, u"Premije osiguranja (bruto)"},
    {55, u"44.1.", 275, u"u tome: premije neživotnog osiguranja (bruto)"},
    {56, u"45.", 276, u"Porezi koji ne ovise o dobitku i pristojbe"},
    {57, u"46.", 277, u"Stipendije"},
    {58, u"47.", 278, u"Nadoknade članovima uprave"},
    {59, u"48.", 279, u"Nadoknade troškova, darovi i potpore zaposlenicima i primici u naravi"},
    {60, u"48.1.", 280, u"u tome: otpremnine"},
    {61, u"49.", 281, u"Troškovi od najma zemljišta i plaćeni tantijemi za iskorištavanje nafte, plina i drugih prirodnih dobara"},
    {62, u"50.", 282, u"Vrijednosno usklađivanje zaliha sirovina i materijala"},
    {63, u"51.", 283, u"Vrijednosno usklađivanje predujmova za zalihe"},
    {64, u"52.", 284, u"Vrijednosno usklađivanje zaliha trgovačke robe (robe i usluga nabavljenih za daljnju prodaju)"},
    {65, u"53.", 285, u"Uvoz u razdoblju"},
    {66, u"", 0, u"Financijski prihodi i rashodi"},
    {67, u"54.", 286, u"Prihodi s osnove kamata "},
    {68, u"55.", 287, u"Prihodi od dividendi"},
    {69, u"56.", 288, u"Prihodi od udjela u dobiti"},
    {70, u"57.", 289, u"Rashodi s osnove kamata "},
    {71, u"", 0, u"Investicije"},
    {72, u"58.", 290, u"Bruto investicije u dugotrajnu materijalnu i nematerijalnu imovinu – ukupno (AOP 279 do 282)"},
    {73, u"59.", 291, u"Bruto investicije u građevine"},
    {74, u"60.", 292, u"Bruto investicije u strojeve i opremu"},
    {75, u"61.", 293, u"Bruto investicije u prijevozna sredstva"},
    {76, u"62.", 294, u"Bruto investicije u ostalu materijalnu imovinu i nematerijalnu imovinu (biološka imovina, investicije u istraživanje i razvoj, softver, baze podataka i druga nematerijalna imovina)"},
    {77, u"63.", 295, u"Nabava zemljišta ukupno (građevinskog i negrađevinskog)"},
    {78, u"64.", 296, u"Bruto investicije samo u novu dugotrajnu imovinu"},
    {79, u"65.", 297, u"Bruto investicije u opremu, tehnologije, pogone i procese povezane sa zaštitom okoliša (za prevenciju, tretman i kontrolu zagađenja)"},
    {80, u"66.", 298, u"Bruto investicije u dugotrajnu materijalnu i nematerijalnu imovinu, stečenu od poduzetnika unutar grupe, rezidenata RH"},
    {81, u"", 0, u"Podaci o zaposlenima"},
    {82, u"67.", 299, u"Broj neplaćenih osoba (neplaćeni obiteljski radnici, vlasnici bez ugovora o radu, volonteri, privremeno odsutne osobe kojima naknadu ne osigurava poslodavac i drugi prema uputama)"},
};
// clang-format on

constexpr Zbroj kInvesticije{dop::Investicije, Zapis::Tekst, 73, 76};
// Widths of columns 0 to 4: numbering, label, AOP code, previous year, current year.
// pod_dop_napuni indexes this array up to dop::Stupaca, so a new column needs a width here too, or
// the loop would read past the end.
constexpr std::array kSirine = {30, 250, 50, 100, 100};
// Background of the header rows, the title rows and columns 0 to 2, none of which take input.
constexpr Rgb kBez{236, 233, 216};
// Text colour of the year cells in title rows; the computed row 72 is not given it.
constexpr Rgb kSiva{131, 131, 131};

}  // namespace

// The span refers to the constant table, so it stays valid for the whole run and the caller has
// nothing to free.
std::span<const RedIzvjestaja> redoviDop() {
    return kRedovi;
}

// Looks for a table line with this row and AOP code 0: row 10 gives true, row 11 (AOP 237) gives
// false. The header rows 0 and 1 are not in the table, so they give false as well, as does a row
// past the last line.
bool jeZaglavljeDop(int red) {
    return std::any_of(std::begin(kRedovi), std::end(kRedovi),
                       [red](const RedIzvjestaja& r) { return r.red == red && r.aop == 0; });
}

// Writes the fixed texts first and the rules last, and leaves the amounts in the year columns
// alone. The rules are collected in one list and handed over together; several of them cover the
// same cells, so their order in the list is part of the layout.
void pod_dop_napuni(SheetGrid& s) {
    Grid& g = s.grid();
    g.beginUpdate();
    for (int c = 0; c < dop::Stupaca; ++c) g.setColWidth(c, kSirine[c]);
    // The null entry is column 1: the heading in column 0 spans both the numbering and the label
    // column, so nothing is written beneath the span.
    const char16_t* const naslovi[] = {u"Naziv pozicije", nullptr, u"AOP oznaka",
                                       u"Prethodna godina", u"Tekuća godina"};
    for (int c = 0; c < dop::Stupaca; ++c)
        if (naslovi[c]) g.setCell(c, 0, QString::fromUtf16(naslovi[c]));
    // The second header row numbers the columns as the reader sees them. Columns 0 and 1 count as
    // one, so column 0 gets 1, and columns 2, 3 and 4 get their own index: 1, 2, 3, 4.
    for (int c : {0, 2, 3, 4}) g.setCell(c, 1, QString::number(c == 0 ? 1 : c));
    // Old spans have to go before new ones are set, so that filling the sheet again starts afresh.
    // Moved below rasporedi, this call would wipe the spans of the lines.
    s.clearSpans();
    s.setSpan(0, 0, 2);
    s.setSpan(0, 1, 2);
    rasporedi(s, kRedovi, dop::Stupci);
    upisiNazive(s, kRedovi, dop::Stupci, Hrvatski);
    g.endUpdate();

    // Row 82, the last line of kRedovi; a line added to the table needs dop::Redaka raised with
    // it, or the rules stop short of it.
    const int zadnji = dop::Redaka - 1;
    std::vector<CellRule> pravila;
    pravila.push_back({.range = CellRange::rows(0, zadnji, 0, 2), .background = kBez});
    pravila.push_back({.range = CellRange::rows(0, 2), .background = kBez, .bold = true});
    pravila.push_back({.range = CellRange::rows(0, 1), .align = CellAlign::Center});
    pravila.push_back({.range = CellRange::rows(2, zadnji, 2, 2), .align = CellAlign::Center});
    pravila.push_back({.range = CellRange::rows(2, zadnji, 3, 4), .align = CellAlign::Right});
    // Opens the year cells from row 3 down, since row 2 is a title. The range also takes in row 72
    // and the later titles, which the rules after it close again.
    pravila.push_back({.range = CellRange::rows(3, zadnji, 3, 4),
                       .canEdit = true,
                       .editor = CellEditor::Float,
                       .displayFormat = QStringLiteral("%.2n")});
    // Row 72 holds the computed sum, so typing there is shut off. This rule has to follow the one
    // that opens rows 3 to 82, because both set canEdit for the same cells.
    pravila.push_back(
        {.range = CellRange::rows(dop::Investicije, dop::Investicije, 3, 4), .canEdit = false});
    for (const RedIzvjestaja& r : kRedovi)
        if (r.aop == 0) {
            // A title row carries no amount: it is locked over its whole width, and the empty
            // format replaces the number format that the editable range gave its year cells.
            pravila.push_back({.range = CellRange::rows(r.red, r.red),
                               .canEdit = false,
                               .background = kBez,
                               .bold = true,
                               .displayFormat = QString()});
            pravila.push_back({.range = CellRange::rows(r.red, r.red, 3, 4), .foreground = kSiva});
        }
    s.setRules(std::move(pravila));
}

// Row 72 depends only on rows 73 to 76 of its own column, so an edit elsewhere returns without
// touching the sheet. With 100, 50, 0 and 25 in those rows, row 72 becomes 175. An edit of row 77
// changes nothing, as that line is outside the sum.
void sg_pod_dopCellValidate(SheetGrid& s, int stupac, int red) {
    if (stupac != dop::Prethodna && stupac != dop::Tekuca) return;
    if (red < kInvesticije.od || red > kInvesticije.do_) return;
    izracunaj(s, stupac, kInvesticije);
}

// Both columns are checked before either is written. If the current year were checked only after
// the previous year had been summed, a bad cell in column 4 would leave the sheet half recomputed.
void Zbrojevi_dop(SheetGrid& s) {
    provjeri(s, dop::Prethodna, kInvesticije);
    provjeri(s, dop::Tekuca, kInvesticije);
    izracunaj(s, dop::Prethodna, kInvesticije);
    izracunaj(s, dop::Tekuca, kInvesticije);
}

}  // namespace veltrano::gfi
