/*
 * Tests the arithmetic control of a page B line at several levels. PraviloKontrole is called with
 * single rule numbers on small tables of cases, whole groups of rules run through
 * MatematickaKontrolaB and MatematickaKontrolaPrikaz, and the button on the report window checks a
 * line typed and handed over there. Linija gathers a line, the rates and the day and turns them
 * into the input of the rules. Most comparisons use the codes that sifre cuts out of the findings,
 * while some hold the full texts. The lines for the group tests are built with the help of
 * PravilaGrupe, so they follow the rule lists.
 */
#include "forms/payroll/joppd/joppd_kontrola.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "common/nalazi.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "platform/base/clock.h"
#include "platform/controls/controls.h"

using namespace veltrano;
using namespace veltrano::joppd;

// Declared in the global namespace beside QString, so that googletest finds it by
// argument-dependent lookup and prints a QString through it when a comparison fails.
void PrintTo(const QString& s, std::ostream* os);

namespace {

using S = QString;

using namespace stupacB;

const QString kCrtice(20, u'-');
const QString kCrLf = QStringLiteral("\r\n");

// A line, the rates and a day in the middle of March 2015.
struct Linija {
    ZapisPrimateljaB z;
    StopeJoppd stope;
    QDate danas{2015, 3, 15};
    // When set, the entry fields 12.1 to 13.2 differ from the line.
    std::function<void(std::array<long double, 11>&)> polja;

    Linija& t(int stupac, const QString& tekst) {
        z.tekst[static_cast<size_t>(stupac)] = tekst;
        return *this;
    }
    Linija& i(int stupac, long double iznos) {
        z.iznos[static_cast<size_t>(stupac)] = iznos;
        return *this;
    }
    // Builds the input from the present state, so it has to be called again after a change.
    // Amounts 17 to 27 are points 12.1 to 13.2 and become entries 0 to 10 of the field list. polja
    // runs after this copy; run earlier, its values would be overwritten.
    UlazKontrole ulaz() const {
        UlazKontrole u{z, stope, danas};
        for (size_t s = 0; s < 11; ++s) u.poljaZbroja[s] = z.iznos[17 + s];
        if (polja) polja(u.poljaZbroja);
        return u;
    }
};

// The codes of the findings, in their order.
QStringList sifre(const QStringList& nalazi) {
    // The findings use two labels for the code, and the code has to close the text. Both labels
    // are accepted here, since the exact wording is compared in tests of its own.
    static const QRegularExpression oznaka(
        QStringLiteral("(?:Šifra greške|šifra poruke): (\\S+)$"));
    QStringList s;
    for (const QString& n : nalazi) {
        const auto m = oznaka.match(n);
        // A finding without a code is kept with a question mark in front, so it fails the
        // comparison and shows its text instead of dropping out.
        s << (m.hasMatch() ? m.captured(1) : QStringLiteral("?") + n);
    }
    return s;
}

struct Slucaj {
    const char* opis;
    int pravilo;
    std::function<void(Linija&)> linija;
    QStringList ocekivano;
};

void provjeri(const std::vector<Slucaj>& slucajevi) {
    for (const Slucaj& s : slucajevi) {
        Linija l;
        // Each case starts from a new line for March 2015. The dates go in before the case's own
        // changes, so the date cases can overwrite them.
        l.t(K101, S("01.03.2015")).t(K102, S("31.03.2015"));
        s.linija(l);
        EXPECT_EQ(sifre(PraviloKontrole(s.pravilo, l.ulaz())), s.ocekivano)
            << "rule " << s.pravilo << ": " << s.opis;
    }
}

}  // namespace

