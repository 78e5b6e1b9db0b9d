// Saturating int arithmetic: the ends of the range hold instead of wrapping.
#include "engine/core/SaturatingMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

TEST(SaturatingMath, SumsAndDifferencesStopAtTheEndsOfTheRange) {
    struct Case {
        int a, b, sum, difference;
    };
    // INT_MAX - 39 + 67 would be 28 past the top, so it stays at INT_MAX. 0 - INT_MIN is one too
    // large for an int and is held, while -1 - INT_MIN is exactly INT_MAX and needs no holding.
    const Case cases[] = {
        {2, 3, 5, -1},
        {INT_MAX, 1, INT_MAX, INT_MAX - 1},
        {INT_MAX - 39, 67, INT_MAX, INT_MAX - 106},
        {INT_MIN, -1, INT_MIN, INT_MIN + 1},
        {INT_MIN, 1, INT_MIN + 1, INT_MIN},
        {0, INT_MIN, INT_MIN, INT_MAX},
        {-1, INT_MIN, INT_MIN, INT_MAX},
        {INT_MAX, INT_MIN, -1, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(engine::SaturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
    // The low 32 bits of 2^40 are all zero, so a plain narrowing would give 0 instead of the end
    // of the range.
    EXPECT_EQ(engine::SaturatingToInt(std::int64_t{1} << 40), INT_MAX);
    EXPECT_EQ(engine::SaturatingToInt(-(std::int64_t{1} << 40)), INT_MIN);
    EXPECT_EQ(engine::SaturatingToInt(-7), -7);
}

} // namespace
