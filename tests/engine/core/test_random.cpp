/*
 * Two generators with one seed must agree draw by draw, within bounds, and a bound of zero or less
 * gives 0.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

TEST(Random, SameSeedSameSequenceAndBoundsHold) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int x = a.below(12);
        EXPECT_EQ(x, b.below(12));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 12);
    }
    EXPECT_EQ(a.below(0), 0);
    EXPECT_EQ(a.below(-3), 0);
}
