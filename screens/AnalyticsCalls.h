// The game's reports to the analytics service: one event with one text parameter each.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"

class AnalyticsCalls : public engine::Cloneable<AnalyticsCalls, engine::Behaviour> {
  public:
    AnalyticsCalls() { setNoFrameCalls(); }

    // Reports (event, parameter, value) to the run's analytics service; nothing when there is none.
    static void LogEvent(std::string_view event, std::string_view parameter, std::string_view value);
    // "Level" followed by the level number as the player sees it (from 1).
    static std::string LevelName(int currentLevel);

    // Reports the first level's start; only authored events call it.
    void LevelStartCall();
};
