/*
 * Passes log lines to a single process-wide sink and drops them while it is empty. A capture
 * installs a sink that writes into itself and reinstates the previous one when destroyed, so
 * nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}
} // namespace

Log::Sink Log::setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

Log::Sink Log::stderrSink() {
    return [](LogLevel level, std::string_view line) {
        // The explicit length is needed because a string_view need not end in a null.
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                     static_cast<int>(line.size()), line.data());
    };
}

void Log::write(LogLevel level, std::string_view line) {
    if (auto& sink = currentSink()) sink(level, line);
}

LogCapture::LogCapture() {
    previous_ = Log::setSink([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) ++errors_;
        text_ += level == LogLevel::Error ? "error: " : "";
        text_.append(line);
        text_ += '\n';
    });
}

LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

} // namespace engine
