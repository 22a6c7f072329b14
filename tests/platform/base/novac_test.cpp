/*
 * Amounts are taken from text to long double, rounded, and written back as display text with a
 * decimal comma or as XML text with a point. Most tests are tables of inputs and exact results, so
 * a change in rounding, grouping or accepted spelling shows up as a failed row. The strict readers
 * throw an Error with a Croatian message, the quiet ones return zero or false. Several functions
 * also consult the separators held in the process-wide formats, which is why one fixture changes
 * them and puts them back.
 */
#include "platform/base/novac.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "greska.h"
#include "platform/base/error.h"
#include "platform/base/formati.h"
#include "platform/base/zaokruzivanje.h"
#include "platform/base/zaokruzivanje_parno.h"

using namespace veltrano;

namespace {

// Cents as the display and the XML text, by integer arithmetic only.
QString centiUTekst(long long centi, bool xml) {
    // The sign is taken from the whole amount and not from the quotient, so -5 becomes "-0,05"
    // although its whole part is zero. For -123456 the parts are "1234" and 56, and the display
    // text is "-1.234,56".
    const bool minus = centi < 0;
    const long long a = minus ? -centi : centi;
    QString cijeli = QString::number(a / 100);
    if (!xml) {
        // Points go in from the right, so the positions still to come do not shift. The loop stops
        // before index 0, which keeps "123" from turning into ".123".
        for (int i = cijeli.size() - 3; i > 0; i -= 3) cijeli.insert(i, u'.');
    }
    return (minus ? u"-" : u"") + cijeli + (xml ? u'.' : u',') +
           QStringLiteral("%1").arg(a % 100, 2, 10, QChar(u'0'));
}

}  // namespace

TEST(Iznosi, IznosUBrojReadsTheTextsUsersType) {
    const struct {
        const char* tekst;
        long double broj;
    } slucajevi[] = {
        {"", 0},
        {"0", 0},
        {"0,00", 0},
        {"0,0", 0},
        {"1.234,56 kn", 1234.56L},
        {"1234,56", 1234.56L},
        {"1 234,56", 1234.56L},
        {"-12,5", -12.5L},
        {"12 kn", 12},
        {"12kn", 12},
        {"-1.234.567,89 kn", -1234567.89L},
        {"0,005", 0.005L},
        {"+7", 7},
    };
    for (const auto& s : slucajevi) {
        // The comparison is exact: the reader has to arrive at the very long double that the
        // compiler makes of the literal.
        EXPECT_EQ(IznosUBroj(QString::fromUtf8(s.tekst)), s.broj) << s.tekst;
    }
}

TEST(Iznosi, TextsThatAreNotNumbersGiveACroatianMessage) {
    EXPECT_EQ(porukaGreske([] { IznosUBroj(QStringLiteral("abc")); }),
              QStringLiteral("'abc' nije ispravan broj."));
    // The same texts go through two strict readers and a quiet one. "1e" and "1,2e+" begin like an
    // exponent but do not finish it, and "12 eura" shows that "kn" is not a licence for other
    // words after the number.
    for (const char* t : {"-", ",", "12,5,3", "1e", "12 eura", "1,2e+"}) {
        EXPECT_THROW(IznosUBroj(QString::fromUtf8(t)), Error) << t;
        EXPECT_THROW(IznosNormiraj(QString::fromUtf8(t)), Error) << t;
        EXPECT_EQ(TekstUBroj(QString::fromUtf8(t)), 0) << t;
    }
}

