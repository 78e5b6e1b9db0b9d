// The levels of the catalogue: each level's ordered tasks and the teeth each task treats.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// One tooth of a task.
struct Teeths {
    int teethPosition = 0; // index into GameManager.teethPositions
};

// One task of a level.
struct GamePlays {
    // The task kind. Its value indexes the tools, the task-bar icons and the per-kind materials, and its
    // name is the task tooth's object name prefix and tag, so both value and spelling are fixed.
    enum GPType : int { Bling = 0, Braces = 1, Change = 2, Color = 3, Dirt = 4, Fill = 5, Shape = 6 };

    GPType type = Bling;
    std::vector<Teeths> _teeths; // in authored order
};

using GPType = GamePlays::GPType;

inline constexpr int kGPTypeCount = 7;

// One level: its tasks in play order.
struct Levels {
    std::vector<GamePlays> _gamePlays;
};

struct LevelsData {
    std::vector<Levels> _Levels; // index = level number from 0
};

// The kind's exact name ("Bling" ... "Shape"); empty for a value outside the enumeration.
std::string_view GPTypeName(GPType type);
// The kind named exactly `name` (case-sensitive), if any.
std::optional<GPType> GPTypeFromName(std::string_view name);
