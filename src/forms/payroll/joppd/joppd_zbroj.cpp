/*
 * Adds the amounts of the page-B lines into the page-A totals, in whole cents so that sums stay
 * exact. The table of pravilaZbroja says which columns a total takes and which codes a line must
 * carry. dodajRedak tests one line against these rules and adds its amounts with a sign, and
 * zbrojiRetke runs it over the whole table from zero. A sum has the same index as its rule, so the
 * vector and the rule table must keep the same length and order.
 */
#include "forms/payroll/joppd/joppd_zbroj.h"

#include <cmath>

#include "forms/payroll/joppd/joppd_2015.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/grid/grid.h"

namespace veltrano::joppd {

namespace {

using Raspon = PraviloZbroja::Raspon;
using T = PraviloZbroja::Test;

// The page-B columns the totals add.
constexpr int k14_1 = 31, k14_2 = 32, k12_1 = 17, k12_2 = 18, k12_3 = 19, k12_4 = 20, k12_5 = 21,
              k12_6 = 22, k12_7 = 23, k12_8 = 24, k12_9 = 25, k15_2 = 34;

// Builds a rule on the line's code: `kodovi` accepts only codes written with four digits, while
// `raspon` accepts the number however it is written. With {41, 49} in `kodovi`, "0041" passes and
// "41" does not.
PraviloZbroja skup(int polje, std::vector<int> stupci, std::vector<Raspon> kodovi,
                   bool praznoKaoNula = false, std::vector<Raspon> raspon = {}) {
    PraviloZbroja p;
    p.polje = polje;
    p.stupci = std::move(stupci);
    p.test = T::Skup;
    p.skup = kodovi;
    p.rasponi = std::move(raspon);
    p.praznoKaoNula = praznoKaoNula;
    return p;
}

// Builds a rule that looks only at the code's numeric value, so "101" and "0101" both pass {101,
// 119}. The code comes from column 5 unless `stupacOznake` names the other one.
PraviloZbroja broj(int polje, int stupac, std::vector<Raspon> rasponi, int stupacOznake = 5) {
    PraviloZbroja p;
    p.polje = polje;
    p.stupci = {stupac};
    p.test = T::Broj;
    p.rasponi = std::move(rasponi);
    p.stupacOznake = stupacOznake;
    return p;
}

PraviloZbroja svaki(int polje, int stupac) {
    PraviloZbroja p;
    p.polje = polje;
    p.stupci = {stupac};
    return p;
}

PraviloZbroja negirano(PraviloZbroja p) {
    p.negirano = true;
    return p;
}

// The slow path for texts that centi does not read itself. The amount is rounded to two decimals
// first, and llround then removes the binary error left by multiplying by 100.
long long centiIzTeksta(QStringView tekst) {
    if (tekst.trimmed().isEmpty()) return 0;
    try {
        return std::llround(Zaokruzi2(IznosUBroj(tekst.toString())) * 100);
    } catch (const Error&) {
        return 0;
    }
}

// Both ends belong to the range, and an empty list matches nothing.
bool uRasponu(int n, const std::vector<Raspon>& rasponi) {
    for (const auto& [od, do_] : rasponi)
        if (n >= od && n <= do_) return true;
    return false;
}

// An amount as the table holds it, "-1.234,56", read straight into cents;
// any other text through the shared parser, and an unreadable one as 0.
long long centi(QStringView tekst) {
    // "-1.234,56" gives 1234 whole and 56 decimal, so -123456. The sign is kept apart and applied
    // at the end, because the digits are gathered as a positive number.
    qsizetype i = 0;
    const qsizetype n = tekst.size();
    const bool minus = n > 0 && tekst[0] == u'-';
    if (minus) ++i;
    long long cijeli = 0;
    int znamenki = 0;
    for (; i < n && tekst[i] != u','; ++i) {
        const char16_t c = tekst[i].unicode();
        // After the first digit a dot is a thousands mark and is skipped, so "1.234" means
        // 1234,00.
        if (c == u'.' && znamenki > 0) continue;
        // The limit of 15 digits keeps `cijeli * 100 + decimale` well inside a long long.
        if (c < u'0' || c > u'9' || znamenki >= 15) return centiIzTeksta(tekst);
        cijeli = cijeli * 10 + (c - u'0');
        ++znamenki;
    }
    int decimale = 0;
    int brojDecimala = 0;
    if (i < n) {
        for (++i; i < n; ++i) {
            const char16_t c = tekst[i].unicode();
            // A third decimal goes to the shared parser, where the amount is rounded instead of
            // cut.
            if (c < u'0' || c > u'9' || brojDecimala == 2) return centiIzTeksta(tekst);
            decimale = decimale * 10 + (c - u'0');
            ++brojDecimala;
        }
        if (brojDecimala == 0) return centiIzTeksta(tekst);
    }
    if (znamenki == 0) return centiIzTeksta(tekst);
    // A single decimal stands for tenths: "12,5" has 5, which becomes 50, and the result is 1250.
    if (brojDecimala == 1) decimale *= 10;
    const long long c = cijeli * 100 + decimale;
    return minus ? -c : c;
}

}  // namespace

// The number is read from the trimmed text, but emptiness and the four digits are judged on the
// text as it stands. "0041" is 41 with four digits, "41" is 41 without them, and a text that is no
// number has the value 0.
PraviloZbroja::Oznaka::Oznaka(QStringView tekst) : prazna(tekst.isEmpty()) {
    vrijednost = tekst.trimmed().toInt(&broj);
    if (!broj) vrijednost = 0;
    cetiriZnamenke = tekst.size() == 4;
    for (QChar c : tekst)
        if (c < u'0' || c > u'9') cetiriZnamenke = false;
}

bool PraviloZbroja::prolazi(const Oznaka& oznakaRetka, const Oznaka& kaoNula) const {
    // Only an entirely empty code is swapped for the zero code, and only where the rule asks for
    // it.
    const Oznaka& oznaka = praznoKaoNula && oznakaRetka.prazna ? kaoNula : oznakaRetka;
    bool da = true;
    switch (test) {
        case Test::Svaki:
            break;
        case Test::Skup:
            // A code that is no number is -1 to the range.
            da = (oznaka.cetiriZnamenke && uRasponu(oznaka.vrijednost, skup)) ||
                 uRasponu(oznaka.broj ? oznaka.vrijednost : -1, rasponi);
            break;
        case Test::Broj:
            da = uRasponu(oznaka.vrijednost, rasponi);
            break;
    }
    // Flips the outcome for a negated rule. For total 61 an empty code is read as "0", fails 41 to
    // 49 and so passes, and the line is counted.
    return da != negirano;
}

// The rules are independent, so one line can feed several totals. Code "0101" passes the rule of
// 35 for tax and that of 57 for column 19, besides those that take every line. A rule's position
// is also the index of its sum.
const std::vector<PraviloZbroja>& pravilaZbroja() {
    static const std::vector<PraviloZbroja> pravila = [] {
        const std::vector<int> porez{k14_1, k14_2};
        // Employment, and the pension codes of the "0041" to "0049" group.
        const std::vector<Raspon> mo1{{1, 3}, {5, 11}, {21, 29}};
        const std::vector<Raspon> zo1{{1, 1}, {5, 5}, {8, 9}, {21, 29}};
        const std::vector<Raspon> s57{{5701, 5799}};
        std::vector<PraviloZbroja> p{
            skup(34, porez, {{1, 39}, {201, 201}, {5403, 5403}}),
            skup(35, porez, {{101, 119}, {121, 121}}),
            skup(36, porez, {{1001, 1004}}),
            skup(37, porez, {{2001, 2009}}),
            skup(38, porez, {{3001, 3009}}),
            skup(39, porez, {{4001, 4002}, {5501, 5501}}),
            skup(77, porez, {{1101, 1104}}),
            skup(40, {k12_1}, mo1, true, s57),
            skup(41, {k12_1}, {{201, 201}, {4002, 4002}}),
            skup(42, {k12_1}, {{31, 39}}),
            skup(43, {k12_1}, {{5401, 5403}, {5608, 5608}}),
            skup(44, {k12_1}, {{5302, 5302}, {5501, 5501}, {5604, 5604}, {5606, 5607}}),
            svaki(45, k12_6),
            skup(78, {k12_1}, {{41, 49}}, true),
            skup(46, {k12_2}, mo1, true, s57),
            skup(47, {k12_2}, {{201, 201}, {4002, 4002}}),
            skup(48, {k12_2}, {{31, 39}}),
            skup(49, {k12_2}, {{5101, 5103}, {5301, 5301}, {5401, 5403}, {5608, 5608}}, true,
                 {{5201, 5299}}),
            svaki(50, k12_7),
            skup(82, {k12_2}, {{41, 49}}, true),
            skup(51, {k12_3}, zo1, true, s57),
            skup(52, {k12_4}, zo1, true, s57),
            skup(53, {k12_3}, {{31, 39}}),
            skup(54, {k12_4}, {{31, 39}}),
            skup(55, {k12_3}, {{201, 201}, {4002, 4002}}),
            broj(56, k12_8, {{1, 39}, {41, 49}, {5001, 5009}, {5402, 5402}}),
            broj(57, k12_3, {{101, 119}}),
            broj(58, k12_3, {{5401, 5401}, {5403, 5403}, {5601, 5603}, {5605, 5605}, {5608, 5608}}),
            broj(59, k12_4, {{5401, 5401}, {5403, 5403}, {5608, 5608}}),
            broj(60, k12_4, {{5302, 5302}, {5501, 5501}, {5604, 5604}, {5606, 5607}}),
            skup(80, {k12_3}, {{41, 49}}, true),
            skup(81, {k12_4}, {{41, 49}}, true),
            // VI.4.1: every line outside the "0041" to "0049" group.
            negirano(skup(61, {k12_5}, {{41, 49}}, true)),
            svaki(62, k12_9),
            skup(79, {k12_5}, {{41, 49}}, true),
            svaki(63, k15_2),
            broj(64, k12_2, {{5721, 5721}}, 6),
        };
        return p;
    }();
    return pravila;
}

// Adds a line with `predznak` 1 and takes the same line out again with -1; whole cents make the
// two cancel exactly. `zbroj` must already have an entry for each rule.
void dodajRedak(const Grid& g, int r, std::vector<long long>& zbroj, int predznak) {
    const auto& pravila = pravilaZbroja();
    const int zadnjiStupac = g.colCount() - 1;
    static const PraviloZbroja::Oznaka nula(QStringLiteral("0"));
    // Each amount of the line is read once, however many rules add it.
    long long iznos[Joppd2015::kStupciB] = {};
    bool procitan[Joppd2015::kStupciB] = {};
    // Index 0 holds the code of column 5 and index 1 that of column 6. The lookup below subtracts
    // 5, so a rule's `stupacOznake` must be 5 or 6.
    const PraviloZbroja::Oznaka oznake[2] = {PraviloZbroja::Oznaka(g.cellView(5, r)),
                                             PraviloZbroja::Oznaka(g.cellView(6, r))};
    for (size_t i = 0; i < pravila.size(); ++i) {
        const PraviloZbroja& p = pravila[i];
        if (!p.prolazi(oznake[p.stupacOznake - 5], nula)) continue;
        for (int s : p.stupci) {
            // A table with fewer columns adds nothing for those it lacks.
            if (s > zadnjiStupac) continue;
            if (!procitan[s]) {
                iznos[s] = centi(g.cellView(s, r));
                procitan[s] = true;
            }
            // A line with code "0001", "100,00" in column 31 and "20,00" in column 32 adds 10000 +
            // 2000 = 12000 cents to total 34.
            zbroj[i] += predznak * iznos[s];
        }
    }
}

std::vector<long long> zbrojiRetke(const Grid& g) {
    std::vector<long long> zbroj(pravilaZbroja().size(), 0);
    // Row 0 is the heading and is left out; a table with no further rows gives zeros.
    for (int r = 1; r < g.rowCount(); ++r) dodajRedak(g, r, zbroj, 1);
    return zbroj;
}

}  // namespace veltrano::joppd
