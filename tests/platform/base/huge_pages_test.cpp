#include "platform/base/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace veltrano;

namespace {
constexpr qsizetype kPageChars = qsizetype(hugePages::kBytes / sizeof(char16_t));
constexpr qsizetype kLeastChars = qsizetype(hugePages::kLeast / sizeof(char16_t));
}  // namespace

// The room is written in place, and a string that shares it behaves as any
// other, also when it is left the only one and grows at either end.
TEST(HugePages, RoomHoldsTextThatSharedStringsKeepAndGrow) {
    for (const qsizetype n : {qsizetype(1), qsizetype(1000), kLeastChars - 2, kLeastChars - 1,
                              kPageChars - 1, kPageChars, 2 * kPageChars + 3}) {
        SCOPED_TRACE(n);
        QString room = hugePages::room(n);
        EXPECT_TRUE(room.isEmpty());
        ASSERT_GE(room.capacity(), n);
        char16_t* d = reinterpret_cast<char16_t*>(room.data());
        for (qsizetype i = 0; i < n; ++i) d[i] = char16_t(u'a' + i % 26);
        room.resize(n);
        EXPECT_EQ(room.utf16()[n], 0);
        EXPECT_EQ(room.front(), QChar(u'a'));
        EXPECT_EQ(room.back(), QChar(char16_t(u'a' + (n - 1) % 26)));

        QString shared = room;
        room = QString();
        shared.prepend(u'<');
        shared.append(u'>');
        ASSERT_EQ(shared.size(), n + 2);
        EXPECT_EQ(shared.front(), QChar(u'<'));
        EXPECT_EQ(shared[1], QChar(u'a'));
        EXPECT_EQ(shared[n], QChar(char16_t(u'a' + (n - 1) % 26)));
        EXPECT_EQ(shared.back(), QChar(u'>'));
    }
}

TEST(HugePages, VectorsKeepTheirElementsAndGrowByDoubling) {
    std::vector<int> v{1, 2, 3};
    hugePages::reserve(v, 3'000'000);
    EXPECT_GE(v.capacity(), 3'000'000u);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
    v.resize(3'000'000, 7);
    const std::size_t room = v.capacity();
    hugePages::grow(v, room + 1);
    EXPECT_GE(v.capacity(), 2 * room);
    EXPECT_EQ(v[2], 3);
    EXPECT_EQ(v.back(), 7);
    // Growing within the room leaves the vector where it is.
    const int* at = v.data();
    hugePages::grow(v, room);
    EXPECT_EQ(v.data(), at);
}