TEST(KontrolaJoppd, CodeRulesReadTheirPointAsNumberOrAsExactText) {
    // The cases show how a rule reads its point. Rule 12 compares point 8 as text, so 0 passes and
    // 00 does not, while rule 14 reads point 9 as a number and lets 00 through. Text that is no
    // number breaks rules 1 and 11 but passes rules 84 and 91. One value can break one rule and
    // satisfy another: a point 8 of 0 fails rule 9 and passes rule 11.
    provjeri({
        {"00000", 1, [](Linija& l) { l.t(K2, S("00000")); }, {S("RM_B2_1")}},
        {"abc", 1, [](Linija& l) { l.t(K2, S("abc")); }, {S("RM_B2_1")}},
        {"99999", 1, [](Linija& l) { l.t(K2, S("99999")); }, {}},
        {"100000", 1, [](Linija& l) { l.t(K2, S("100000")); }, {S("RM_B2_1")}},
        {"point 3 not 00000", 2, [](Linija& l) { l.t(K3, S("12345")); }, {S("RM_B3_1")}},
        {"point 3 0 is no 00000", 2, [](Linija& l) { l.t(K3, S("0")); }, {S("RM_B3_1")}},
        {"point 3 00000", 3, [](Linija& l) { l.t(K3, S("00000")); }, {S("RM_B3_2")}},
        {"bad OIB", 4, [](Linija& l) { l.t(K4, S("12345678901")); }, {S("RM_B4_1")}},
        {"good OIB", 4, [](Linija& l) { l.t(K4, S("12345678903")); }, {}},
        {"7.1 5", 5, [](Linija& l) { l.t(K71, S("5")); }, {S("RM_B71_1")}},
        {"7.1 04", 5, [](Linija& l) { l.t(K71, S("04")); }, {}},
        {"7.2 empty", 8, [](Linija& l) { l.t(K72, S("")); }, {S("RM_B72_1")}},
        {"8 0", 9, [](Linija& l) { l.t(K8, S("0")); }, {S("RM_B8_1")}},
        {"8 0", 11, [](Linija& l) { l.t(K8, S("0")); }, {}},
        {"8 6", 11, [](Linija& l) { l.t(K8, S("6")); }, {S("RM_B8_4")}},
        {"8 x", 11, [](Linija& l) { l.t(K8, S("x")); }, {S("RM_B8_4")}},
        {"8 00 as text", 12, [](Linija& l) { l.t(K8, S("00")); }, {S("RM_B8_3")}},
        {"8 0 as text", 12, [](Linija& l) { l.t(K8, S("0")); }, {}},
        {"9 00 as number", 14, [](Linija& l) { l.t(K9, S("00")); }, {}},
        {"9 1", 14, [](Linija& l) { l.t(K9, S("1")); }, {S("RM_B9_2")}},
        {"10 745", 15, [](Linija& l) { l.t(K10, S("745")); }, {S("RM_B10_1")}},
        {"10 6588", 18, [](Linija& l) { l.t(K10, S("6588")); }, {}},
        {"10 6589", 19, [](Linija& l) { l.t(K10, S("6589")); }, {S("RM_B10_5")}},
        {"15.1 40", 84, [](Linija& l) { l.t(K151, S("40")); }, {S("RM_B151_1")}},
        {"15.1 not a number passes", 84, [](Linija& l) { l.t(K151, S("x")); }, {}},
        {"15.1 37", 85, [](Linija& l) { l.t(K151, S("37")); }, {}},
        {"15.1 1", 85, [](Linija& l) { l.t(K151, S("1")); }, {S("RM_B151_2")}},
        {"15.1 00", 86, [](Linija& l) { l.t(K151, S("00")); }, {}},
        {"16.1 7", 91, [](Linija& l) { l.t(K161, S("7")); }, {S("RM_B161_1")}},
        {"16.1 x passes", 91, [](Linija& l) { l.t(K161, S("x")); }, {}},
        {"16.1 1", 92, [](Linija& l) { l.t(K161, S("1")); }, {S("RM_B161_2")}},
    });
}

TEST(KontrolaJoppd, DateRulesBoundByTheClocksMonthAndYear) {
    // With the day set to 15 March 2015, rule 20 accepts 01.01.2003 and 31.03.2015 themselves, so
    // the upper limit is the end of the month and not the day. An empty or unreadable date counts
    // as 1900 and is refused. Rule 23 can give two findings for one date: 02.01.1989 has a wrong
    // year and is not 1 January. Rule 30 compares month and year, while rule 31 lets another month
    // of the same year pass.
    provjeri({
        {"15 June 1995: only day and month",
         23,
         [](Linija& l) { l.t(K101, S("15.06.1995")); },
         {S("RM_B101_4")}},
        {"1 January of next year",
         23,
         [](Linija& l) { l.t(K101, S("01.01.2016")); },
         {S("RM_B101_3")}},
        {"1989 and not 1 January",
         23,
         [](Linija& l) { l.t(K101, S("02.01.1989")); },
         {S("RM_B101_3"), S("RM_B101_4")}},
        {"next month", 20, [](Linija& l) { l.t(K101, S("01.04.2015")); }, {S("RM_B101_1")}},
        {"last day of this month", 20, [](Linija& l) { l.t(K101, S("31.03.2015")); }, {}},
        {"1 January 2003", 20, [](Linija& l) { l.t(K101, S("01.01.2003")); }, {}},
        {"31 December 2002", 20, [](Linija& l) { l.t(K101, S("31.12.2002")); }, {S("RM_B101_1")}},
        {"no date is 1900", 20, [](Linija& l) { l.t(K101, S("abc")); }, {S("RM_B101_1")}},
        {"empty is 1900", 21, [](Linija& l) { l.t(K101, S("")); }, {S("RM_B101_3")}},
        {"10.1 in 2003", 22, [](Linija& l) { l.t(K101, S("01.01.2003")); }, {S("RM_B101_2")}},
        {"10.2 next month", 25, [](Linija& l) { l.t(K102, S("01.04.2015")); }, {S("RM_B102_1")}},
        {"10.2 last day of this month", 25, [](Linija& l) { l.t(K102, S("31.03.2015")); }, {}},
        {"10.2 30 December", 28, [](Linija& l) { l.t(K102, S("30.12.2014")); }, {S("RM_B102_9")}},
        {"10.2 31 December 2002",
         29,
         [](Linija& l) { l.t(K102, S("31.12.2002")); },
         {S("RM_B102_8")}},
        {"another month",
         30,
         [](Linija& l) { l.t(K101, S("01.02.2015")).t(K102, S("28.03.2015")); },
         {S("RM_B102_2")}},
        {"same month a year apart",
         30,
         [](Linija& l) { l.t(K101, S("01.03.2014")).t(K102, S("31.03.2015")); },
         {S("RM_B102_2")}},
        {"another month, same year",
         31,
         [](Linija& l) { l.t(K101, S("01.02.2015")).t(K102, S("28.03.2015")); },
         {}},
        {"10.2 before 10.1",
         32,
         [](Linija& l) { l.t(K101, S("02.03.2015")).t(K102, S("01.03.2015")); },
         {S("RM_B102_3")}},
        {"10.2 the day of 10.1",
         32,
         [](Linija& l) { l.t(K101, S("02.03.2015")).t(K102, S("02.03.2015")); },
         {}},
    });
}

