/*
 * These tests fix which typed texts count as a date: day, month and four-digit year parted by
 * points, with leading zeros, blanks and one closing point optional. CitajDatum decides and
 * returns an optional, while DatumUTekst and UpisaniDatum bring an accepted text to the form
 * dd.MM.yyyy. The two part ways on a refused text: DatumUTekst gives it back unchanged,
 * UpisaniDatum throws an Error worded by PorukaNijeDatum.
 */
#include "platform/base/datum_unos.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"

using namespace veltrano;

TEST(DatumUnos, TakesADateAsAnAccountantTypesItAndNothingElse) {
    const struct {
        const char* tekst;
        QDate datum;
    } slucajevi[] = {
        {"15.02.2024", QDate(2024, 2, 15)},
        {"15.2.2024", QDate(2024, 2, 15)},
        {"15.02.2024.", QDate(2024, 2, 15)},
        {"1.3.2024", QDate(2024, 3, 1)},
        {"1.3.2024.", QDate(2024, 3, 1)},
        {"  01.03.2024  ", QDate(2024, 3, 1)},
        {"15. 2. 2024.", QDate(2024, 2, 15)},
        {"29.2.2024", QDate(2024, 2, 29)},
        // No date: an impossible day, a short year, other separators, words.
        {"29.2.2023", QDate()},
        {"31.04.2024", QDate()},
        {"15.02.24", QDate()},
        {"15/02/2024", QDate()},
        {"2024-02-15", QDate()},
        {"15.02.2024..", QDate()},
        {"150.2.2024", QDate()},
        {"15.2", QDate()},
        {"neodređeno", QDate()},
        {"", QDate()},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        // UTF-8 is needed here because the table holds a letter that Latin-1 lacks, in
        // "neodređeno".
        const auto d = CitajDatum(QString::fromUtf8(s.tekst));
        // An invalid QDate in a row stands for a refusal, so one table serves both outcomes.
        EXPECT_EQ(d.has_value(), s.datum.isValid());
        if (d) {
            EXPECT_EQ(*d, s.datum);
        }
    }
    EXPECT_EQ(DatumUTekst(QStringLiteral("1.3.2024.")), QStringLiteral("01.03.2024"));
    EXPECT_EQ(DatumUTekst(QStringLiteral("nije")), QStringLiteral("nije"));
}

TEST(UpisaniDatum, ReadsTheFormsAnAccountantTypesAndNothingElse) {
    const struct {
        const char* upisano;
        const char* zapisano;  // nullptr: no date
    } slucajevi[] = {
        {"1.3.2024", "01.03.2024"},
        {"01.03.2024", "01.03.2024"},
        {"01.03.2024.", "01.03.2024"},
        {"1.3.2024.", "01.03.2024"},
        {" 29.2.2024 ", "29.02.2024"},  // a leap day, blanks round it
        {"31.12.2016", "31.12.2016"},
        {"01032024", nullptr},    // no dots
        {"1.3.", nullptr},        // no year
        {"1.3.24", nullptr},      // a two-digit year
        {"31.02.2024", nullptr},  // no such day
        {"29.02.2023", nullptr},
        {"1.13.2024", nullptr},
        {"0.3.2024", nullptr},
        {"001.03.2024", nullptr},
        {"01.03.2024..", nullptr},
        {"1,3,2024", nullptr},
        {"1.3.2024x", nullptr},
        {"1.3.20245", nullptr},
    };
    for (const auto& s : slucajevi) {
        const QString upisano = QString::fromLatin1(s.upisano);
        const std::optional<QDate> d = CitajDatum(upisano);
        if (s.zapisano) {
            // A fatal check, since the next line dereferences the optional.
            ASSERT_TRUE(d.has_value()) << s.upisano;
            EXPECT_EQ(d->toString(QStringLiteral("dd.MM.yyyy")), QString::fromLatin1(s.zapisano))
                << s.upisano;
            EXPECT_EQ(UpisaniDatum(upisano), QString::fromLatin1(s.zapisano)) << s.upisano;
        } else {
            EXPECT_FALSE(d.has_value()) << s.upisano;
            try {
                UpisaniDatum(upisano);
                // Reached only when nothing was thrown; the loop then goes on to the other rows.
                ADD_FAILURE() << s.upisano << " read as a date";
            } catch (const Error& e) {
                EXPECT_EQ(e.message(), PorukaNijeDatum(upisano));
            }
        }
    }
}

TEST(UpisaniDatum, LeavesAnEmptyCellEmpty) {
    // An empty or blank cell is no error for UpisaniDatum, although CitajDatum finds no date in an
    // empty text. The empty case therefore has to be told apart before a missing date becomes an
    // exception.
    EXPECT_EQ(UpisaniDatum(QString()), QString());
    EXPECT_EQ(UpisaniDatum(QStringLiteral("   ")), QString());
    EXPECT_FALSE(CitajDatum(u"").has_value());
    EXPECT_TRUE(PorukaNijeDatum(QStringLiteral("1.3.")).startsWith(u"\"1.3.\" nije datum."));
}
