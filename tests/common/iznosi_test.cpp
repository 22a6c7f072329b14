#include "common/iznosi.h"

#include <gtest/gtest.h>

using namespace veltrano;

TEST(Iznosi, ConstantsOfTheForms) {
    EXPECT_EQ(TecajEura, 7.5345L);
    ASSERT_EQ(GodineLista().size(), 16);
    EXPECT_EQ(GodineLista().first(), QStringLiteral("Godine..."));
    EXPECT_EQ(GodineLista()[1], QStringLiteral("2010"));
    EXPECT_EQ(GodineLista().last(), QStringLiteral("2024"));
}