TEST(KontrolaJoppd, AmountRulesByKindOfReportAndSign) {
    // An amount of 0 in point 11 breaks rule 33 for kind 1 and passes for kind 2, where a negative
    // amount is refused under a different code. In point 12, kind 1 may have 0 under rule 36 and
    // kind 3 may not under rule 37. Both of these rules report RM_B12_1, so the code alone does
    // not tell which one spoke.
    provjeri({
        {"kind 2, 11 = 0", 33, [](Linija& l) { l.z.vrstaIzvjesca = S("2"); }, {}},
        {"kind 1, 11 = 0", 33, [](Linija& l) { l.z.vrstaIzvjesca = S("1"); }, {S("RM_B11_1")}},
        {"kind 3, 11 = 0.01",
         33,
         [](Linija& l) {
             // The kind of report is a member of the record and not one of its numbered points, so
             // t() cannot set it.
             l.z.vrstaIzvjesca = S("3");
             l.i(K11, 0.01L);
         },
         {}},
        {"kind 2, 11 < 0",
         33,
         [](Linija& l) {
             l.z.vrstaIzvjesca = S("2");
             l.i(K11, -0.01L);
         },
         {S("RM_B11_2")}},
        {"11 not 0", 34, [](Linija& l) { l.i(K11, 0.01L); }, {S("RM_B11_3")}},
        {"kind 1, 12 = 0", 36, [](Linija& l) { l.z.vrstaIzvjesca = S("1"); }, {}},
        {"kind 1, 12 < 0",
         36,
         [](Linija& l) {
             l.z.vrstaIzvjesca = S("1");
             l.i(K12, -1);
         },
         {S("RM_B12_1")}},
        {"kind 3, 12 = 0", 37, [](Linija& l) { l.z.vrstaIzvjesca = S("3"); }, {S("RM_B12_1")}},
        {"kind 2, 12 = 0", 37, [](Linija& l) { l.z.vrstaIzvjesca = S("2"); }, {}},
        {"12 < 0", 39, [](Linija& l) { l.i(K12, -1); }, {S("RM_B12_2x")}},
        {"17 not 0", 100, [](Linija& l) { l.i(K17, 1); }, {S("RM_B17_1")}},
    });
}

TEST(KontrolaJoppd, LimitRulesRoundToCentsAndReadTheRatesOfTheRun) {
    // Returns the function that fills a case's line. The amounts are captured by value, because
    // the arguments are gone by the time provjeri calls it.
    const auto osnovica = [](long double iznos121, long double mo = 20) {
        return [=](Linija& l) {
            l.i(K12, 1000).i(K121, iznos121);
            l.stope.moIStup = mo;
        };
    };
    // For a base of 1.000,00 the limit of 12.1 is 200,00 at 20 % and 150,00 at 15 %. Rule 70 takes
    // the larger of 12.1 + 12.2 and 10,75 % of the base: with 150 + 50 that is 200,00 against
    // 107,50, so 200,00 is allowed, and with a 12.1 of 50 it is 107,50, so 107,51 is refused. Rule
    // 72 subtracts: 1000 - 0 - 200 = 800.
    provjeri({
        {"200.00 of 1,000.00 at 20 %", 40, osnovica(200), {}},
        {"200.01", 40, osnovica(200.01L), {S("RM_B121_1")}},
        {"-0.01", 40, osnovica(-0.01L), {S("RM_B121_1")}},
        {"200.004 rounds to 200.00", 40, osnovica(200.004L), {}},
        {"150.01 at 15 %", 40, osnovica(150.01L, 15), {S("RM_B121_1")}},
        {"150.00 at 15 %", 40, osnovica(150, 15), {}},
        {"13.1 -1", 61, [](Linija& l) { l.i(K12, 1000).i(K131, -1); }, {S("RM_B131_2")}},
        {"13.1 above 9.85 %",
         61,
         [](Linija& l) { l.i(K12, 1000).i(K131, 98.51L); },
         {S("RM_B131_2")}},
        {"13.1 at 9.85 %", 61, [](Linija& l) { l.i(K12, 1000).i(K131, 98.5L); }, {}},
        {"13.1 equal to 12.3", 63, [](Linija& l) { l.i(K123, 130).i(K131, 130); }, {}},
        {"13.1 not 12.3", 63, [](Linija& l) { l.i(K123, 130).i(K131, 129.99L); }, {S("RM_B131_4")}},
        {"13.2 under 12.1 + 12.2",
         67,
         [](Linija& l) { l.i(K121, 150).i(K122, 50).i(K132, 200); },
         {}},
        {"13.2 over 12.1 + 12.2",
         67,
         [](Linija& l) { l.i(K121, 150).i(K122, 50).i(K132, 200.01L); },
         {S("RM_B132_1")}},
        {"13.2 at 12.1 + 12.2, over 10.75 %",
         70,
         [](Linija& l) { l.i(K12, 1000).i(K121, 150).i(K122, 50).i(K132, 200); },
         {}},
        {"13.2 over both",
         70,
         [](Linija& l) { l.i(K12, 1000).i(K121, 150).i(K122, 50).i(K132, 200.01L); },
         {S("RM_B132_2")}},
        {"13.2 at 10.75 %, over 12.1 + 12.2",
         70,
         [](Linija& l) { l.i(K12, 1000).i(K121, 50).i(K132, 107.5L); },
         {}},
        {"13.2 over 10.75 %, over 12.1 + 12.2",
         70,
         [](Linija& l) { l.i(K12, 1000).i(K121, 50).i(K132, 107.51L); },
         {S("RM_B132_2")}},
        {"13.2 below 0", 70, [](Linija& l) { l.i(K12, 1000).i(K132, -0.01L); }, {S("RM_B132_2")}},
        {"13.3 is 11 - 13.1 - 13.2",
         72,
         [](Linija& l) { l.i(K11, 1000).i(K132, 200).i(K133, 800); },
         {}},
        {"13.3 a cent off",
         72,
         [](Linija& l) { l.i(K11, 1000).i(K132, 200).i(K133, 800.01L); },
         {S("RM_B133_1")}},
        {"13.3 is 0", 74, [](Linija& l) { l.i(K11, 1000); }, {}},
        {"13.3 neither 0 nor 11",
         74,
         [](Linija& l) { l.i(K11, 1000).i(K133, 999); },
         {S("RM_B133_3")}},
    });
}