TEST(Iznosi, HalvesRoundAwayFromZeroInEveryStyle) {
    // Each row must hold for the display, the XML text and three rounding functions alike. The
    // double 2.675 is stored slightly below the half, so rounding its binary value would give
    // 2.67; the expected 2.68 requires rounding by the decimal digits. A result that rounds to
    // zero loses its sign, as -0.004 does, and 999.995 carries into a new group of thousands.
    const struct {
        long double broj;
        const char* prikaz;
        const char* xml;
        long double zaokruzen;
    } slucajevi[] = {
        {0.005L, "0,01", "0.01", 0.01L},
        {2.675L, "2,68", "2.68", 2.68L},
        {1.005L, "1,01", "1.01", 1.01L},
        {-0.005L, "-0,01", "-0.01", -0.01L},
        {-2.675L, "-2,68", "-2.68", -2.68L},
        {-1.236L, "-1,24", "-1.24", -1.24L},
        {1.234L, "1,23", "1.23", 1.23L},
        {999.995L, "1.000,00", "1000.00", 1000},
        {-0.004L, "0,00", "0.00", 0},
        {0.0049999L, "0,00", "0.00", 0},
        // A value that went through a double still rounds by its decimal form.
        {static_cast<long double>(2.675), "2,68", "2.68", 2.68L},
        {static_cast<long double>(1.005), "1,01", "1.01", 1.01L},
        // And so does the noise of a computation.
        {0.1L + 0.2L, "0,30", "0.30", 0.3L},
        {100 * 1.1L * 0.025L, "2,75", "2.75", 2.75L},
        {1234567.891L, "1.234.567,89", "1234567.89", 1234567.89L},
        {12345678901.125L, "12.345.678.901,13", "12345678901.13", 12345678901.13L},
    };
    for (const auto& s : slucajevi) {
        EXPECT_EQ(BrojUIznos(s.broj), QString::fromUtf8(s.prikaz)) << double(s.broj);
        EXPECT_EQ(BrojUTekstXml(s.broj), QString::fromUtf8(s.xml)) << double(s.broj);
        EXPECT_EQ(Zaokruzi2(s.broj), s.zaokruzen) << double(s.broj);
        EXPECT_EQ(Zaokruzi2Format(s.broj), s.zaokruzen) << double(s.broj);
        // The number of decimals comes from the pattern here, two zeros after the point, and must
        // lead to the same number as the functions fixed at two.
        EXPECT_EQ(ZaokruziFormat(QStringLiteral("0.00"), s.broj), s.zaokruzen) << double(s.broj);
    }
}

TEST(Iznosi, EveryHalfCentOfARangeRoundsAwayFromZero) {
    // (10k + 5) thousandths lies half-way between k and k + 1 hundredths.
    for (long long k = 0; k <= 200000; k += 7) {
        // For k = 7 the number is 0.075, half-way between 7 and 8 cents, and the expected texts
        // are "0.08" and "-0.08". The step of 7 has no factor in common with 10, so k runs through
        // all last digits.
        for (const int predznak : {1, -1}) {
            const long double broj = predznak * static_cast<long double>(10 * k + 5) / 1000;
            const long long centi = predznak * (k + 1);
            // Fatal checks stop at the first wrong half instead of reporting thousands of them.
            ASSERT_EQ(BrojUTekstXml(broj), centiUTekst(centi, true)) << double(broj);
            ASSERT_EQ(BrojUIznos(broj), centiUTekst(centi, false)) << double(broj);
        }
    }
}

TEST(Iznosi, CentsSurviveTheRoundTripThroughTextAndNumber) {
    // The range crosses zero, so amounts under one unit with a minus are covered too: -21 cents
    // must come back as "-0,21".
    for (long long centi = -2000003; centi <= 2000003; centi += 997) {
        const QString prikaz = centiUTekst(centi, false);
        const long double broj = IznosUBroj(prikaz);
        ASSERT_EQ(BrojUIznos(broj), centi == 0 ? QStringLiteral("0,00") : prikaz);
        ASSERT_EQ(BrojUTekstXml(broj), centiUTekst(centi, true));
        ASSERT_EQ(IznosUTekstXml(prikaz), centiUTekst(centi, true));
        // A number already on whole cents must come out of the rounding bit for bit the same,
        // otherwise repeated rounding could drift.
        ASSERT_EQ(Zaokruzi2(broj), broj);
    }
    // Sums of amounts read from fields stay on whole cents.
    long double zbroj = 0;
    // 0.10 has no exact binary form, so a thousand additions gather a small error. The display has
    // to absorb it and still show 100,00.
    for (int i = 0; i < 1000; ++i) zbroj += IznosUBroj(QStringLiteral("0,10"));
    EXPECT_EQ(BrojUIznos(zbroj), QStringLiteral("100,00"));
    EXPECT_EQ(BrojUIznos(1000 / 7.5345L), QStringLiteral("132,72"));
}

