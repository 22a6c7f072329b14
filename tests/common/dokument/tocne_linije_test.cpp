/*
 * Checks that the filter keeps, in their order, only the lines whose name is exactly a field or
 * grid of the layout.
 */
#include "common/dokument/tocne_linije.h"

#include <gtest/gtest.h>

using namespace veltrano::dokument;

namespace {

using S = QString;

TEST(TocneLinije, OnlyTheLayoutsOwnFieldsAndGridsByTheirWholeName) {
    const DocumentLayout l =
        DocumentLayout(LineStyle::RedakKosa).family(S("ob_"), 50).grid(S("sg_IV_2"), 1);
    // Letter case in the prefix is ignored, but the number must lie in 1 to 50 with no sign or
    // leading zero.
    const QStringList ulaz = {
        S("ob_1/Ana"),       S("OB_50/2024"),     S("ob_10_dt/01.01.2024"),
        S("cb_ob_50/2024"),  S("ob_51/x"),        S("ob_0/x"),
        S("ob_+5/x"),        S("ob_07/x"),        S("sg_IV_2/1/1/Ivo/Ana"),
        S("sg_IV_20/1/1/x"), S("ob_6/Ulica 5/1"), S("bez kose"),
    };
    EXPECT_EQ(TocneLinije(ulaz, l), (QStringList{S("ob_1/Ana"), S("OB_50/2024"),
                                                 S("sg_IV_2/1/1/Ivo/Ana"), S("ob_6/Ulica 5/1")}));
}

}  // namespace
