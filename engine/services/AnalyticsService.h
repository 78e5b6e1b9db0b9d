// The analytics service the game reports its menu and level events to: one event, one text parameter.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    std::string event;
    std::string parameter;
    std::string value;
    // Wall-clock time of the report: milliseconds since 1970-01-01 UTC.
    std::int64_t unixMillis = 0;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    // Nothing comes back and nothing the service does can fail the caller.
    virtual void LogEvent(std::string_view event, std::string_view parameter, std::string_view value) = 0;
    // The events recorded so far, oldest first.
    virtual std::vector<AnalyticsEvent> events() const = 0;
    // One line per event: time stamp, then event, parameter and value quoted (see PrintAnalyticsEvent).
    void print(std::ostream& out) const;
};

// "2024-03-01T10:15:00.250Z" for a UTC time in milliseconds.
std::string FormatUtcMillis(std::int64_t unixMillis);
// The wall clock now, in milliseconds since 1970-01-01 UTC.
std::int64_t UnixMillisNow();
// `<stamp> "event" "parameter" "value"`; quotes and backslashes escaped, control bytes as \xNN,
// so that an odd value cannot break or fake a line.
void PrintAnalyticsEvent(std::ostream& out, const AnalyticsEvent& event);

} // namespace engine
