/*
 * Checks one line of a JOPPD report against one numbered rule and returns the findings as finished
 * Croatian text. The rules are data: a table built once ties each number to a column and to one or
 * two findings, and short builder functions keep that table readable. A call looks up the rule,
 * asks for each finding whether its side condition holds and whether its test fires on the
 * column's text or amount, and lays out the message with its code. Limits are worked out from the
 * other columns, the rates and the relief in the input at the moment of the test. Nothing is kept
 * between calls except the table, so the rules can be run in any order.
 */
#include <QStringList>
#include <algorithm>
#include <climits>
#include <vector>

#include "common/datumi.h"
#include "common/identifikatori.h"
#include "forms/payroll/joppd/joppd_grupe.h"
#include "forms/payroll/joppd/joppd_kontrola.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"

namespace veltrano::joppd {

namespace {

using namespace stupacB;

// Each value names the fault and not the requirement, so pogodak returns true when the described
// state is found. In the remarks v is the amount in the rule's column, R is Zaokruzi2Format, and
// "limit" is the finding's `granica`, with `granica2` as the second one.
enum class Test {
    BrojIzvan,         // as number outside a to b
    BrojNijeU,         // as number none of the set
    TekstNije,         // the text is not exactly the literal
    TekstJe,           // the text is exactly the literal
    OibNeispravan,     // the OIB's control digit is wrong
    DatumIzvan,        // the date before `od` or after the upper bound
    DanMjesecNije,     // day and month are not a.b
    DrugiMjesec,       // 10.2 in another month or year than 10.1
    DrugaGodina,       // 10.2 in another year than 10.1
    PrijeOd,           // 10.2 earlier than 10.1
    NijeNula,          // v ≠ 0
    Negativan,         // v < 0
    NijePozitivan,     // v ≤ 0
    IzvanGranice,      // v < 0 or R(v) > R(limit)
    IznadGranice,      // R(v) > R(limit)
    IznadObjeGranice,  // v < 0, or R(v) above R(limit) and R(second limit)
    Razlicit,          // R(v) ≠ R(limit)
    NiNulaNiJednak,    // v ≠ 0 and R(v) ≠ R(limit)
    ZbrojIzdataka,     // the entry fields 13.1 + 13.2 above 12.1 + ... + 12.9
};

// A condition that must hold besides the test for the finding to be made.
// Prije2024 and Od2024 go by the year of point 10.1; Od2024 also needs the
// year's highest relief of the pension pillar I base.
enum class Uz { Nista, Vrsta13, Vrsta2, Tekst151Nula, Broj151Do38, Prije2024, Od2024 };

// Where the date ranges end.
enum class Kraj { Fiksno, TekuciMjesec, TekucaGodina };

// How the code follows the text.
enum class Oznaka { Greska, Poruka, IstiRed };

// A sum of columns with their signs, optionally a percentage of it: a fixed
// percentage or one of the eleven rates.
struct Izraz {
    // Pairs of column index and factor. The factor is multiplied in, so 1 adds the column and -1
    // subtracts it.
    std::vector<std::pair<int, int>> clanovi{};
    // In percent, so 9.85 means 9.85 %. Zero means that no percentage is taken and the plain sum
    // counts.
    long double postotak = 0;
    // Points to the field of StopeJoppd to read, so the catalogue can be built before any rates
    // are known. When set, it wins over `postotak`.
    long double StopeJoppd::*stopa = nullptr;
    // When set, vrijednost returns the relief at once and ignores the columns and both
    // percentages.
    bool olaksicaMio1 = false;  // the year's highest relief of the pillar I base
};

// One possible finding: the test, its operands, the side condition and the message. A test reads
// just the operands it needs and the rest keep their defaults. The builders below use designated
// initialisers, which must follow the order of declaration, so moving a field here means changing
// them too.
struct Nalaz {
    Test test;
    // Read as Latin-1 when the message is laid out, so it has to stay within those characters.
    const char* sifra;
    // Each element becomes one line of the message, read as UTF-8. The list must not be empty when
    // the code goes on the same line, because rasporedi then appends to the last element.
    std::vector<const char*> tekst;
    // Lower bound for BrojIzvan, or the day for DanMjesecNije.
    int a = 0;
    // Upper bound for BrojIzvan, or the month for DanMjesecNije.
    int b = 0;
    std::vector<int> skup{};
    // Compared with the column's text exactly, so leading zeros count: "00000" and "0" are
    // different values here.
    const char* doslovno = "";
    // First date allowed; a date equal to it passes.
    QDate od{};
    Kraj kraj = Kraj::Fiksno;
    // Last date allowed, read only with Kraj::Fiksno; the other two ends are worked out from
    // `danas`. With Fiksno it has to be given, because a null QDate sorts before each valid date
    // and every date would then count as too late.
    QDate doDatuma{};
    Izraz granica{};
    // Read only by IznadObjeGranice.
    Izraz granica2{};
    Uz uz = Uz::Nista;
    Oznaka oznaka = Oznaka::Greska;

