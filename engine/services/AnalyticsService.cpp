// Printing analytics events and the wall-clock stamps they carry.
#include "engine/services/AnalyticsService.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <ostream>

namespace engine {

namespace {

void printQuoted(std::ostream& out, std::string_view text) {
    out << '"';
    // Unsigned, so the bytes of UTF-8 text are 0x80 and up and pass through unchanged; as negative
    // chars they would fall below 0x20 and be escaped.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out << '\\' << static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            // A newline comes out as \x0a, which keeps the event on one line.
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out << hex;
        } else {
            out << static_cast<char>(c);
        }
    }
    out << '"';
}

} // namespace

std::string FormatUtcMillis(std::int64_t unixMillis) {
    std::int64_t seconds = unixMillis / 1000;
    std::int64_t millis = unixMillis % 1000;
    // Division rounds towards zero, so times before 1970 leave a negative remainder: -1 gives 0 s
    // and -1 ms, corrected to -1 s and 999 ms.
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    const std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // Fails when the year does not fit the tm fields; the event line is still printed, with this
    // mark as its stamp.
    if (!gmtime_r(&whole, &parts)) return "?";
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>(millis));
    return text;
}

std::int64_t UnixMillisNow() {
    using namespace std::chrono;
    // The cast drops the part below a millisecond.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void PrintAnalyticsEvent(std::ostream& out, const AnalyticsEvent& event) {
    out << FormatUtcMillis(event.unixMillis) << ' ';
    printQuoted(out, event.event);
    out << ' ';
    printQuoted(out, event.parameter);
    out << ' ';
    printQuoted(out, event.value);
    out << '\n';
}

void AnalyticsService::print(std::ostream& out) const {
    // events() returns a copy, which the loop keeps alive until it ends.
    for (const AnalyticsEvent& event : events()) PrintAnalyticsEvent(out, event);
}

} // namespace engine
