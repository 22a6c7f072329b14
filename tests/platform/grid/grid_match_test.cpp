/*
 * Checks the rules by which grid cells are matched against filter patterns, and the reading of
 * cell texts as numbers and dates. Tables of texts are run through matchesPattern, literalPattern,
 * cellNumber, cellDate and cellFloat. The patterns combine wildcards, comparisons and logical
 * signs, and literalPattern turns any text into a pattern that matches just that text. Numbers use
 * a decimal comma and dates are written day.month.year.
 */
#include "platform/grid/grid_match.h"

#include <gtest/gtest.h>

using namespace veltrano;

TEST(GridMatch, PatternCases) {
    // Several rows tell number and date order from text order: "9,99" is below "10" only as a
    // number, and "30.04.2024" is before "01.05.2024" only as a date. In "Dobit&!dobit;PDV" the
    // cell "PDV" first gives false for the "and" and then true for the "or".
    const struct {
        const char* pattern;
        const char* cell;
        bool caseSensitive;
        bool expected;
    } cases[] = {
        // Whole cell, case ignored unless asked.
        {"PDV", "pdv", false, true},
        {"PDV", "PDV", false, true},
        {"PDV", "PDV-K", false, false},
        {"PDV", "pdv", true, false},
        {"*pdv*", "PDV-K", false, true},
        {"*pdv*", "Obrazac PDV", false, true},
        {"*pdv*", "pdv", true, true},
        {"*pdv*", "PDV", true, false},
        {"Žito", "žITO", false, true},
        // "?" is exactly one character, "*" any run.
        {"PDV-?", "PDV-K", false, true},
        {"PDV-?", "PDV-", false, false},
        {"PDV-?", "PDV-KK", false, false},
        {"1*", "12a", false, true},
        {"1*", "21", false, false},
        {"a*b*c", "aXXbYYc", false, true},
        {"a*b*c", "aXXbYY", false, false},
        {"*", "", false, true},
        {"", "", false, true},
        {"", "x", false, false},
        {"  PDV  ", "PDV", false, true},
        // Comparisons: numbers, then dates, then texts.
        {">=10", "12", false, true},
        {">=10", "9", false, false},
        {">=10", "10", false, true},
        {">10", "10", false, false},
        {"<10", "9,99", false, true},
        {"<=1.000,00", "999", false, true},
        {"<=1.000,00", "1.000,01", false, false},
        {">-5", "-4", false, true},
        {">=01.05.2024", "15.12.2024", false, true},
        {">=01.05.2024", "30.04.2024", false, false},
        {"<01.05.2024", "30.04.2024", false, true},
        {">=1.5.2024", "01.05.2024", false, true},
        {">m", "N", false, true},
        {">m", "a", false, false},
        {">m", "N", true, false},
        {">=10", "", false, false},
        {">=10 ostalo", "11", false, true},
        {">=10|20", "11", false, true},
        // Negation, and, or, evaluated left to right.
        {"!PDV", "PDV", false, false},
        {"!PDV", "Dobit", false, true},
        {"!*pdv*", "pdv-k", false, false},
        {">=10&<20", "15", false, true},
        {">=10&<20", "25", false, false},
        {">=10 & <20", "15", false, true},
        {"PDV;Dobit", "dobit", false, true},
        {"PDV^Dobit", "PDV", false, true},
        {"PDV ; Dobit", "Ostalo", false, false},
        {"PDV;Dobit&!dobit", "dobit", false, false},
        {"Dobit&!dobit;PDV", "PDV", false, true},
        {"*&*", "Zagreb", false, true},
        {"Posebni porezi", "posebni porezi", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchesPattern(QString::fromUtf8(c.cell), QString::fromUtf8(c.pattern),
                                 c.caseSensitive),
                  c.expected)
            << "pattern \"" << c.pattern << "\" cell \"" << c.cell << "\"";
    }
}

