// The tools' tilt states as data: which animation flags select each state and how the model turns there,
// and the animation graph built from them.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimatorGraph.h"
#include "scenes/art/ToolArt.h"

namespace art {

struct ToolTiltState {
    std::string name;
    // Every condition must hold for any state to move here; none for the starting state.
    std::vector<engine::AnimatorCondition> conditions;
    // Part path (below the tool object) -> local rotation; only "Model" turns.
    engine::Pose pose;
};

// "Neutral" first (the default), then the states the tool's flags select:
// Dirt, Fill, Shape: "Left", "LeftCorner", "Right", "RightCorner" from "isRight" and "isCorner";
// Color: "Left", "Right" from "isLeft"; Change: "LowerLeft", "UpperLeft", "UpperRight", "LowerRight" from
// "State" 0 to 3; Bling and Braces: only "Neutral".
std::vector<ToolTiltState> ToolTiltPoses(ToolKind kind);

// Parameters, the states with their poses, and an any-state transition into each flagged state.
engine::AnimatorGraph ToolTiltGraph(ToolKind kind);

} // namespace art
