// Debug log lines: plain and error level, silent unless a sink is installed. They never carry behaviour.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }

    // Replaces the sink; an empty sink silences the log. Returns the previous one.
    static Sink setSink(Sink sink);
    // A sink that prints to standard error, errors prefixed with "error: ".
    static Sink stderrSink();

  private:
    static void write(LogLevel level, std::string_view line);
};

// Collects log lines while it lives (tests use it to see what was logged), then restores the previous sink.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& text() const { return text_; }
    bool contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }
    int errorCount() const { return errors_; }

  private:
    Log::Sink previous_;
    std::string text_;
    int errors_ = 0;
};

} // namespace engine