    // Works on a copy, like the two methods after it, so it can be chained onto a builder's
    // temporary inside the catalogue. It shares the field `oznaka` with poruka(), so the last of
    // the two called decides.
    Nalaz istiRed() const {
        Nalaz n = *this;
        n.oznaka = Oznaka::IstiRed;
        return n;
    }
    Nalaz poruka() const {
        Nalaz n = *this;
        n.oznaka = Oznaka::Poruka;
        return n;
    }
    // A finding holds one condition only; a second call replaces the first instead of adding to
    // it.
    Nalaz uzUvjet(Uz u) const {
        Nalaz n = *this;
        n.uz = u;
        return n;
    }
};

// One rule: the column it checks and one or two findings. With two, the
// second is tested on its own unless `inace` says only when the first did
// not fire.
struct Pravilo {
    // The number callers ask for, from 1 up to kPravilaKontrole. PraviloKontrole takes the first
    // rule that carries it, so a duplicate further down would never be reached.
    int broj;
    // Index into both the texts and the amounts of the line. pogodak reads both whatever the test
    // is, so both must have an element at this index.
    int stupac;
    // Tested in this order, which is also the order of the messages returned.
    std::vector<Nalaz> nalazi;
    bool inace = false;
};

using T = std::vector<const char*>;

// Both bounds are allowed values: izvan(0, 4, ...) lets 0 and 4 pass and fires on 5 and on -1.
Nalaz izvan(int a, int b, const char* sifra, T tekst) {
    return {.test = Test::BrojIzvan, .sifra = sifra, .tekst = std::move(tekst), .a = a, .b = b};
}
// A range of a single value. With 0 it also fires on text that is no integer, because such text
// counts as -1.
Nalaz nije(int a, const char* sifra, T tekst) {
    return izvan(a, a, sifra, std::move(tekst));
}
// The lower bound is the smallest int, so nothing is too low. With 38 as the bound, 39 fires,
// while 38 passes and so does the -1 that stands for text that is no integer.
Nalaz iznad(int b, const char* sifra, T tekst) {
    return izvan(INT_MIN, b, sifra, std::move(tekst));
}
// For allowed values with gaps between them, such as 0, 36 and 37, which one range could not
// express.
Nalaz nijeU(std::vector<int> skup, const char* sifra, T tekst) {
    return {.test = Test::BrojNijeU, .sifra = sifra, .tekst = std::move(tekst), .skup = skup};
}
// Serves both TekstNije and TekstJe, so the caller passes the test. Only the pointer is kept, so
// `doslovno` must live as long as the catalogue, which a string literal does.
Nalaz tekst(Test test, const char* doslovno, const char* sifra, T t) {
    return {.test = test, .sifra = sifra, .tekst = std::move(t), .doslovno = doslovno};
}
// Leave out the last argument when the end is the current month or year; give it when the end is
// fixed, as rules 22 and 27 do with 31.12.2002.
Nalaz datum(QDate od, Kraj kraj, const char* sifra, T tekst, QDate doDatuma = {}) {
    return {.test = Test::DatumIzvan,
            .sifra = sifra,
            .tekst = std::move(tekst),
            .od = od,
            .kraj = kraj,
            .doDatuma = doDatuma};
}
// Puts the day in `a` and the month in `b`, as the test expects them. The code is set on the same
// line as the text, so the callers in the catalogue need not ask for that.
Nalaz danMjesec(int dan, int mjesec, const char* sifra, T tekst) {
    return Nalaz{.test = Test::DanMjesecNije,
                 .sifra = sifra,
                 .tekst = std::move(tekst),
                 .a = dan,
                 .b = mjesec}
        .istiRed();
}
// For the tests that need no operand of their own, because they look only at the column or at
// fixed columns of the line.
Nalaz uvjet(Test test, const char* sifra, T tekst) {
    return {.test = test, .sifra = sifra, .tekst = std::move(tekst)};
}
// For the tests that compare the amount with a computed limit. The second limit stays empty, and
// so worth 0, unless it is given.
Nalaz granica(Test test, Izraz g, const char* sifra, T tekst, Izraz g2 = {}) {
    return {.test = test,
            .sifra = sifra,
            .tekst = std::move(tekst),
            .granica = std::move(g),
            .granica2 = std::move(g2)};
}

// The outer braces make the Izraz, the next the list of terms and the innermost the pair, here the
// column with factor 1.
Izraz stupac(int s) {
    return {{{s, 1}}};
}
// The factors come from the caller: {{K133, 1}, {K134, -1}} stands for column 13.3 less column
// 13.4.
Izraz zbroj(std::vector<std::pair<int, int>> clanovi) {
    return {std::move(clanovi)};
}
// A fixed percentage of one column: with 200.00 in the column and 9.85 as the percentage the limit
// is 19.70.
Izraz dio(int s, long double postotak) {
    return {{{s, 1}}, postotak};
}
// The 0 fills the place of the fixed percentage so that the pointer lands in `stopa`.
Izraz dio(int s, long double StopeJoppd::*stopa) {
    return {{{s, 1}}, 0, stopa};
}

// Takes year, month, day, in the order of QDate and not in the order of the dates in the messages.
QDate d(int g, int m, int dan) {
    return QDate(g, m, dan);
}

// The catalogue of the mathematical control, rule by rule.
const std::vector<Pravilo>& katalog() {
    using enum Test;
    using S = StopeJoppd;
    // One rule a line, as the catalogue reads.
    // clang-format off
    static const std::vector<Pravilo> k = {
        {1, K2, {izvan(1, 99999, "RM_B2_1", {"Šifra općine grada prebivališta/boravišta ne može biti 00000."})}},
        {2, K3, {tekst(TekstNije, "00000", "RM_B3_1", {"Šifra općine grada rada mora biti 00000"})}},
        {3, K3, {tekst(TekstJe, "00000", "RM_B3_2", {"Šifra općine grada rada ne može biti 00000"})}},
        {4, K4, {uvjet(OibNeispravan, "RM_B4_1", {"OIB stjecatelja je formalno neispravan"}).poruka()}},
        {5, K71, {izvan(0, 4, "RM_B71_1", {"Za oznaku primitka, moguće vrijednosti u koloni 7.1 su 0 - 4."})}},
        {6, K71, {nije(0, "RM_B71_2", {"Za oznaku primitka, moguća vrijednost u koloni 7.1 je 0."})}},
        {7, K72, {izvan(0, 2, "RM_B72_1", {"Za oznaku primitka, moguće vrijednosti u koloni 7.2 su 0 - 2."})}},
        {8, K72, {nije(0, "RM_B72_1", {"Za oznaku primitka, moguća vrijednost u koloni 7.2 je 0. "})}},
        {9, K8, {izvan(1, 4, "RM_B8_1", {"Za oznaku primitka, moguće vrijednosti u koloni 8 su 1 - 4."})}},
        {10, K8, {izvan(0, 4, "RM_B8_2", {"Za oznaku primitka, moguće vrijednosti u koloni 8 su 0 - 4"})}},
        {11, K8, {izvan(0, 5, "RM_B8_4", {"Za oznaku primitka, moguće vrijednosti u koloni 8 su 0 - 5"})}},
        {12, K8, {tekst(TekstNije, "0", "RM_B8_3", {"Za oznaku primitka, moguća vrijednost u koloni 8 je 0"})}},
        {13, K9, {izvan(1, 3, "RM_B9_1", {"Za oznaku primitka, moguće vrijednosti u koloni 9 su 1 - 3."})}},
        {14, K9, {nije(0, "RM_B9_2", {"Za oznaku primitka, moguća vrijednost u koloni 9 je 0"})}},
        {15, K10, {izvan(0, 744, "RM_B10_1", {"Za oznaku primitka, moguće vrijednosti u koloni 10 su 0 - 744."})}},
        {16, K10, {izvan(0, 744, "RM_B10_3", {"Za oznaku primitka, moguće vrijednosti u koloni 10 su 0 - 744"})}},
        {17, K10, {nije(0, "RM_B10_2", {"Za oznaku primitka, moguća vrijednost u koloni 10 je 0"})}},
        {18, K10, {izvan(0, 6588, "RM_B10_4", {"Za oznaku primitka, moguća vrijednost u koloni 10 su 0 - 6588"})}},
        {19, K10, {izvan(0, 6588, "RM_B10_5", {"Za oznaku primitka, moguća vrijednost u koloni 10 je 0 - 6588"})}},
        {20, K101, {datum(d(2003, 1, 1), Kraj::TekuciMjesec, "RM_B101_1", {"Datum u koloni 10.1 za oznaku primitka ne može biti manji od 01.01.2003. niti veći od zadnjeg dana tekućeg mjeseca."})}},
        {21, K101, {datum(d(1990, 1, 1), Kraj::TekuciMjesec, "RM_B101_3", {"Datum u koloni 10.1 za oznaku primitka ne može biti manji od 01.01.1990. niti veći od zadnjeg dana tekućeg mjeseca"})}},
        {22, K101, {datum(d(1990, 1, 1), Kraj::Fiksno, "RM_B101_2", {"Datum u koloni 10.1 za oznaku primitka ne može biti manji od 01.01.1990.", " niti veći od 31.12.2002."}, d(2002, 12, 31))}},
        {23, K101, {datum(d(1990, 1, 1), Kraj::TekucaGodina, "RM_B101_3", {"Datum u koloni 10.1 za oznaku primitka ne može biti manji od 01.01.1990.niti veći od zadnjeg dana u tekućoj godini"}),
                    danMjesec(1, 1, "RM_B101_4", {"Dan i mjesec u koloni 10.1 za oznaku primitka mora biti 01.01."})}},
        {24, K101, {datum(d(2003, 1, 1), Kraj::TekucaGodina, "RM_B101_1", {"Datum u koloni 10.1 za oznaku primitka ne može biti manji od 01.01.2003.niti veći od tekućeg datuma"}),
                    danMjesec(1, 1, "RM_B101_4", {"Dan i mjesec u koloni 10.1 za oznaku primitka mora biti 01.01."})}},
        {25, K102, {datum(d(2003, 1, 1), Kraj::TekuciMjesec, "RM_B102_1", {"Datum u koloni 10.2 za oznaku primitka ne može biti manji od 01.01.2003. niti veći od zadnjeg dana tekućeg mjeseca."})}},
        {26, K102, {datum(d(1990, 1, 1), Kraj::TekuciMjesec, "RM_B102_5", {"Datum u koloni 10.2 za oznaku primitka ne može biti manji od 01.01.1990. niti veći od zadnjeg dana tekućeg mjeseca"})}},
        {27, K102, {datum(d(1990, 1, 1), Kraj::Fiksno, "RM_B102_4", {"Datum u koloni 10.2 za oznaku primitka ne može biti manji od 01.01.1990.", " niti veći od 31.12.2002."}, d(2002, 12, 31))}},
        {28, K102, {datum(d(1990, 12, 31), Kraj::TekucaGodina, "RM_B102_7", {"Datum u koloni 10.2 za oznaku primitka ne može biti manji od 31.12.1990. niti veći od posljednjeg dana u tekućoj godini"}),
                    danMjesec(31, 12, "RM_B102_9", {"Dan i mjesec u koloni 10.2 za oznaku primitka mora biti 31.12."})}},
        {29, K102, {datum(d(2003, 12, 31), Kraj::TekucaGodina, "RM_B102_8", {"Datum u koloni 10.2 za oznaku primitka ne može biti manji od 31.12.2003.niti veći od posljednjeg dana u tekućoj godini"}),
                    danMjesec(31, 12, "RM_B102_9", {"Dan i mjesec u koloni 10.2 za oznaku primitka mora biti 31.12."})}},
        {30, K102, {uvjet(DrugiMjesec, "RM_B102_2", {"poruka: razdoblje obračuna nije isti mjesec"})}},
        {31, K102, {uvjet(DrugaGodina, "RM_B102_6", {"razdoblje obračuna nije ista godina"})}},
        {32, K102, {uvjet(PrijeOd, "RM_B102_3", {"Datum u koloni 10.2 mora biti jednako ili veće od datuma u koloni 10.1"})}},
        {33, K11, {uvjet(NijePozitivan, "RM_B11_1", {"Za oznaku primitka, iznos u koloni 11 mora biti veći od 0,00"}).uzUvjet(Uz::Vrsta13),
                   uvjet(Negativan, "RM_B11_2", {"Za oznaku primitka, iznos u koloni 11 ne može biti manji od 0,00"}).uzUvjet(Uz::Vrsta2)}},
        {34, K11, {uvjet(NijeNula, "RM_B11_3", {"Za oznaku primitka, iznos u koloni 11 mora biti 0,00"})}},
        {35, K11, {uvjet(Negativan, "RM_B11_2x", {"Za oznaku primitka, iznos u koloni 11 ne može biti manji od 0,00"})}},
        {36, K12, {uvjet(Negativan, "RM_B12_1", {"Za oznaku primitka, iznos u koloni 12 mora biti veći ili jednaka 0,00"}).uzUvjet(Uz::Vrsta13),
                   uvjet(Negativan, "RM_B12_2", {"Za oznaku primitka, iznos u koloni 12 ne može biti manji od 0,00"}).uzUvjet(Uz::Vrsta2)}},
        {37, K12, {uvjet(NijePozitivan, "RM_B12_1", {"Za oznaku primitka, iznos u koloni 12 mora biti veći od 0,00"}).uzUvjet(Uz::Vrsta13)}},
        {38, K12, {uvjet(NijeNula, "RM_B12_3", {"Za oznaku primitka, iznos u koloni 12 mora biti jednak 0,00"})}},
        {39, K12, {uvjet(Negativan, "RM_B12_2x", {"Za oznaku primitka, iznos u koloni 12 ne može biti manji od 0,00"})}},
        {40, K121, {granica(IzvanGranice, dio(K12, &S::moIStup), "RM_B121_1", {"Za oznaku primitka, iznos u koloni 12.1 mora biti veći ili jednak 0,00 i manji ili jednak: ", "osnovica * max propisana stopa MO I stupa"})}},
        {41, K121, {uvjet(NijeNula, "RM_B121_3", {"Za oznaku primitka, iznos u koloni 12.1 mora biti 0,00"})}},
        {42, K122, {granica(IzvanGranice, dio(K12, &S::moIIStup), "RM_B122_1", {"Za oznaku primitka, iznos u koloni 12.2 mora biti veći ili jednak 0,00 i manji ili jednak: ", "osnovica * max propisana stopa MO II stupa"})}},
        {43, K122, {uvjet(NijeNula, "RM_B122_2", {"Za oznaku primitka, iznos u koloni 12.2 mora biti 0,00"})}},
        {44, K122, {uvjet(Negativan, "RM_B122_3", {"Za oznaku primitka, iznos u koloni 12.2 ne može biti manji od 0,00"})}},
        {45, K123, {granica(IzvanGranice, dio(K12, &S::zo), "RM_B123_1", {"Za oznaku primitka, iznos u koloni 12.3 mora biti veći ili jednak 0,00 i manji ili jednak: ", "osnovica * max propisana stopa ZO"})}},
        {46, K123, {uvjet(NijeNula, "RM_B123_2", {"Za oznaku primitka, iznos u koloni 12.3 mora biti 0,00"})}},
        {47, K124, {granica(IzvanGranice, dio(K12, &S::zastitaZdravljaNaRadu), "RM_B124_1", {"Za oznaku primitka, iznos u koloni 12.4 mora biti veći ili jednak 0,00 i manji ili jednak: ", "osnovica * max propisana stopa doprinosa zaštite zdravlja na radu"})}},
        {48, K124, {uvjet(NijeNula, "RM_B124_2", {"Za oznaku primitka, iznos u koloni 12.4 mora biti 0,00"})}},
        {49, K125, {granica(IzvanGranice, dio(K12, &S::zaposljavanje), "RM_B125_1", {"Za oznaku primitka, iznos u koloni 12.5 mora biti veći ili jednak 0,00 i manji ili jednak: ", "osnovica * max propisana stopa doprinosa za zapošljavanje"})}},
        {50, K125, {uvjet(NijeNula, "RM_B125_2", {"Za oznaku primitka, iznos u koloni 12.5 mora biti 0,00"})}},
        {51, K126, {granica(IzvanGranice, dio(K12, &S::moIPovecanoTrajanje), "RM_B126_1", {"Za oznaku primitka, iznos u koloni 12.6 mora biti veći ili jednak 0,00 i manji ili jednak:", "osnovica * max propisana stopa doprinosa za MO I staž s povećanim trajanjem"})}},
        {52, K126, {uvjet(NijeNula, "RM_B126_2", {"Za oznaku primitka, iznos u koloni 12.6 mora biti 0,00"})}},
        {53, K127, {granica(IzvanGranice, dio(K12, &S::moIIPovecanoTrajanje), "RM_B127_1", {"Za oznaku primitka, iznos u koloni 12.7 mora biti veći ili jednak 0,00 i manji ili jednak:", "osnovica * max propisana stopa doprinosa za MO II staž s povećanim trajanjem"})}},
        {54, K127, {uvjet(NijeNula, "RM_B127_2", {"Za oznaku primitka, iznos u koloni 12.7 mora biti 0,00"})}},
        {55, K127, {uvjet(Negativan, "RM_B127_3", {"Za oznaku primitka, iznos u koloni 12.7 ne može biti manji od 0,00"})}},
        {56, K128, {granica(IzvanGranice, dio(K12, &S::zoZastitaZdravljaUInozemstvu), "RM_B128_1", {"Za oznaku primitka, iznos u koloni 12.8 mora biti veći ili jednak 0,00 i manji ili jednak:", "osnovica * max propisana stopa doprinosa za zaštitu zdravlja u inozemstvu"})}},
        {57, K128, {uvjet(NijeNula, "RM_B128_2", {"Za oznaku primitka, iznos u koloni 12.8 mora biti 0,00"})}},
        // From 2024 point 12.9 carries the relief of the pension pillar I base, not the
        // contribution for employing the disabled, and is bounded by the year's highest relief.
        {58, K129, {granica(IzvanGranice, dio(K12, &S::zaposljavanjeInvalida), "RM_B129_1", {"Za oznaku primitka, iznos u koloni 12.9 mora biti veći ili jednak 0,00 i manji ili jednak:", "osnovica * max propisana stopa doprinosa za zapošljavanje osoba s invaliditetom"}).uzUvjet(Uz::Prije2024),
                    granica(IzvanGranice, Izraz{.olaksicaMio1 = true}, "RM_B129_1", {"Za oznaku primitka, iznos u koloni 12.9 mora biti veći ili jednak 0,00 i manji ili jednak:", "najveća olakšica osnovice za MO I stupa u godini točke 10.1."}).uzUvjet(Uz::Od2024)}},
        {59, K129, {uvjet(NijeNula, "RM_B129_2", {"Za oznaku primitka, iznos u koloni 12.9 mora biti 0,00"})}},
        {60, K131, {uvjet(NijeNula, "RM_B131_1", {"Za oznaku primitka, iznos u koloni 13.1 mora biti 0,00"})}},
        {61, K131, {granica(IzvanGranice, dio(K12, 9.85L), "RM_B131_2", {"Za oznaku primitka, iznos u koloni 13.1 mora biti veći ili jednak 0,00", "i manji ili jednak: osnovica * 9,85%"})}},
        {62, K131, {uvjet(Negativan, "RM_B131_3", {"Za oznaku primitka, iznos u koloni 13.1 ne može biti manji od 0,00"})}},
        {63, K131, {granica(Razlicit, stupac(K123), "RM_B131_4", {"Za oznaku primitka, iznos u koloni 13.1 mora jednak iznosu u koloni 12.3"})}},
        {64, K131, {granica(IznadGranice, stupac(K123), "RM_B131_5", {"Za oznaku primitka, iznos u koloni 13.1 može biti manji ili jednak iznosu u koloni 12.3"})}},
        {65, K131, {granica(IzvanGranice, dio(K11, 30), "RM_B131_6", {"Za oznaku primitka, iznos u koloni 13.1 mora biti veći ili jednak 0,00 imanji ili jednak iznosu primitka * 30,00%"})}},
        // Point 13.2 must be empty for these codes, said as rule 60 says it of 13.1.
        {66, K132, {uvjet(NijeNula, "RM_B13_2", {"Za oznaku primitka, iznos u koloni 13.2 mora biti 0,00"})}},
        {67, K132, {granica(IzvanGranice, zbroj({{K121, 1}, {K122, 1}}), "RM_B132_1", {"Za oznaku primitka, iznos u koloni 13.2 mora biti veći ili jednak 0,00 i", "manji ili jednak sumi kolona 12.1 i 12.2."})}},
        {68, K132, {granica(IzvanGranice, dio(K12, 10.75L), "RM_B132_3", {"Za oznaku primitka, iznos u koloni 13.2 mora biti veći ili jednak 0,00", "i manji ili jednak: osnovica * 10,75%"})}},
        {69, K132, {uvjet(Negativan, "RM_B132_4", {"Za oznaku primitka, iznos u koloni 13.2 ne može biti manji od 0,00"})}},
        // 13.2 may reach the larger of its two limits; the one code of the
        // family that no other rule gives.
        {70, K132, {granica(IznadObjeGranice, zbroj({{K121, 1}, {K122, 1}}), "RM_B132_2", {"Za oznaku primitka, iznos u koloni 13.2 mora biti veći ili jednak 0,00 i", "manji ili jednak većem od iznosa: suma kolona 12.1 i 12.2 ili osnovica * 10,75%"}, dio(K12, 10.75L))}},
        {71, K131, {uvjet(ZbrojIzdataka, "RM_B131_132_1", {"Za oznaku primitka, suma iznosa u koloni 13.1 i 13.2 mora biti manji ili jednak sumi iznosa", "12.1 + 12.2 +12.3 +12.4 +12.5 +12.6 +12.7 +12.8+12.9"})}},
        {72, K133, {granica(Razlicit, zbroj({{K11, 1}, {K131, -1}, {K132, -1}}), "RM_B133_1", {"Za oznaku primitka, iznos u koloni 13.3 mora biti jednak razlici kolona 11 - 13.1 - 13.2"})}},
        {73, K133, {uvjet(NijeNula, "RM_B133_2", {"Za oznaku primitka, iznos u koloni 13.3 mora biti 0,00"})}},
        {74, K133, {granica(NiNulaNiJednak, stupac(K11), "RM_B133_3", {"Za oznaku primitka, iznos u koloni 13.3 mora biti jednak 0,00 ili jednak iznosu u koloni 11"})}},
        {75, K134, {uvjet(NijeNula, "RM_B134_1", {"Za oznaku primitka, iznos u koloni 13.4 mora biti 0,00"})}},
        {76, K135, {granica(Razlicit, zbroj({{K133, 1}, {K134, -1}}), "RM_B135_1", {"Za oznaku primitka, iznos u koloni 13.5 mora biti jednak razlici kolona 13.3 i 13.4"})}},
        {77, K135, {uvjet(NijeNula, "RM_B135_2", {"Za oznaku primitka, iznos u koloni 13.5 mora biti 0,00"})}},
        {78, K135, {granica(NiNulaNiJednak, stupac(K133), "RM_B135_3", {"Za oznaku primitka, iznos u koloni 13.5 mora biti jednak 0,00 ili iznosu u koloni 13.3"})}},
        {79, K141, {granica(IzvanGranice, dio(K135, &S::porezNaDohodak), "RM_B141_1", {"Za oznaku primitka, iznos u koloni 14.1 mora biti veći ili jednak 0,00 i manji ili jednak:", "porezna osnovica * max propisana stopa poreza"})}},
        {80, K141, {uvjet(NijeNula, "RM_B141_2", {"Za oznaku primitka, iznos u koloni 14.1 mora biti 0,00"})}},
        {81, K141, {granica(IznadGranice, dio(K135, &S::porezNaDohodak), "RM_B141_3", {"Za oznaku primitka, iznos u koloni 14.1 mora biti jednak 0,00 ili poreznoj osnovici * max propisana stopa poreza"})}},
        {82, K142, {granica(IzvanGranice, dio(K141, &S::prirez), "RM_B142_1", {"Za oznaku primitka, iznos u koloni 14.2 mora biti veći ili jednak 0,00 i manji ili jednak:", "iznos poreza na dohodak * max propisana stopa prireza"})}},
        {83, K142, {uvjet(NijeNula, "RM_B142_2", {"Za oznaku primitka, iznos u koloni 14.2 mora biti 0,00"})}},
        {84, K151, {iznad(38, "RM_B151_1", {"Za oznaku primitka, moguće vrijednosti u koloni 15.1 su 00-38"})}},
        {85, K151, {nijeU({0, 36, 37}, "RM_B151_2", {"Za oznaku primitka, moguće vrijednosti u koloni 15.1 su 0 ili 36 ili 37"})}},
        {86, K151, {nije(0, "RM_B151_3", {"Za oznaku primitka, vrijednost u koloni 15.1 mora biti 0"})}},
        {87, K151, {izvan(1, 38, "RM_B151_4", {"Za oznaku primitka, moguće vrijednosti u koloni 15.1 su 01 - 38"})}},
        {88, K152, {uvjet(NijeNula, "RM_B152_1", {"Za oznaku primitka, iznos u koloni 15.2 mora biti jednak 0,00"}).uzUvjet(Uz::Tekst151Nula),
                    uvjet(NijePozitivan, "RM_B152_2", {"Za oznaku primitka, iznos u koloni 15.2 mora biti veći od 0,00"}).uzUvjet(Uz::Broj151Do38)},
         true},
        {89, K152, {uvjet(NijeNula, "RM_B152_1X", {"Za oznaku primitka, iznos u koloni 15.2 mora biti 0,00"})}},
        {90, K152, {uvjet(NijePozitivan, "RM_B152_2", {"Za oznaku primitka, iznos u koloni 15.2 mora biti veći od 0,00"}).istiRed()}},
        {91, K161, {iznad(6, "RM_B161_1", {"Za oznaku primitka, moguće vrijednosti u koloni 16.1 su 0 - 6"})}},
        {92, K161, {nije(0, "RM_B161_2", {"Za oznaku primitka, vrijednost u koloni 16.1 mora biti 0"})}},
        {93, K162, {granica(Razlicit, zbroj({{K11, 1}, {K131, -1}, {K132, -1}, {K141, -1}, {K142, -1}, {K152, 1}}), "RM_B162_1", {"Za oznaku primitka, iznos u koloni 16.2 ", "mora biti jednak sumi kolona 11 - 13.1 -13.2 -14.1 - 14.2 + 15.2"})}},
        {94, K162, {granica(Razlicit, stupac(K152), "RM_B162_2", {"Za oznaku primitka, iznos u koloni 16.2 mora biti jednak iznosu u koloni 15.2"})}},
        {95, K162, {granica(NiNulaNiJednak, zbroj({{K152, 1}, {K132, -1}}), "RM_B162_3", {"Za oznaku primitka, iznos u koloni 16.2 može 0,00 ili jednak razlici kolona 15.2 – 13.2"})}},
        {96, K162, {granica(Razlicit, zbroj({{K152, 1}, {K131, -1}, {K132, -1}}), "RM_B162_4", {"Za oznaku primitka, iznos u koloni 16.2", "mora biti jednak razlici kolona 15.2 -13.1 - 13.2"})}},
        {97, K162, {uvjet(NijeNula, "RM_B162_5", {"Za oznaku primitka, iznos u koloni 16.2 mora biti 0,00"})}},
        {98, K162, {granica(Razlicit, zbroj({{K152, 1}, {K121, -1}, {K122, -1}}), "RM_B162_6", {"Za oznaku primitka, iznos u koloni 16.2 mora biti jednak razlici kolona 15.2 -12.1-12.2"}).istiRed()}},
        {99, K162, {granica(Razlicit, zbroj({{K11, 1}, {K141, -1}, {K142, -1}, {K152, 1}}), "RM_B162_7", {"Za oznaku primitka, iznos u koloni 16.2 mora biti jednak: kolona 11 -14.1 - 14.2 + 15.2"})}},
        {100, K17, {uvjet(NijeNula, "RM_B17_1", {"Za oznaku primitka, iznos u koloni 17 mora biti jednak 0,00"})}},
    };
    // clang-format on
    return k;
}

// Codes "as number": text that is no integer counts as -1, which fails every
// range from 0 or 1 up (point 8 out of 0 to 5 as well, where such text is
// said to count as 99) and passes the rules that only bound from above.
int kaoBroj(const QString& tekst) {
    return OznakaKaoBroj(tekst);
}

// A date of the line; text that is no date counts as 1 January 1900.
QDate datumStupca(const ZapisPrimateljaB& z, int stupac) {
    try {
        const QDate dan = TekstUDatum1900(z.tekst[static_cast<size_t>(stupac)]);
        return dan.isValid() ? dan : QDate(1900, 1, 1);
    } catch (const Error&) {
        return QDate(1900, 1, 1);
    }
}

// Works out a limit without rounding it; the caller rounds both sides before comparing. For rule
// 93, with 1000 in column 11, 0 in 13.1, 200 in 13.2, 100 in 14.1, 0 in 14.2 and 50 in 15.2, the
// sum is 1000 - 0 - 200 - 100 - 0 + 50 = 750. An Izraz without terms gives 0.
long double vrijednost(const Izraz& izraz, const UlazKontrole& ulaz) {
    // The one limit of this kind, in rule 58, carries Uz::Od2024. That condition is tested first
    // and needs the relief to be present, so the fallback to 0 does not come into play there.
    if (izraz.olaksicaMio1) return ulaz.olaksicaMio1.value_or(0);
    long double zbroj = 0;
    for (const auto& [s, predznak] : izraz.clanovi)
        zbroj += predznak * ulaz.zapis.iznos[static_cast<size_t>(s)];
    // Rates are percentages like the fixed ones, hence the division by 100. This line has to come
    // before the next, as the pointer takes precedence.
    if (izraz.stopa) return zbroj * (ulaz.stope.*izraz.stopa) / 100;
    if (izraz.postotak != 0) return zbroj * izraz.postotak / 100;
    return zbroj;
}

// Decides whether a finding applies to the line at all. False means that the finding is skipped
// silently, not that the line has failed.
bool uvjetVrijedi(Uz uz, const UlazKontrole& ulaz) {
    // A report kind that is no integer becomes -1 and meets neither Vrsta13 nor Vrsta2, so rules
    // 33, 36 and 37 make no finding for such a line.
    const int vrsta = kaoBroj(ulaz.zapis.vrstaIzvjesca);
    switch (uz) {
        case Uz::Nista:
            return true;
        case Uz::Vrsta13:
            return vrsta == 1 || vrsta == 3;
        case Uz::Vrsta2:
            return vrsta == 2;
        case Uz::Tekst151Nula:
            // Compared as text and not as a number, so "00" does not meet this condition.
            return ulaz.zapis.tekst[K151] == QLatin1String("0");
        case Uz::Broj151Do38: {
            // The -1 for text that is no integer falls below 1, so the condition fails for it.
            const int n = kaoBroj(ulaz.zapis.tekst[K151]);
            return n >= 1 && n <= 38;
        }
        case Uz::Prije2024:
            // An unreadable date in 10.1 counts as the year 1900 and so falls on this side of the
            // split.
            return datumStupca(ulaz.zapis, K101).year() < kGodinaOlaksice;
        case Uz::Od2024:
            // The year alone would make this the exact opposite of Prije2024. Because the relief
            // must be there too, a later line without one meets neither condition, and rule 58
            // makes no finding for it.
            return datumStupca(ulaz.zapis, K101).year() >= kGodinaOlaksice &&
                   ulaz.olaksicaMio1.has_value();
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new value is not handled.
    return false;
}

// True means that the line breaks the rule and the finding is to be made. `stupac` is the rule's
// column, but the tests that compare 10.1 with 10.2 and the sum of the entry fields look at fixed
// places and ignore it.
bool pogodak(const Nalaz& n, int stupac, const UlazKontrole& ulaz) {
    // Comes first because some limits make sense only under their condition, such as the relief in
    // rule 58.
    if (!uvjetVrijedi(n.uz, ulaz)) return false;
    const ZapisPrimateljaB& z = ulaz.zapis;
    const QString& t = z.tekst[static_cast<size_t>(stupac)];
    const long double v = z.iznos[static_cast<size_t>(stupac)];
    // Both sides of a comparison with a limit go through the same function, so the unrounded tail
    // of a percentage does not decide the result.
    const auto R = [](long double x) { return Zaokruzi2Format(x); };
    switch (n.test) {
        case Test::BrojIzvan: {
            const int b = kaoBroj(t);
            return b < n.a || b > n.b;
        }
        case Test::BrojNijeU:
            // Fires when the number is not found. Text that is no integer is looked up as -1,
            // which the one set in the catalogue does not hold.
            return std::find(n.skup.begin(), n.skup.end(), kaoBroj(t)) == n.skup.end();
        case Test::TekstNije:
            // No trimming and no conversion: "0 " or "00" is not "0".
            return t != QString::fromUtf8(n.doslovno);
        case Test::TekstJe:
            return t == QString::fromUtf8(n.doslovno);
        case Test::OibNeispravan:
            return !OibIspravan(t);
        case Test::DatumIzvan: {
            const QDate dan = datumStupca(z, stupac);
            // Starts as the fixed end and is replaced when the range ends with the current month
            // or year. With `danas` on 10.2.2024 the month's end is 29.2.2024, as daysInMonth
            // knows leap years.
            QDate gornja = n.doDatuma;
            if (n.kraj == Kraj::TekuciMjesec)
                gornja = QDate(ulaz.danas.year(), ulaz.danas.month(), ulaz.danas.daysInMonth());
            else if (n.kraj == Kraj::TekucaGodina)
                gornja = QDate(ulaz.danas.year(), 12, 31);
            // Both ends are allowed dates.
            return dan < n.od || dan > gornja;
        }
        case Test::DanMjesecNije: {
            const QDate dan = datumStupca(z, stupac);
            return dan.day() != n.a || dan.month() != n.b;
        }
        case Test::DrugiMjesec: {
            const QDate od = datumStupca(z, K101);
            const QDate doDana = datumStupca(z, K102);
            // The year has to be compared too, or January of one year would pass as the same month
            // as January of the next.
            return od.year() != doDana.year() || od.month() != doDana.month();
        }
        case Test::DrugaGodina:
            return datumStupca(z, K101).year() != datumStupca(z, K102).year();
        case Test::PrijeOd:
            // Equal dates pass, so a period of a single day is allowed.
            return datumStupca(z, K102) < datumStupca(z, K101);
        case Test::NijeNula:
            // Tested on the amount as it stands, without rounding, so even 0.004 counts as not
            // zero.
            return v != 0;
        case Test::Negativan:
            return v < 0;
        case Test::NijePozitivan:
            return v <= 0;
        case Test::IzvanGranice:
            // The sign is tested before rounding, so a tiny negative amount fires although it
            // might round to zero. An amount equal to the limit passes.
            return v < 0 || R(v) > R(vrijednost(n.granica, ulaz));
        case Test::IznadGranice:
            // Has no lower bound: a negative amount passes while the limit is zero or more.
            return R(v) > R(vrijednost(n.granica, ulaz));
        case Test::IznadObjeGranice:
            // Being above both limits is the same as being above the larger one. With 12.1 + 12.2
            // = 150.00 and 10.75 % of 1000.00 = 107.50, an amount of 140.00 passes and 160.00
            // fires.
            return v < 0 || (R(v) > R(vrijednost(n.granica, ulaz)) &&
                             R(v) > R(vrijednost(n.granica2, ulaz)));
        case Test::Razlicit:
            return R(v) != R(vrijednost(n.granica, ulaz));
        case Test::NiNulaNiJednak:
            // Zero is accepted whatever the limit is; any other amount has to match it after
            // rounding.
            return v != 0 && R(v) != R(vrijednost(n.granica, ulaz));
        case Test::ZbrojIzdataka: {
            // The entry fields as typed, summed without rounding.
            const auto& p = ulaz.poljaZbroja;
            long double doprinosi = 0;
            // Elements 0 to 8 are the fields 12.1 to 12.9; the two that follow, 9 and 10, are 13.1
            // and 13.2. The array needs at least these eleven, in this order.
            for (size_t i = 0; i < 9; ++i) doprinosi += p[i];
            // Equal sums pass.
            return p[9] + p[10] > doprinosi;
        }
    }
    return false;
}

// Builds the message: the text lines, then the label and code, either on a line of their own or
// directly behind the last text line. Rule 6, for example, gives its sentence, a line break and
// "Šifra greške: RM_B71_2".
QString rasporedi(const Nalaz& n) {
    QStringList redovi;
    for (const char* r : n.tekst) redovi << QString::fromUtf8(r);
    // Only Poruka changes the label; IstiRed keeps the label of an error and changes just the
    // place.
    const QString oznaka = (n.oznaka == Oznaka::Poruka ? QStringLiteral("šifra poruke: ")
                                                       : QStringLiteral("Šifra greške: ")) +
                           QString::fromLatin1(n.sifra);
    // No space is put in between, so the label follows the last character of the text at once.
    if (n.oznaka == Oznaka::IstiRed)
        redovi.last() += oznaka;
    else
        redovi << oznaka;
    // The lines are joined with CR LF and there is no break after the last one, so code that
    // compares or splits the message must expect exactly that.
    return redovi.join(QStringLiteral("\r\n"));
}

}  // namespace

// Returns one string for each finding made. An empty list means that the line passes the rule, but
// also that the number is unknown, so a caller cannot tell the two apart from the result.
QStringList PraviloKontrole(int pravilo, const UlazKontrole& ulaz) {
    QStringList nalazi;
    if (pravilo < 1 || pravilo > kPravilaKontrole) return nalazi;
    // The table is built at the first call and lives until the program ends, so the references
    // taken from it below stay valid.
    const auto& k = katalog();
    // Searched by the number and not by position, so the order of the catalogue's lines has no
    // effect on the result.
    const auto p_ =
        std::find_if(k.begin(), k.end(), [&](const Pravilo& p) { return p.broj == pravilo; });
    if (p_ == k.end()) return nalazi;
    const Pravilo& p = *p_;
    for (const Nalaz& n : p.nalazi) {
        // In rule 88 the first finding wants 15.2 to be zero when 15.1 is "0", and the second
        // wants it above zero when 15.1 is 1 to 38. Once the first has fired, the second is not
        // tested.
        if (p.inace && !nalazi.isEmpty()) break;
        if (pogodak(n, p.stupac, ulaz)) nalazi << rasporedi(n);
    }
    return nalazi;
}

// A finding that belongs to no rule of the catalogue and is never put through pogodak. The test
// given here only fills the field; rasporedi reads the text, the code and the placement.
QString NalazBezGrupe() {
    return rasporedi({.test = Test::NijeNula,
                      .sifra = "RM_B000_0",
                      .tekst = {"oznaka_stjecatelja_B_6_1, oznaka_primitka_obveze_B_6_2 i "
                                "oznaka_podnositelja_A_III_1_5",
                                "nisu u skladu s kontrolom."}});
}

}  // namespace veltrano::joppd