TEST(Iznosi, DisplayAndXmlStyles) {
    EXPECT_EQ(BrojUIznos(0), QStringLiteral("0,00"));
    // Negative zero is written without a sign, the same as a small negative amount that rounds to
    // zero.
    EXPECT_EQ(BrojUIznos(-0.0L), QStringLiteral("0,00"));
    EXPECT_EQ(BrojUIznos(1234.5L), QStringLiteral("1.234,50"));
    EXPECT_EQ(BrojUIznos(-0.5L), QStringLiteral("-0,50"));
    EXPECT_EQ(BrojUIznos(1000000), QStringLiteral("1.000.000,00"));
    EXPECT_EQ(BrojUIznos(-123456.789L), QStringLiteral("-123.456,79"));

    EXPECT_EQ(BrojUCijeliIznos(0), QStringLiteral("0"));
    EXPECT_EQ(BrojUCijeliIznos(1234567.5L), QStringLiteral("1.234.568"));
    EXPECT_EQ(BrojUCijeliIznos(-1234567.5L), QStringLiteral("-1.234.568"));
    // Rounding comes before grouping: 999.5 has three whole digits, but its result has four and
    // needs a separator.
    EXPECT_EQ(BrojUCijeliIznos(999.5L), QStringLiteral("1.000"));
    EXPECT_EQ(BrojUCijeliIznos(-0.4L), QStringLiteral("0"));

    EXPECT_EQ(BrojUTekstXml(0), QStringLiteral("0.00"));
    EXPECT_EQ(BrojUTekstXml(-5), QStringLiteral("-5.00"));
    EXPECT_EQ(BrojUTekstXml(-0.5L), QStringLiteral("-0.50"));
    EXPECT_EQ(BrojUTekstXml(1234.567L), QStringLiteral("1234.57"));
    EXPECT_EQ(BrojUTekstXml4(0), QStringLiteral("0.0000"));
    EXPECT_EQ(BrojUTekstXml4(1.23456L), QStringLiteral("1.2346"));
    EXPECT_EQ(BrojUTekstXml4(-0.00005L), QStringLiteral("-0.0001"));

    // Except for the empty text, which becomes "0.00", these rows show a rewrite of the text
    // rather than a rounding: thousands points go, the comma becomes a point, and the typed number
    // of decimals stays. So "1.234,5" gives "1234.5", where BrojUTekstXml would write two
    // decimals.
    EXPECT_EQ(IznosUTekstXml(QString()), QStringLiteral("0.00"));
    EXPECT_EQ(IznosUTekstXml(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(IznosUTekstXml(QStringLiteral("1.234,56")), QStringLiteral("1234.56"));
    EXPECT_EQ(IznosUTekstXml(QStringLiteral("1.234,5")), QStringLiteral("1234.5"));
    EXPECT_EQ(IznosUTekstXml(QStringLiteral("-7")), QStringLiteral("-7"));
}

TEST(Iznosi, NonFiniteNumbersGiveAMessageNotAText) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_THROW(BrojUIznos(nan), Error);
    EXPECT_THROW(BrojUTekstXml(std::numeric_limits<long double>::infinity()), Error);
    // The pattern formatter does not throw for a number that is not finite; it answers "0", as it
    // does for a pattern it cannot use.
    EXPECT_EQ(FormatirajBroj(QStringLiteral("%.2n"), nan), QStringLiteral("0"));
}

TEST(Iznosi, IznosNormirajFindsTheDecimalSeparatorAmongTheLastThree) {
    // In "1234.5" the point is second from the end and so separates decimals; in "1.234" it is
    // fourth from the end and so separates thousands. The comma follows the same rule, hence
    // "1,234" is 1234 here, while CitajUtipkano reads it as 1.234. An empty text stays empty and
    // does not become zero.
    const struct {
        const char* ulaz;
        const char* prikaz;
        const char* cijeli;
    } slucajevi[] = {
        {"", "", ""},
        {"1234.5", "1.234,50", "1.235"},
        {"1,234.56", "1.234,56", "1.235"},
        {"1.234,56", "1.234,56", "1.235"},
        {"1.234", "1.234,00", "1.234"},
        {"1,234", "1.234,00", "1.234"},
        {"12.5", "12,50", "13"},
        {"12.500", "12.500,00", "12.500"},
        {"0", "0,00", "0"},
        {"-0,5", "-0,50", "-1"},
        {"12,345", "12.345,00", "12.345"},
        {",5", "0,50", "1"},
    };
    for (const auto& s : slucajevi) {
        EXPECT_EQ(IznosNormiraj(QString::fromUtf8(s.ulaz)), QString::fromUtf8(s.prikaz)) << s.ulaz;
        // The whole-number variant rounds halves away from zero as well: "12.5" gives "13" and
        // "-0,5" gives "-1".
        EXPECT_EQ(IznosNormirajCijeli(QString::fromUtf8(s.ulaz)), QString::fromUtf8(s.cijeli))
            << s.ulaz;
    }
}

// What a typed text reads as in a field or cell of so many decimals, and the
// text in the Croatian style that a cell keeps; no value: refused.
TEST(Iznosi, TypedNumbersReadAsMeantByTheDecimalsOfTheirField) {
    struct Slucaj {
        const char* tekst;
        int decimala;
        std::optional<long double> broj;
        const char* hrvatski;
    };
    // Short name for a refusal, so the table shows at a glance which texts have no value. The
    // number of decimals decides only the doubtful case of a single point: "12.500" is 12500 in a
    // field with two decimals and 12.5 in one with three. "0.142" with two decimals is refused,
    // because it has too many decimals and a group of thousands cannot follow a lone zero.
    const std::nullopt_t nije = std::nullopt;
    const Slucaj slucajevi[] = {
        // a point before one or two digits is a decimal point in every field
        {"320.50", 0, 320.5L, "320,50"},
        {"320.50", 2, 320.5L, "320,50"},
        {"80000.5", 2, 80000.5L, "80000,5"},
        {"12.5", 5, 12.5L, "12,5"},
        {"-0.5", 2, -0.5L, "-0,5"},
        // three digits after a single point: thousands up to two decimals
        {"12.500", 0, 12500, "12.500"},
        {"12.500", 2, 12500, "12.500"},
        {"12.500", 3, 12.5L, "12,500"},
        {"12.500", 6, 12.5L, "12,500"},
        // more digits than the field's decimals after one point: thousands or nothing
        {"0.14212", 5, 0.14212L, "0,14212"},
        {"0.14212", 6, 0.14212L, "0,14212"},
        {"0.14212", 4, nije, ""},
        {"0.14212", 2, nije, ""},
        {"0.142", 2, nije, ""},
        {"12.5000", 2, nije, ""},
        {"12.5000", 4, 12.5L, "12,5000"},
        {"0.01726", 11, 0.01726L, "0,01726"},
        {"0.01726000000", 11, 0.01726L, "0,01726000000"},
        // a comma alone is the decimal separator, whatever follows it
        {"320,50", 2, 320.5L, "320,50"},
        {"0,14212", 5, 0.14212L, "0,14212"},
        {"1,234", 2, 1.234L, "1,234"},
        {"1,234", 0, 1.234L, "1,234"},
        {",5", 2, 0.5L, "0,5"},
        {"12,", 2, 12, "12"},
        {"12.", 2, 12, "12"},
        // both: the last separates the decimals
        {"1.234,56", 2, 1234.56L, "1.234,56"},
        {"1,234.56", 2, 1234.56L, "1.234,56"},
        {"1,234.5", 0, 1234.5L, "1.234,5"},
        {"1.234.567,891", 3, 1234567.891L, "1.234.567,891"},
        {"1,234,567.12345", 5, 1234567.12345L, "1.234.567,12345"},
        {"1.234,5678", 4, 1234.5678L, "1.234,5678"},
        {"1.234,567.8", 2, nije, ""},
        {"1.2.3,4", 2, nije, ""},
        {"1.234,5,6", 2, nije, ""},
        // groups of thousands must be whole
        {"1.000.000", 2, 1000000, "1.000.000"},
        {"1.000.000", 11, 1000000, "1.000.000"},
        {"1,000,000", 2, 1000000, "1.000.000"},
        {"1.00.000", 2, nije, ""},
        {"1.0000.000", 2, nije, ""},
        {"1234.567.890", 2, nije, ""},
        {"1,2,3", 2, nije, ""},
        // signs, brackets, blanks and "kn"
        {"-1.234,56", 2, -1234.56L, "-1.234,56"},
        {"+1234.56", 2, 1234.56L, "1234,56"},
        {"(1.234,56)", 2, -1234.56L, "-1.234,56"},
        {" 1 234,56 ", 2, 1234.56L, "1234,56"},
        {"1\u00a0234.5", 2, 1234.5L, "1234,5"},
        {"12 kn", 2, 12, "12"},
        {"1.234,56kn", 2, 1234.56L, "1.234,56"},
        {"--1", 2, nije, ""},
        {"1-", 2, nije, ""},
        {"+-1", 2, nije, ""},
        {"-", 2, nije, ""},
        {"(-1)", 2, nije, ""},
        // whole numbers and the empty text
        {"150000", 2, 150000, "150000"},
        {"007", 0, 7, "007"},
        {"", 2, 0, ""},
        {"   ", 5, 0, ""},
        // junk
        {"abc", 2, nije, ""},
        {"12a", 2, nije, ""},
        {"1e5", 2, nije, ""},
        {"inf", 2, nije, ""},
        {",", 2, nije, ""},
        {".", 5, nije, ""},
        {"kn", 2, nije, ""},
        {"12 eura", 2, nije, ""},
        {"1/2", 2, nije, ""},
    };
    for (const Slucaj& s : slucajevi) {
        const QString tekst = QString::fromUtf8(s.tekst);
        // A marker that no accepted row expects, so a successful read that leaves the output text
        // unwritten fails the comparison below.
        QString hrvatski = QStringLiteral("(ne)");
        const auto broj = CitajUtipkano(tekst, s.decimala, &hrvatski);
        // Fatal, because both optionals are dereferenced further down.
        ASSERT_EQ(broj.has_value(), s.broj.has_value()) << s.tekst << " d=" << s.decimala;
        if (!broj) {
            // The throwing reader has to refuse what the optional one refuses, and its message
            // quotes the text as it was typed, blanks included.
            EXPECT_EQ(porukaGreske([&] { UtipkaniBroj(tekst, s.decimala); }),
                      QStringLiteral("\"%1\" nije broj. Upišite broj, npr. 1.234,56 ili 1234.56.")
                          .arg(tekst));
            continue;
        }
        EXPECT_EQ(*broj, *s.broj) << s.tekst << " d=" << s.decimala;
        // The kept text follows the typed digits and is not a formatted amount: "80000.5" becomes
        // "80000,5" with no grouping or padding, and "007" keeps its zeros. Brackets turn into a
        // minus, a missing zero is put before the comma, and a separator at the end is dropped.
        EXPECT_EQ(hrvatski, QString::fromUtf8(s.hrvatski)) << s.tekst << " d=" << s.decimala;
        EXPECT_EQ(UtipkaniBroj(tekst, s.decimala), *s.broj) << s.tekst;
        // The Croatian text reads back to the same number.
        EXPECT_EQ(CitajUtipkano(hrvatski, s.decimala), *s.broj) << s.tekst;
    }
}

TEST(Iznosi, ReportsPrintNumberTextsInTheDisplayStyle) {
    // A text that reads as a number is rounded and grouped to the given decimals, so "12,5" with
    // none prints as "13". Anything else passes through untouched, which lets a report column hold
    // "UKUPNO", a dash or an empty cell.
    const struct {
        const char* tekst;
        int decimala;
        const char* ispis;
    } slucajevi[] = {
        {"150000", 2, "150.000,00"},
        {"150.000,00", 2, "150.000,00"},
        {"-1234,5", 2, "-1.234,50"},
        {"0,14212", 5, "0,14212"},
        {"12,5", 0, "13"},
        {"", 2, ""},
        {"-", 2, "-"},
        {"UKUPNO", 2, "UKUPNO"},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(IznosZaIspis(QString::fromUtf8(s.tekst), s.decimala), QString::fromUtf8(s.ispis))
            << s.tekst;
}

TEST(Iznosi, QuietReadersNeverThrow) {
    EXPECT_EQ(TekstUBroj(QString()), 0);
    EXPECT_EQ(TekstUBroj(QStringLiteral("1.234,56")), 1234.56L);
    // Unlike IznosUBroj, this reader does not strip "kn", and the whole text counts as unreadable.
    EXPECT_EQ(TekstUBroj(QStringLiteral("1.234,56 kn")), 0);

    // Starts from a value that the read below does not produce, so the check proves the output was
    // written.
    long double broj = 7;
    EXPECT_TRUE(TekstUBrojProvjera(QStringLiteral("-1.000,5"), broj));
    EXPECT_EQ(broj, -1000.5L);
    EXPECT_FALSE(TekstUBrojProvjera(QStringLiteral("x"), broj));
    EXPECT_EQ(broj, -1000.5L) << "a failed read must leave the number alone";
    // An empty text is a failed read here, while TekstUBroj answers 0 for it. The returned flag is
    // what tells a missing number from a real zero.
    EXPECT_FALSE(TekstUBrojProvjera(QString(), broj));
}

TEST(Iznosi, TekstTockaUBrojReadsAPointAndKeepsTheSeparator) {
    EXPECT_EQ(TekstTockaUBroj(QStringLiteral("1234.56")), 1234.56L);
    EXPECT_EQ(TekstTockaUBroj(QStringLiteral("-0.5")), -0.5L);
    // A text without a point gives 0 even when it holds a number, as "12" and "12,5" do. Whole
    // numbers therefore need another reader.
    for (const char* nula : {"", "0", "0.00", "0,00", "0.0", "0,0", "12,5", "12"}) {
        EXPECT_EQ(TekstTockaUBroj(QString::fromUtf8(nula)), 0) << nula;
    }
    EXPECT_THROW(TekstTockaUBroj(QStringLiteral("1x.5")), Error);
    // Checked after the read that throws, so the separator must be unchanged on the failing path
    // too.
    EXPECT_EQ(formati().decimalniZnak, QChar(u','));
}

TEST(Iznosi, ValueFormatPatterns) {
    // "n" groups the thousands and "f" does not, and "%n" without a precision means two decimals.
    // Text after the placeholder is carried over. A pattern with another letter, no placeholder,
    // two of them or an unfinished one gives "0" instead of an error.
    const struct {
        const char* uzorak;
        long double broj;
        const char* tekst;
    } slucajevi[] = {
        {"%.2n", 1234.567L, "1.234,57"},
        {"%.0n", 1234.5L, "1.235"},
        {"%.3n", -1234.5675L, "-1.234,568"},
        {"%.4n", 0.00005L, "0,0001"},
        {"%.5n", 1.5L, "1,50000"},
        {"%n", 1234, "1.234,00"},
        {"%.2f", 1234.567L, "1234,57"},
        {"%.2n kn", 5, "5,00 kn"},
        {"%d", 1, "0"},
        {"abc", 1, "0"},
        {"%.2n %.2n", 1, "0"},
        {"%.2", 1, "0"},
    };
    for (const auto& s : slucajevi) {
        EXPECT_EQ(FormatirajBroj(QString::fromUtf8(s.uzorak), s.broj), QString::fromUtf8(s.tekst))
            << s.uzorak;
    }
    // A dash or an empty text skips the pattern: the result is a bare "0", where "%.2n" would have
    // written "0,00".
    EXPECT_EQ(FormatirajIznosTekst(QStringLiteral("-"), QStringLiteral("%.2n")),
              QStringLiteral("0"));
    EXPECT_EQ(FormatirajIznosTekst(QString(), QStringLiteral("%.0n")), QStringLiteral("0"));
    EXPECT_EQ(FormatirajIznosTekst(QStringLiteral("1.234,5"), QStringLiteral("%.2n")),
              QStringLiteral("1.234,50"));
    // An unreadable text counts as zero but still goes through the pattern, so here the decimals
    // appear.
    EXPECT_EQ(FormatirajIznosTekst(QStringLiteral("abc"), QStringLiteral("%.2n")),
              QStringLiteral("0,00"));
}

TEST(Iznosi, FloatPatternsRoundToTheirDecimals) {
    // The places after the point set the number of decimals, whether written as # or 0. The result
    // is a number, so the places have no effect on how it is later shown.
    EXPECT_EQ(FormatUBroj(QStringLiteral("0.##"), 1.005L), 1.01L);
    EXPECT_EQ(FormatUBroj(QStringLiteral("0.###"), 2.0005L), 2.001L);
    EXPECT_EQ(FormatUBroj(QStringLiteral("0.##"), -1.236L), -1.24L);
    EXPECT_EQ(FormatUBroj(QStringLiteral("0"), 2.5L), 3);
    // Text after the digits is refused with an error in this kind of pattern, whereas
    // FormatirajBroj accepts " kn" after its placeholder.
    EXPECT_EQ(porukaGreske([] { FormatUBroj(QStringLiteral("0.00 kn"), 1); }),
              QStringLiteral("'0.00 kn' nije ispravan uzorak broja."));
}

TEST(Iznosi, DigitChecks) {
    QString poruka;
    // Only the characters are checked, not their order. A dash or an empty text passes, so a true
    // result does not promise that IznosUBroj can read the text; it throws for "-".
    for (const char* t : {"1.234,56", "-", "", "0123456789.,-"}) {
        EXPECT_TRUE(JeBroj(QString::fromUtf8(t), &poruka)) << t;
        EXPECT_TRUE(poruka.isEmpty());
    }
    EXPECT_FALSE(JeBroj(QStringLiteral("12a"), &poruka));
    EXPECT_EQ(poruka, QStringLiteral("Broj \"12a\" nije dobar broj!"));
    // A blank is refused here although IznosUBroj accepts it between digits. The message argument
    // may be left out.
    EXPECT_FALSE(JeBroj(QStringLiteral("1 234")));

    // The empty text passes, so a caller that needs at least one digit has to check for that
    // separately.
    EXPECT_TRUE(SamoZnamenke(QString()));
    EXPECT_TRUE(SamoZnamenke(QStringLiteral("0123")));
    EXPECT_FALSE(SamoZnamenke(QStringLiteral("-1")));
    EXPECT_FALSE(SamoZnamenke(QStringLiteral("12a")));
}

// The separators belong to the whole process, so tests that change them need this fixture to undo
// the change.
class IznosiSeparatori : public ::testing::Test {
protected:
    void postavi(QChar decimalni, QChar tisucice) {
        Formati f;
        f.decimalniZnak = decimalni;
        f.znakTisucica = tisucice;
        // Despite its name the function also serves to install separators; it takes them from any
        // Formati it is given.
        vratiSeparatore(f);
    }
    // Runs after a failed assertion as well, so altered separators do not reach the next test.
    void TearDown() override { vratiSeparatore(Formati{}); }
};

TEST_F(IznosiSeparatori, UnderADecimalPointAmountsStayCroatian) {
    postavi(u'.', u',');
    EXPECT_EQ(BrojUIznos(1234.5L), QStringLiteral("1.234,50"));
    EXPECT_EQ(BrojUIznos(-1234567.005L), QStringLiteral("-1.234.567,01"));
    EXPECT_EQ(IznosUBroj(QStringLiteral("1.234,56 kn")), 1234.56L);
    EXPECT_EQ(IznosNormiraj(QStringLiteral("1,234.56")), QStringLiteral("1.234,56"));
    // The whole-number display follows the current separators and groups with commas here, while
    // BrojUIznos keeps the Croatian style under the same setting.
    EXPECT_EQ(BrojUCijeliIznos(1234567.5L), QStringLiteral("1,234,568"));
    EXPECT_EQ(BrojUTekstXml(1234.5L), QStringLiteral("1234.50"));
    EXPECT_EQ(formatFloat(-1234567.005, QStringLiteral("%.2n")), QStringLiteral("-1.234.567,01"));
    EXPECT_EQ(formatFloat(1234.5, QStringLiteral("%.1f")), QStringLiteral("1234,5"));
}

TEST_F(IznosiSeparatori, AnyOtherSeparatorIsRefused) {
    // Neither a comma nor a point stands for decimals now. Functions that depend on the separator
    // must throw rather than guess at a meaning.
    postavi(u';', u' ');
    const QString poruka = QStringLiteral("Decimalni separator nije dobar!");
    EXPECT_EQ(porukaGreske([] { BrojUIznos(1); }), poruka);
    EXPECT_EQ(porukaGreske([] { BrojUCijeliIznos(1); }), poruka);
    EXPECT_EQ(porukaGreske([] { IznosUBroj(QStringLiteral("1,5")); }), poruka);
    EXPECT_EQ(porukaGreske([] { IznosNormiraj(QStringLiteral("1,5")); }), poruka);
    EXPECT_EQ(porukaGreske([] { Zaokruzi2Format(1); }), poruka);
    EXPECT_EQ(porukaGreske([] { ZaokruziFormat(QStringLiteral("0.00"), 1); }), poruka);
    EXPECT_EQ(IznosUBroj(QStringLiteral("0,00")), 0) << "zero is not parsed";
    // Zero has a fixed text and is answered without looking at the separator, unlike the 1 above.
    EXPECT_EQ(BrojUIznos(0), QStringLiteral("0,00"));
    // The XML text and Zaokruzi2 do not depend on the separators, so they work even under this
    // setting. Zaokruzi2Format gives the same numbers under the normal formats but throws here.
    EXPECT_EQ(BrojUTekstXml(1.5L), QStringLiteral("1.50"));
    EXPECT_EQ(Zaokruzi2(1.005L), 1.01L);
}

TEST(Zaokruzivanje, DecimalDigitsOfLargeAndSmallNumbers) {
    // The record holds the digits in one run without a point: the first cijelih of them are the
    // whole part, the next decimala the decimals. For 99.995 at two decimals the run is "10000"
    // with three whole digits, which reads "100.00". The lambda writes its point even with no
    // decimals, hence "1." for 0.5.
    const auto tekst = [](long double broj, int decimala) -> QString {
        const DecimalniZapis z = zaokruziDecimalno(broj, decimala);
        return QString(z.negativan ? "-" : "") + QString::fromLatin1(z.znamenke, z.cijelih) + "." +
               QString::fromLatin1(z.znamenke + z.cijelih, z.decimala);
    };
    EXPECT_EQ(tekst(0, 2), QStringLiteral("0.00"));
    EXPECT_EQ(tekst(1e-30L, 2), QStringLiteral("0.00"));
    EXPECT_EQ(tekst(0.5L, 0), QStringLiteral("1."));
    EXPECT_EQ(tekst(99.995L, 2), QStringLiteral("100.00"));
    EXPECT_EQ(tekst(123456789012345.675L, 2), QStringLiteral("123456789012345.68"));
    EXPECT_EQ(tekst(1e20L, 2), QStringLiteral("100000000000000000000.00"));
    // A number too large for the record is refused with an Error and not cut short; 1e20 still
    // fits.
    EXPECT_THROW(zaokruziDecimalno(1e40L, 2), Error);
}

// Halves go to the even digit, at any number of decimals and for either sign;
// what is not a half rounds as always.
TEST(ZaokruziParno, HalvesGoToTheEvenDigit) {
    struct Slucaj {
        long double broj;
        int decimala;
        long double ocekivano;
    };
    // At four decimals 1.00015 lies between 1.0001 and 1.0002 and goes to the even 2, while
    // 1.00005 goes down to 1.0000. The row 1.000051 is just past the half and rounds up in the
    // usual way. Ordinary rounding would make 3 of 2.5, here it is 2.
    const Slucaj slucajevi[] = {
        {1.00005L, 4, 1.0000L},   {1.00015L, 4, 1.0002L},  {-2.00025L, 4, -2.0002L},
        {2.5L, 0, 2.0L},          {3.5L, 0, 4.0L},         {0.125L, 2, 0.12L},
        {0.135L, 2, 0.14L},       {1.000051L, 4, 1.0001L}, {434.78260869L, 4, 434.7826L},
        {12.34565L, 4, 12.3456L}, {-0.00005L, 4, 0.0L},    {1234567.00005L, 4, 1234567.0L},
    };
    // Both sides are brought to six decimals before the exact comparison, so a difference in the
    // last bits does not matter. Six is more than the four decimals used at most in the table, so
    // a choice of the wrong neighbour would still show.
    for (const Slucaj& s : slucajevi)
        EXPECT_EQ(zaokruzi(zaokruziParno(s.broj, s.decimala), 6), zaokruzi(s.ocekivano, 6))
            << static_cast<double>(s.broj) << " " << s.decimala;
}
