// Stored list indices read back clamped into the current list.
#include "content/SavedIndex.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

// Each row states what is stored, the default, the list length, the index that must come back, and
// whether reading it counts as an error. In-range rows such as 4 of 5 must stay silent.
TEST(SavedIndex, OutOfRangeValuesAreClampedAndLogged) {
    struct Case {
        std::optional<int> stored; // none: the key is missing
        int def;
        int count;
        int expected;
        bool logged;
    };
    // The upper limit is count - 1, so 5 in a list of 5 becomes 4. The default is clamped like a
    // stored value: a missing key with default 9 and five entries gives 4 and one error. A zero or
    // negative count has no valid index at all; the result is then 0, still with an error.
    const Case cases[] = {
        {std::nullopt, 0, 5, 0, false},
        {0, 0, 5, 0, false},
        {4, 0, 5, 4, false},
        {5, 0, 5, 4, true},
        {1000, 0, 5, 4, true},
        {-1, 0, 5, 0, true},
        {INT_MIN, 0, 5, 0, true},
        {INT_MAX, 0, 1, 0, true},
        {std::nullopt, 9, 5, 4, true},
        {3, 0, 0, 0, true},
        {3, 0, -2, 0, true},
    };
    for (const Case& c : cases) {
        // A new store for each row, so the key written by one row cannot turn up in a row that
        // needs it missing.
        auto store = engine::SaveStore::openInMemory();
        if (c.stored) store->SetInt("TeethDesign", *c.stored);
        engine::LogCapture log;
        // The -999 appears only in the failure text, standing for a missing key.
        EXPECT_EQ(ReadClampedIndex(*store, "TeethDesign", c.def, c.count), c.expected)
            << "stored " << c.stored.value_or(-999) << " count " << c.count;
        EXPECT_EQ(log.errorCount(), c.logged ? 1 : 0) << log.text();
        if (c.logged) {
            EXPECT_TRUE(log.contains("'TeethDesign'")) << log.text();
        }
        // The stored value itself is left alone.
        if (c.stored) {
            EXPECT_EQ(store->GetInt("TeethDesign"), *c.stored);
        }
    }
}

TEST(SavedIndex, TheLogLineNamesStoredAndClampedValues) {
    auto store = engine::SaveStore::openInMemory();
    store->SetInt("level", 42);
    engine::LogCapture log;
    // 42 in a list of 30 lands on the last index, 29, and both numbers must be in the message.
    EXPECT_EQ(ReadClampedIndex(*store, "level", 0, 30), 29);
    EXPECT_TRUE(log.contains("'level' = 42")) << log.text();
    EXPECT_TRUE(log.contains("using 29")) << log.text();
}

TEST(SavedIndex, StoredNumbersOutsideTheirRangeAreClampedOnceWithTheKeyNamed) {
    struct Case {
        const char* key;
        int stored;
        int lo, hi;
        int expected;
    };
    // Here both bounds are inclusive, unlike the count above: 18 is a valid SelectedPlayer, and
    // INT_MAX coins pass unchanged without an error.
    const Case cases[] = {
        {"coins", -5, 0, INT_MAX, 0},
        {"coins", INT_MIN, 0, INT_MAX, 0},
        {"coins", INT_MAX, 0, INT_MAX, INT_MAX},
        {"SelectedPlayer", INT_MIN, 1, 18, 1},
        {"SelectedPlayer", INT_MAX, 1, 18, 18},
        {"SelectedPlayer", 0, 1, 18, 1},
        {"RewarProgressText", INT_MAX, 0, 100, 100},
        {"RewarProgressText", -10, 0, 100, 0},
        {"RewarProgressText", 40, 0, 100, 40},
    };
    for (const Case& c : cases) {
        auto store = engine::SaveStore::openInMemory();
        store->SetInt(c.key, c.stored);
        engine::LogCapture log;
        EXPECT_EQ(ReadClampedInt(*store, c.key, 0, c.lo, c.hi), c.expected) << c.key << " = " << c.stored;
        // An in-range value comes back as it was stored, so a difference between the two means
        // that a clamp happened and one error is due.
        const bool clamped = c.expected != c.stored;
        EXPECT_EQ(log.errorCount(), clamped ? 1 : 0) << log.text();
        if (clamped) {
            EXPECT_TRUE(log.contains(std::string("'") + c.key + "'")) << log.text();
        }
    }
}

TEST(SavedIndex, AStoredBarOutsideEmptyToFullReadsAsTheNearestEnd) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float stored;
        float expected;
    };
    // The upper bound lies a hair above 1, and a value exactly on it passes unlogged. NaN has no
    // nearest end and reads as the low one, 0.
    const Case cases[] = {
        {0.3f, 0.3f},      {0.0f, 0.0f}, {1.0000001f, 1.0000001f}, {-0.5f, 0.0f},
        {inf, 1.0000001f}, {-inf, 0.0f}, {std::nanf(""), 0.0f},    {1.5f, 1.0000001f},
    };
    for (const Case& c : cases) {
        auto store = engine::SaveStore::openInMemory();
        store->SetFloat("RewarProgressBar", c.stored);
        engine::LogCapture log;
        EXPECT_EQ(ReadClampedFloat(*store, "RewarProgressBar", 0.0f, 0.0f, 1.0000001f), c.expected)
            << c.stored;
        // NaN equals nothing, itself included, so its row counts as clamped and expects an error.
        const bool clamped = !(c.stored == c.expected);
        EXPECT_EQ(log.errorCount(), clamped ? 1 : 0) << c.stored << ": " << log.text();
        if (clamped) {
            EXPECT_TRUE(log.contains("'RewarProgressBar'")) << log.text();
        }
    }
}
