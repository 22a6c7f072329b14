/*
 * Checks the euro rate and the year lists, with the clock set to chosen days so that results do
 * not depend on today.
 */
#include "common/iznosi.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"

using namespace veltrano;

TEST(Iznosi, ConstantsOfTheForms) {
    // The L suffix matters: where long double is wider than double, a plain 7.5345 would not
    // compare equal.
    EXPECT_EQ(TecajEura, 7.5345L);
}

TEST(Iznosi, YearListsRunToNextYearWhateverTheYear) {
    const struct {
        QDate danas;
        int zadnja;
        int zadana;
    } kSlucajevi[] = {{QDate(2024, 6, 1), 2025, 2023},
                      {QDate(2026, 12, 16), 2027, 2025},
                      {QDate(2031, 1, 1), 2032, 2030}};
    for (const auto& c : kSlucajevi) {
        // The lambda holds c by reference, so it must be replaced or reset before the clock is
        // read after this pass.
        Clock::setNowSource([&] { return QDateTime(c.danas, QTime(9, 0)); });
        const QStringList l = GodineLista();
        EXPECT_EQ(l.first(), QStringLiteral("Godine..."));
        EXPECT_EQ(l[1], QStringLiteral("2010"));
        EXPECT_EQ(l.last(), QString::number(c.zadnja));
        // 2010 to 2025 is 16 years, and the heading makes 17.
        EXPECT_EQ(l.size(), c.zadnja - 2010 + 2);
        EXPECT_EQ(Godine(2020).last(), c.zadnja);
        // A year list starts at the last year that has ended, which it holds.
        EXPECT_EQ(ZadanaGodina(), c.zadana);
        EXPECT_TRUE(l.contains(QString::number(ZadanaGodina())));
    }
    Clock::reset();
}