TEST(KontrolaJoppd, TheSumRuleComparesTheEntryFieldsWithoutRounding) {
    // 100 + 50 = 150 stands against 120 + 30 = 150, so 30.001 in 13.2 makes a difference of a
    // thousandth. Rounded to cents the two sums would be equal; the finding shows that this rule
    // does not round.
    const auto zbroj = [](long double izdatak132, bool polja = false) {
        return [=](Linija& l) {
            l.i(K121, 100).i(K122, 50).i(K131, 120).i(K132, izdatak132);
            // The typed fields are what counts, not the line last handed over.
            if (polja) {
                l.i(K132, 0);
                // Entry 10 is the last of the eleven fields, 13.2. The function runs inside ulaz()
                // after the copy from the line, so the field holds the amount although the line's
                // own 13.2 is 0.
                l.polja = [=](std::array<long double, 11>& p) { p[10] = izdatak132; };
            }
        };
    };
    provjeri({
        {"equal sums pass", 71, zbroj(30), {}},
        {"a cent more", 71, zbroj(30.01L), {S("RM_B131_132_1")}},
        {"a thousandth more, unrounded", 71, zbroj(30.001L), {S("RM_B131_132_1")}},
        {"the entry fields, not the line", 71, zbroj(30.01L, true), {S("RM_B131_132_1")}},
    });
}

TEST(KontrolaJoppd, NonTaxableAndPayoutRules) {
    // Rule 88 matches 15.1 as text: 0 forbids an amount in 15.2, 17 demands one, and 40 or 00 does
    // neither. Rule 95 lets 16.2 be 0 or 15.2 - 13.2, here 50 - 10 = 40. Rule 96 expects 100.10 -
    // 50.05 - 20.02 = 30.03; such cents have no exact binary form, so comparing the raw values
    // could fail. Rule 93 expects 1000 - 200 + 100 = 900.
    provjeri({
        {"15.1 0 with 15.2 5.00",
         88,
         [](Linija& l) { l.t(K151, S("0")).i(K152, 5); },
         {S("RM_B152_1")}},
        {"15.1 17 with 15.2 0", 88, [](Linija& l) { l.t(K151, S("17")); }, {S("RM_B152_2")}},
        {"15.1 40 with 15.2 0", 88, [](Linija& l) { l.t(K151, S("40")); }, {}},
        {"15.1 00 is no text 0", 88, [](Linija& l) { l.t(K151, S("00")).i(K152, 5); }, {}},
        {"16.2 0 passes", 95, [](Linija& l) { l.i(K152, 50).i(K132, 10); }, {}},
        {"16.2 is 15.2 - 13.2", 95, [](Linija& l) { l.i(K152, 50).i(K132, 10).i(K162, 40); }, {}},
        {"16.2 a cent off",
         95,
         [](Linija& l) { l.i(K152, 50).i(K132, 10).i(K162, 39.99L); },
         {S("RM_B162_3")}},
        {"100.10 - 50.05 - 20.02",
         96,
         [](Linija& l) { l.i(K152, 100.10L).i(K131, 50.05L).i(K132, 20.02L).i(K162, 30.03L); },
         {}},
        {"30.04",
         96,
         [](Linija& l) { l.i(K152, 100.10L).i(K131, 50.05L).i(K132, 20.02L).i(K162, 30.04L); },
         {S("RM_B162_4")}},
        {"full 16.2",
         93,
         [](Linija& l) { l.i(K11, 1000).i(K132, 200).i(K152, 100).i(K162, 900); },
         {}},
    });
}

