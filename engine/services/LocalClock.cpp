// Reading the device's local time and the calendar arithmetic of the fixed clock.
#include "engine/services/LocalClock.h"

#include <ctime>

namespace engine {

namespace {
const LocalClock* g_clock = nullptr;
} // namespace

int DayOfWeek(int year, int month, int day) {
    // Days since 1970-01-01 (a Thursday), by the civil-from-days method that holds for any year.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int monthFromMarch = month > 2 ? month - 3 : month + 9;
    const int dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const long long days = static_cast<long long>(era) * 146097 + dayOfEra - 719468;
    const long long weekday = (days + 4) % 7;
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

const LocalClock& LocalClock::current() {
    static const DeviceLocalClock device;
    return g_clock ? *g_clock : device;
}

const LocalClock* LocalClock::setCurrent(const LocalClock* clock) {
    const LocalClock* previous = g_clock;
    g_clock = clock;
    return previous;
}

LocalDateTime DeviceLocalClock::now() const {
    const std::time_t seconds = std::time(nullptr);
    std::tm parts{};
    LocalDateTime result;
    // localtime_r: the plain localtime shares one buffer between threads.
    if (!localtime_r(&seconds, &parts)) return result;
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    result.dayOfWeek = parts.tm_wday;
    return result;
}

void FixedLocalClock::set(int year, int month, int day, int hour, int minute, int second) {
    moment_ = LocalDateTime{year, month, day, hour, minute, second, DayOfWeek(year, month, day)};
}

} // namespace engine
