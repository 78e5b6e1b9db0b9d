// Stored list indices read back clamped into the current list.
#include "content/SavedIndex.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

TEST(SavedIndex, OutOfRangeValuesAreClampedAndLogged) {
    struct Case {
        std::optional<int> stored; // none: the key is missing
        int def;
        int count;
        int expected;
        bool logged;
    };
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
        auto store = engine::SaveStore::openInMemory();
        if (c.stored) store->SetInt("TeethDesign", *c.stored);
        engine::LogCapture log;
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
    EXPECT_EQ(ReadClampedIndex(*store, "level", 0, 30), 29);
    EXPECT_TRUE(log.contains("'level' = 42")) << log.text();
    EXPECT_TRUE(log.contains("using 29")) << log.text();
}