TEST(KontrolaJoppd, AFindingIsItsTextLinesTheCodeLineWithTheLabelOrTheCodeOnTheSameLine) {
    Linija l;
    // One line breaks several rules at once. That does not disturb the comparisons, because
    // PraviloKontrole answers for the one rule it is asked about.
    l.t(K4, S("1")).i(K12, 1000).i(K121, 300).i(K152, 0).t(K102, S("30.12.2014"));
    EXPECT_EQ(PraviloKontrole(4, l.ulaz()),
              QStringList{S("OIB stjecatelja je formalno neispravan\r\nšifra poruke: RM_B4_1")});
    EXPECT_EQ(PraviloKontrole(40, l.ulaz()),
              QStringList{S("Za oznaku primitka, iznos u koloni 12.1 mora biti veći ili jednak "
                            "0,00 i manji ili jednak: \r\nosnovica * max propisana stopa MO I "
                            "stupa\r\nŠifra greške: RM_B121_1")});
    EXPECT_EQ(PraviloKontrole(90, l.ulaz()),
              QStringList{S("Za oznaku primitka, iznos u koloni 15.2 mora biti veći od "
                            "0,00Šifra greške: RM_B152_2")});
    EXPECT_EQ(PraviloKontrole(28, l.ulaz()),
              QStringList{S("Dan i mjesec u koloni 10.2 za oznaku primitka mora biti 31.12.Šifra "
                            "greške: RM_B102_9")});
    // The two settled texts.
    l.i(K132, -1);
    EXPECT_EQ(PraviloKontrole(66, l.ulaz()),
              QStringList{S("Za oznaku primitka, iznos u koloni 13.2 mora biti 0,00\r\nŠifra "
                            "greške: RM_B13_2")});
    EXPECT_EQ(PraviloKontrole(70, l.ulaz()),
              QStringList{S("Za oznaku primitka, iznos u koloni 13.2 mora biti veći ili jednak "
                            "0,00 i\r\nmanji ili jednak većem od iznosa: suma kolona 12.1 i 12.2 "
                            "ili osnovica * 10,75%\r\nŠifra greške: RM_B132_2")});
}

namespace {

// The codes of a group's line (6.1, 6.2, III.1.5), a clean line's points that
// the group's rules fix, and the 16.2 rule (or 17's) that a 16.2 of 1,00
// breaks, with its finding.
struct Grupa {
    int grupa;
    const char* oznaka61;
    const char* oznaka62;
    const char* podnositelj;
};

// The index of an entry is its group number less one, which a later test relies on when it takes
// kGrupe[0] and kGrupe[12]. Group 27 has no entry, since the code 0000 routes to group 13.
const Grupa kGrupe[] = {
    {1, "0001", "0001", "1"},  {2, "0001", "0041", "1"},  {3, "0005", "0061", "1"},
    {4, "0031", "0103", "2"},  {5, "0001", "0004", "1"},  {6, "0001", "0044", "1"},
    {7, "0004", "0071", "1"},  {8, "0009", "0403", "1"},  {9, "0001", "0091", "1"},
    {10, "0001", "0082", "1"}, {11, "0001", "0207", "1"}, {12, "5401", "5102", "1"},
    {13, "5001", "5001", "1"}, {14, "0101", "0321", "1"}, {15, "0001", "0051", "1"},
    {16, "0101", "0322", "1"}, {17, "5501", "5104", "1"}, {18, "0001", "5721", "1"},
    {19, "0001", "0208", "1"}, {20, "0001", "0021", "1"}, {21, "0001", "0023", "1"},
    {22, "0201", "0401", "1"}, {23, "0001", "0406", "1"}, {24, "1001", "1001", "1"},
    {25, "0001", "0022", "1"}, {26, "0001", "0024", "1"},
};

// Asks the rule list under test itself, so a rule moved to another group also changes the line
// that cista builds.
bool ima(int grupa, int pravilo) {
    const auto& p = PravilaGrupe(grupa);
    return std::find(p.begin(), p.end(), pravilo) != p.end();
}

// A line of the group that obeys all its rules: amounts 0 on a correction
// (kind 2), the codes each rule of the group asks for.
Linija cista(const Grupa& g) {
    Linija l;
    // Amounts of 0 need kind 2: kind 1 may not have 0 in point 11, and kind 3 may not have it in
    // point 12.
    l.z.vrstaIzvjesca = S("2");
    l.z.oznakaPodnositelja = S(g.podnositelj);
    // Rule 2 wants point 3 to be 00000 and rule 3 wants anything else, so the group's list
    // decides; 12345 serves groups with neither. Points 8 and 9 get 0 only where rules 12 and 14
    // ask for it, and 1 otherwise.
    l.t(K2, S("01333"))
        .t(K3, ima(g.grupa, 2)   ? S("00000")
               : ima(g.grupa, 3) ? S("01333")
                                 : S("12345"))
        .t(K4, S("12345678903"))
        .t(K61, S(g.oznaka61))
        .t(K62, S(g.oznaka62))
        .t(K71, S("0"))
        .t(K72, S("0"))
        .t(K8, ima(g.grupa, 12) ? S("0") : S("1"))
        .t(K9, ima(g.grupa, 14) ? S("0") : S("1"))
        .t(K10, S("0"))
        .t(K151, S("0"))
        .t(K161, S("0"));
    // Rule 22 refuses a 10.1 in 2003, so January 2002 is used. Groups with rule 23 or 24 get the
    // full year 2014, because rule 23 insists on 1 January. The other groups get the month of the
    // set day.
    if (ima(g.grupa, 22)) {
        l.t(K101, S("01.01.2002")).t(K102, S("31.01.2002"));
    } else if (ima(g.grupa, 23) || ima(g.grupa, 24)) {
        l.t(K101, S("01.01.2014")).t(K102, S("31.12.2014"));
    } else {
        l.t(K101, S("01.03.2015")).t(K102, S("31.03.2015"));
    }
    // Group 18 is the line with a second-pillar contribution.
    if (g.grupa == 18) l.i(K122, 10);
    return l;
}

QString nalaz(const QString& tekst) {
    return tekst + kCrLf + kCrtice;
}

// What 16.2 = 1,00 (or, in group 23, 17 = 1,00) gives in each group.
QString nalaz162(int grupa) {
    const std::map<int, QString> poRuleu = {
        {93, S("Za oznaku primitka, iznos u koloni 16.2 \r\nmora biti jednak sumi kolona 11 - "
               "13.1 -13.2 -14.1 - 14.2 + 15.2\r\nŠifra greške: RM_B162_1")},
        {94, S("Za oznaku primitka, iznos u koloni 16.2 mora biti jednak iznosu u koloni "
               "15.2\r\nŠifra greške: RM_B162_2")},
        {95, S("Za oznaku primitka, iznos u koloni 16.2 može 0,00 ili jednak razlici kolona "
               "15.2 – 13.2\r\nŠifra greške: RM_B162_3")},
        {96, S("Za oznaku primitka, iznos u koloni 16.2\r\nmora biti jednak razlici kolona "
               "15.2 -13.1 - 13.2\r\nŠifra greške: RM_B162_4")},
        {97, S("Za oznaku primitka, iznos u koloni 16.2 mora biti 0,00\r\nŠifra greške: "
               "RM_B162_5")},
        {98, S("Za oznaku primitka, iznos u koloni 16.2 mora biti jednak razlici kolona 15.2 "
               "-12.1-12.2Šifra greške: RM_B162_6")},
        {99, S("Za oznaku primitka, iznos u koloni 16.2 mora biti jednak: kolona 11 -14.1 - "
               "14.2 + 15.2\r\nŠifra greške: RM_B162_7")},
        {100, S("Za oznaku primitka, iznos u koloni 17 mora biti jednak 0,00\r\nŠifra greške: "
                "RM_B17_1")},
    };
    // The map runs in ascending rule number, so the first 16.2 rule of the group gives the text.
    // Rule 100 is kept out of the search and answers for a group without such a rule.
    for (const auto& [pravilo, tekst] : poRuleu)
        if (pravilo != 100 && ima(grupa, pravilo)) return tekst;
    return poRuleu.at(100);
}

}  // namespace

