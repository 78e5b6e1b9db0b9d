// Analytics reports through the run's service.
#include "screens/AnalyticsCalls.h"

#include "engine/services/AnalyticsService.h"
#include "engine/services/Services.h"

// Forwards game events to the analytics service, looked up on each call, and drops them when there
// is none.
void AnalyticsCalls::LogEvent(std::string_view event, std::string_view parameter, std::string_view value) {
    if (engine::AnalyticsService* analytics = engine::Services::analytics())
        analytics->LogEvent(event, parameter, value);
}

// Levels count from 0 here, so 0 gives "Level1".
std::string AnalyticsCalls::LevelName(int currentLevel) { return "Level" + std::to_string(currentLevel + 1); }

void AnalyticsCalls::LevelStartCall() { LogEvent("LevelProgression", "Started", "Level1"); }
