// The device's local date and time, behind an interface so tests can fix the moment.
#pragma once

namespace engine {

struct LocalDateTime {
    int year = 2000;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;    // 0..60 (a leap second reads as 60)
    int dayOfWeek = 6; // 0 = Sunday .. 6 = Saturday

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Day of the week (0 = Sunday) of a date in the proleptic Gregorian calendar.
int DayOfWeek(int year, int month, int day);

class LocalClock {
  public:
    virtual ~LocalClock() = default;
    virtual LocalDateTime now() const = 0;

    // The clock game code reads: the device's, unless a test installed another.
    static const LocalClock& current();
    // Null restores the device clock. Returns the previous one (null when it was the device clock).
    static const LocalClock* setCurrent(const LocalClock* clock);
};

// The operating system's local time, in the device's time zone.
class DeviceLocalClock : public LocalClock {
  public:
    LocalDateTime now() const override;
};

// Always the same moment; its day of week follows from the date.
class FixedLocalClock : public LocalClock {
  public:
    FixedLocalClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        set(year, month, day, hour, minute, second);
    }
    void set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    LocalDateTime now() const override { return moment_; }

  private:
    LocalDateTime moment_;
};

} // namespace engine
