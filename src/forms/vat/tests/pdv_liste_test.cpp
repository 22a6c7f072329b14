#include "forms/vat/pdv_liste.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/error.h"
#include "platform/grid/grid.h"

namespace veltrano::vat {
namespace {

std::unique_ptr<Grid> stupac(const QStringList& celije) {
    auto g = std::make_unique<Grid>(3, static_cast<int>(celije.size()));
    for (int r = 0; r < celije.size(); ++r) g->setCell(2, r, celije[r]);
    return g;
}

TEST(ListeSume, ExtendedSkipsDashesAndCountsEmptyAsZero) {
    const struct {
        QStringList celije;
        int prvi, zadnji;
        long double zbroj;
    } slucajevi[] = {
        {{"-", "10,00", "5,50"}, 0, 2, 15.5L},
        {{"", "1.000,00", "250,50"}, 0, 2, 1250.5L},
        {{"7,00", "3,00"}, 1, 1, 3.0L},
        {{"7,00", "3,00"}, 1, 0, 0.0L},  // the last row before the first
        {{"7,00"}, 0, 5, 7.0L},          // rows past the grid's end are not there
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.celije.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(sg_zbroj_extended(*stupac(s.celije), s.prvi, 2, s.zadnji), s.zbroj);
    }
}

TEST(ListeSume, DisplaySumWritesTheAmountAndRefusesText) {
    EXPECT_EQ(sg_zbroj(*stupac({"1.000,00", "250,50", ""}), 0, 2, 2), QStringLiteral("1.250,50"));
    EXPECT_EQ(sg_zbroj(*stupac({}), 0, 2, -1), QStringLiteral("0,00"));
    // "-" is an amount only to the extended sum
    EXPECT_THROW(sg_zbroj(*stupac({"-", "1,00"}), 0, 2, 1), Error);
    EXPECT_THROW(sg_zbroj_extended(*stupac({"abc", "1,00"}), 0, 2, 1), Error);
}

}  // namespace
}  // namespace veltrano::vat