TEST(KontrolaJoppd, EachGroupPassesItsCleanLineAndListsSeveralFindingsInItsOrder) {
    for (const Grupa& g : kGrupe) {
        SCOPED_TRACE(g.grupa);
        Linija l = cista(g);
        ASSERT_EQ(GrupaKontrole(l.z.tekst[K62]), g.grupa);
        Nalazi popis;
        // At this level a line without findings leaves the list empty; the sentence that nothing
        // was found is expected only after a click on the window's button.
        MatematickaKontrolaPrikaz(l.ulaz(), popis);
        EXPECT_TRUE(popis.prazno()) << popis.tekst().toStdString();

        // Point 2 of 00000, a bad OIB and a payout where the group wants
        // none or another.
        l.t(K2, S("00000")).t(K4, S("12345678901"));
        // A group with rule 91 but none of the 16.2 rules 93 to 99 would not notice a wrong 16.2,
        // so its third finding is provoked through point 17. For the others 16.2 goes from 0 to
        // 1,00.
        if (ima(g.grupa, 91) && !ima(g.grupa, 93) && !ima(g.grupa, 94) && !ima(g.grupa, 95) &&
            !ima(g.grupa, 96) && !ima(g.grupa, 97) && !ima(g.grupa, 98) && !ima(g.grupa, 99))
            l.i(K17, 1);
        else
            l.i(K162, 1);
        MatematickaKontrolaPrikaz(l.ulaz(), popis);
        const QString ocekivano =
            QStringList{nalaz(S("Šifra općine grada prebivališta/boravišta ne može biti "
                                "00000.\r\nŠifra greške: RM_B2_1")),
                        nalaz(S("OIB stjecatelja je formalno neispravan\r\nšifra poruke: "
                                "RM_B4_1")),
                        nalaz(nalaz162(g.grupa))}
                .join(kCrLf);
        EXPECT_EQ(popis.tekst(), ocekivano);
        EXPECT_EQ(popis.brojNalaza(), 3);
    }
}

