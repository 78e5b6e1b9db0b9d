/*
 * Checks the fixed clock's weekday arithmetic, and that an installed clock replaces the device's
 * until the previous one is put back.
 */
#include <gtest/gtest.h>

#include "engine/services/LocalClock.h"

namespace {

struct WeekdayCase {
    int year, month, day, dayOfWeek;
};

TEST(LocalClock, FixedClockGivesItsMomentWithTheRightWeekday) {
    // Weekdays run from 0 for Sunday. The rows straddle the leap-year rules: 2000 has a 29
    // February and 1900 does not, and 1969 falls before the Unix epoch.
    const WeekdayCase cases[] = {
        {1970, 1, 1, 4}, {2000, 1, 1, 6}, {2000, 2, 29, 2},  {2024, 2, 29, 4},
        {2024, 3, 1, 5}, {1900, 3, 1, 4}, {2023, 12, 31, 0}, {1969, 12, 31, 3},
    };
    for (const WeekdayCase& c : cases) {
        engine::FixedLocalClock clock(c.year, c.month, c.day, 23, 59, 58);
        const engine::LocalDateTime t = clock.now();
        EXPECT_EQ(t, (engine::LocalDateTime{c.year, c.month, c.day, 23, 59, 58, c.dayOfWeek}))
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(LocalClock, CurrentIsTheDeviceClockUntilATestInstallsOne) {
    engine::FixedLocalClock fixed(2024, 6, 15, 12, 30, 0);
    const engine::LocalClock* previous = engine::LocalClock::setCurrent(&fixed);
    EXPECT_EQ(engine::LocalClock::current().now().hour, 12);
    fixed.set(2024, 6, 16, 8);
    EXPECT_EQ(engine::LocalClock::current().now().dayOfWeek, 0);
    // The fixed clock is a local, so leaving it installed would leave a dangling pointer behind.
    engine::LocalClock::setCurrent(previous);

    const engine::LocalDateTime device = engine::LocalClock::current().now();
    EXPECT_GE(device.year, 2020);
    EXPECT_GE(device.month, 1);
    EXPECT_LE(device.month, 12);
    EXPECT_EQ(device.dayOfWeek, engine::DayOfWeek(device.year, device.month, device.day));
}

} // namespace