// Each text holds a sign with a meaning in patterns, or an outer space, which a plain pattern
// ignores, or is empty. Case is still ignored, and a letter added at either end must break the
// match, so "*sve*" may not act as a wildcard.
TEST(GridMatch, LiteralPatternMatchesItsTextWhateverSignsItHolds) {
    const char* const texts[] = {
        "E Opskrba vodom; uklanjanje otpadnih voda",
        "A&B",
        "!nije",
        ">=10",
        "<5",
        "x^y",
        "*sve*",
        "01.1",
        " Svi",
        "kraj ",
        "",
    };
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        EXPECT_TRUE(matchesPattern(text, literalPattern(text))) << t;
        EXPECT_TRUE(matchesPattern(text.toUpper(), literalPattern(text))) << t;
        EXPECT_FALSE(matchesPattern(text + u'x', literalPattern(text))) << t;
        EXPECT_FALSE(matchesPattern(QStringLiteral("x") + text, literalPattern(text))) << t;
    }
    // Without it, the section's ";" splits the pattern and the cell matches neither half.
    const QString odjeljak = QString::fromUtf8(texts[0]);
    EXPECT_FALSE(matchesPattern(odjeljak, odjeljak));
    EXPECT_FALSE(matchesPattern(QStringLiteral("E Opskrba vodom"), literalPattern(odjeljak)));
    // As a plain pattern ">=10" would accept the cell "10"; as a literal it stands only for its
    // own four characters.
    EXPECT_FALSE(matchesPattern(QStringLiteral("10"), literalPattern(QStringLiteral(">=10"))));
}

// Both conversions are strict and give an empty result, not zero, for anything else. A dot is
// accepted only before groups of three digits, so "1.234,56" is a number while "12.5" and "1.23"
// are not. A date needs a four-digit year and a day that exists: 29 February 2024 does, 30
// February does not.
TEST(GridMatch, NumbersAndDatesOfCells) {
    EXPECT_EQ(cellNumber(u"1.234,56"), 1234.56);
    EXPECT_EQ(cellNumber(u" -12 "), -12.0);
    EXPECT_EQ(cellNumber(u",5"), 0.5);
    EXPECT_EQ(cellNumber(u"1234567"), 1234567.0);
    for (const char16_t* notNumber :
         {u"01.05.2024", u"12.5", u"1.23", u"1,2,3", u"", u"-", u"12a", u"1 000"})
        EXPECT_FALSE(cellNumber(notNumber)) << QString::fromUtf16(notNumber).toStdString();

    EXPECT_EQ(cellDate(u"29.02.2024"), QDate(2024, 2, 29));
    EXPECT_EQ(cellDate(u"1.5.2024"), QDate(2024, 5, 1));
    for (const char16_t* notDate : {u"30.02.2024", u"1.5.24", u"01.05.2024.", u"2024-05-01", u"12"})
        EXPECT_FALSE(cellDate(notDate)) << QString::fromUtf16(notDate).toStdString();
}

// This conversion is more lenient than cellNumber: blank text counts as zero, parentheses make the
// value negative, and words before or after the number are dropped. Letters between digits, as in
// "12a4", still fail.
TEST(GridMatch, FloatConversionOfTheGrids) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"", true, 0},
        {"  ", true, 0},
        {"1.234,56", true, 1234.56},
        {"1234,56", true, 1234.56},
        {"(12,50)", true, -12.5},
        {"-7", true, -7},
        {"12,50 kn", true, 12.5},
        {"EUR 3,00", true, 3},
        {"abc", false, 0},
        {"-", false, 0},
        {"1,2,3", false, 0},
        {"12a4", false, 0},
    };
    for (const auto& c : cases) {
        // A start value that no row expects shows up a conversion that reports success without
        // setting v. On failure v is not checked, so the test promises nothing about it.
        double v = -999;
        EXPECT_EQ(cellFloat(QString::fromUtf8(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}