TEST(KontrolaJoppd, TheReceiptCodeRoutesToTheControlsOwnGroups) {
    // 0 means that no group takes the code. Codes are not all read alike: 41 routes to group 2
    // like 0041, but 71 and 21 lead nowhere although 0071 and 0021 have groups. A code has one
    // target here even if several groups admit it in combination: 0404 goes to 15, not 22.
    const struct {
        const char* oznaka;
        int grupa;
    } slucajevi[] = {
        {"0001", 1},  {"1", 1},     {"0041", 2},  {"41", 2}, {"0103", 4},
        {"0209", 5},  {"0064", 6},  {"0071", 7},  {"71", 0}, {"5801", 0},
        {"0093", 0},  {"0000", 13}, {"0021", 20}, {"21", 0}, {"0404", 15},
        {"0405", 22}, {"4037", 24}, {"0024", 26}, {"", 0},   {"abcd", 0},
    };
    for (const auto& s : slucajevi) EXPECT_EQ(GrupaKontrole(S(s.oznaka)), s.grupa) << s.oznaka;
}

TEST(KontrolaJoppd, ALineWhoseCodesDoNotGoTogetherGetsTheOneCombinationFinding) {
    const QString bezGrupe =
        S("oznaka_stjecatelja_B_6_1, oznaka_primitka_obveze_B_6_2 i "
          "oznaka_podnositelja_A_III_1_5\r\nnisu u skladu s kontrolom.\r\nŠifra greške: RM_B000_0");
    // Takes the line of group 1 and sets point 2 to 00000 on purpose. The group's rules would
    // report RM_B2_1 for it, so a result with the combination finding alone proves that they were
    // not run.
    const auto kontrola = [](const char* o61, const char* o62, const char* podnositelj) {
        Linija l = cista(kGrupe[0]);
        l.t(K2, S("00000")).t(K61, S(o61)).t(K62, S(o62));
        l.z.oznakaPodnositelja = S(podnositelj);
        return MatematickaKontrolaB(l.ulaz());
    };
    // 5801 is a receipt code of group 2's combinations, but routes nowhere.
    EXPECT_EQ(kontrola("0001", "5801", "1"), QStringList{bezGrupe});
    // Group 1 refuses submitter 3: told, not passed as clean.
    EXPECT_EQ(kontrola("0001", "0001", "3"), QStringList{bezGrupe});
    EXPECT_EQ(sifre(kontrola("0001", "0001", "1")), QStringList{S("RM_B2_1")});
    // 0000 runs group 13 (12.5 must be 0 there), not 27.
    Linija l = cista(kGrupe[12]);
    l.t(K61, S("0000")).t(K62, S("0000")).i(K125, 5);
    l.z.oznakaPodnositelja = S("1");
    EXPECT_EQ(sifre(MatematickaKontrolaB(l.ulaz())), QStringList{S("RM_B125_2")});
}

namespace {

// The control on the report window: the button and the handed-over line.
class KontrolaProzora : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Clock::setNowSource([] { return QDateTime(QDate(2015, 3, 15), QTime(10, 0)); });
        j = std::make_unique<Joppd2015>(QString(), dir.path());
        j->FormCreate(QDate(2015, 3, 15));
    }
    void TearDown() override { Clock::reset(); }
    void u(const char* polje, const QString& tekst) { j->upisi(QString::fromUtf8(polje), tekst); }
    void iznos(int broj, long double v) {
        j->kontrole().get<AmountControl>(Joppd2015::poljeB(broj)).setValue(v);
    }
    void gumb() { j->kontrole().get<ButtonControl>(S("bt_kontrola_2_matematicka")).click(); }

    QTemporaryDir dir;
    std::unique_ptr<Joppd2015> j;
};

}  // namespace

TEST_F(KontrolaProzora, TheButtonChecksTheLineHandedOverAndSaysWhenItFoundNothing) {
    EXPECT_EQ(j->kontrole().get<ButtonControl>(S("bt_kontrola_2_matematicka")).caption(),
              S("Matematička kontrola tekućeg primatelja"));
    int prikazano = 0;
    j->matematickaKontrola().postaviPrikaz([&] { ++prikazano; });
    // A wrong line is typed as it stands: the automatic amounts would mend it.
    j->kontrole().get<CheckBoxControl>(S("cb_automatika")).setChecked(false);
    u("jpd_1_3", S("1"));
    u("jpd_1_8", S("1"));
    const std::pair<int, const char*> kodovi[] = {
        {1, "01333"}, {2, "12345"},       {3, "12345678903"}, {4, "Ana Anić"}, {5, "0001"},
        {6, "0001"},  {7, "0"},           {8, "0"},           {9, "1"},        {10, "1"},
        {11, "160"},  {13, "01.03.2015"}, {14, "31.03.2015"}, {33, "0"},       {35, "1"},
    };
    for (const auto& [broj, tekst] : kodovi)
        u(Joppd2015::poljeB(broj).toUtf8().constData(), QString::fromUtf8(tekst));
    // A salary of 1,000.00 whose 12.1 is over its 20 % and whose tax is over
    // 40 % of the base; the line adds up, typed or computed.
    const std::pair<int, long double> iznosi[] = {
        {15, 1000}, {16, 1000}, {17, 250}, {18, 50}, {28, 1000}, {30, 1000}, {31, 500}, {36, 500},
    };
    for (const auto& [broj, v] : iznosi) iznos(broj, v);
    // The line is added and then updated, and the update hands it to the control. The two checks
    // that follow confirm that row 1 and its receipt code have arrived before the button is used.
    j->bt_j_1_dodajClick();
    j->bt_j_1_azurirajClick();
    EXPECT_EQ(j->matematickaKontrola().predaniRedak(), 1);
    EXPECT_EQ(j->zapisB().tekst[6], S("0001"));

    gumb();
    EXPECT_EQ(prikazano, 1);
    // Filtering the rows by RM_ leaves those that end in a code, which is what sifre needs. On a
    // base of 1.000,00 the 250 in 12.1 exceeds 200,00 and the 500 in 14.1 exceeds 400,00.
    EXPECT_EQ(sifre(zajednickiNalazi().redovi().filter(S("RM_"))),
              (QStringList{S("RM_B121_1"), S("RM_B141_1")}));

    iznos(17, 200);
    iznos(31, 300);
    iznos(36, 700);
    // The update has to be repeated, because the control works on the line handed over and would
    // otherwise still see 250 and 500.
    j->bt_j_1_azurirajClick();
    gumb();
    EXPECT_EQ(prikazano, 2);
    EXPECT_EQ(zajednickiNalazi().tekst(), S("Kontrola nije našla pogrešku."));
}

