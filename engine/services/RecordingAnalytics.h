// An analytics service that keeps its events in memory: for tests of the game's reports.
#pragma once

#include "engine/services/AnalyticsService.h"

namespace engine {

class RecordingAnalytics : public AnalyticsService {
  public:
    void LogEvent(std::string_view event, std::string_view parameter, std::string_view value) override {
        events_.push_back({std::string(event), std::string(parameter), std::string(value), UnixMillisNow()});
    }
    std::vector<AnalyticsEvent> events() const override { return events_; }
    void clear() { events_.clear(); }

  private:
    std::vector<AnalyticsEvent> events_;
};

} // namespace engine
