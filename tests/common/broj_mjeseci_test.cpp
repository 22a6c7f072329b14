/*
 * Checks broj_mjeseci against a table of date pairs with expected month counts, then with a null
 * start date.
 */
#include "common/broj_mjeseci.h"

#include <gtest/gtest.h>

using namespace veltrano;

TEST(BrojMjeseci, CountsFromTheFirstFullMonthAndIgnoresTheLastDay) {
    // A start on 15.03 with an end on 31.12 expects 9, April to December, yet pairs within one
    // month expect 1, even 15.01 to 14.01.
    const struct {
        const char *od, *do_;
        int mjeseci;
    } slucajevi[] = {
        {"01.01.2024", "31.12.2024", 12}, {"01.03.2024", "20.12.2024", 10},
        {"15.03.2024", "31.12.2024", 9},  {"15.03.2024", "20.03.2024", 1},
        {"15.01.2024", "14.01.2024", 1},  {"01.07.2024", "01.07.2024", 1},
        {"02.12.2024", "01.01.2025", 0},  // across a year end
        {"01.05.2024", "30.04.2024", 0},  // the last month before the first
        {"31.01.2024", "01.02.2024", 1},
    };
    for (const auto& s : slucajevi) {
        const QDate od = QDate::fromString(QString::fromLatin1(s.od), QStringLiteral("dd.MM.yyyy"));
        const QDate d = QDate::fromString(QString::fromLatin1(s.do_), QStringLiteral("dd.MM.yyyy"));
        // EXPECT_EQ lets later rows run after a failure, so the streamed dates identify the
        // failing row.
        EXPECT_EQ(broj_mjeseci(od, d), s.mjeseci) << s.od << " - " << s.do_;
    }
    EXPECT_EQ(broj_mjeseci(QDate(), QDate(2024, 12, 31)), 0);
}