// Until 2023 point 12.9 is the contribution for employing the disabled,
// bounded by the base at its maximum rate; from 2024 (the year of point
// 10.1) it carries the relief of the pension pillar I base, bounded by the
// year's highest relief (300,00 in 2025).
TEST(Kontrola129, PointTwelveNineIsReadByTheYearOfPoint10_1) {
    // The limit of the contribution is 0,2 % of the base here: 2.000,00 gives 4,00, so 4,01 is
    // refused. The same 150,00 fails in 2023 and passes in 2025. Both readings report RM_B129_1,
    // so granica holds a phrase from the text that shows which one was applied.
    const struct {
        const char* od;
        long double iznos;
        QStringList sifre;
        const char* granica;
    } slucajevi[] = {
        {"01.03.2015", 4.00L, {}, nullptr},
        {"01.03.2015", 4.01L, {S("RM_B129_1")}, "zapošljavanje osoba s invaliditetom"},
        {"01.03.2023", 150.00L, {S("RM_B129_1")}, "zapošljavanje osoba s invaliditetom"},
        {"01.05.2025", 150.00L, {}, nullptr},
        {"01.05.2025", 300.00L, {}, nullptr},
        {"01.05.2025", 300.01L, {S("RM_B129_1")}, "olakšica osnovice za MO I stupa"},
        {"01.05.2025", -1.00L, {S("RM_B129_1")}, "olakšica osnovice za MO I stupa"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(std::string(c.od) + " " + std::to_string(double(c.iznos)));
        Linija l;
        l.t(K101, S(c.od)).i(K12, 2000).i(K129, c.iznos);
        UlazKontrole u = l.ulaz();
        // ulaz() does not fill the relief, so it is set here from the year of 10.1; for a year
        // without one the optional is empty and the contribution rule applies.
        u.olaksicaMio1 = OlaksicaMio1Godine(S(c.od));
        const QStringList nalazi = PraviloKontrole(58, u);
        EXPECT_EQ(sifre(nalazi), c.sifre);
        if (c.granica) {
            EXPECT_TRUE(nalazi.join(u' ').contains(S(c.granica)))
                << nalazi.join(u' ').toStdString();
        }
    }
    EXPECT_EQ(OlaksicaMio1Godine(S("01.05.2025")), std::optional<long double>(300.00L));
    EXPECT_EQ(OlaksicaMio1Godine(S("01.05.2023")), std::nullopt);
}

// A correct salary line of 2025, checked with the rates a new rates file
// gives that year (health 16,5 %, no surtax), finds nothing in 12.3 or 14.2.
TEST(Kontrola129, ACorrect2025LineWithANewRatesFilePassesHealthAndSurtax) {
    QTemporaryDir dir;
    Clock::setNowSource([] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); });
    Joppd2015 j(QString(), dir.path());
    j.FormCreate();
    // Only the creation of the window needs the set day. The reset comes at once, because a plain
    // TEST has no TearDown to do it.
    Clock::reset();
    EXPECT_DOUBLE_EQ(double(j.stope().zo), 16.5);
    EXPECT_DOUBLE_EQ(double(j.stope().prirez), 0);
    Linija l;
    l.stope = j.stope();
    l.danas = QDate(2025, 6, 15);
    l.t(K101, S("01.05.2025")).t(K102, S("31.05.2025"));
    // Health at 16,5 % of 2.000,00 is 330,00, exactly the amount in 12.3; 12.1 and 12.2 are 15 %
    // and 5 % of the same base.
    l.i(K11, 2000).i(K12, 2000).i(K121, 300).i(K122, 100).i(K123, 330).i(K141, 230);
    for (int pravilo : {45, 58, 82})
        EXPECT_EQ(sifre(PraviloKontrole(pravilo, l.ulaz())), QStringList()) << pravilo;
    // These are the struct's default rates and not the window's: 13 % of 2.000,00 is 260,00, which
    // the 330,00 in 12.3 exceeds.
    StopeJoppd stare;
    l.stope = stare;
    EXPECT_EQ(sifre(PraviloKontrole(45, l.ulaz())), QStringList{S("RM_B123_1")})
        << "the old default of 13 % flags it";
}
