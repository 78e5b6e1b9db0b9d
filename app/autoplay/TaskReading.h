// What the autoplay player reads of the game, as a player reads the screen: the running task, which of its
// teeth still need work, where they are, and where the tool works.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "content/LevelsData.h"
#include "engine/core/Ref.h"

class GameManager;
namespace engine {
class GameObject;
}

namespace autoplay {

struct OpenTooth {
    int position = 0;
    // The point the tool has to reach: a crown's centre, a misshapen piece, a bracket marker.
    glm::vec3 target{0.0f};
    // Half the tooth's height, for scrubbing over it.
    float halfHeight = 0.1f;
    // What the tool works on, when it is a surface (dirt, a piece to grind, paint, a cavity, a gem's place).
    engine::Ref<engine::GameObject> surface;
};

// Centres of the surface's triangles that face `viewer` and lie within `reach` of it, in world space: the
// spots a player sees still to treat.
std::vector<glm::vec3> FacingSpots(const engine::GameObject& surface, glm::vec3 viewer, float reach);

// Whether this game scene's level has been started (its task teeth are out), and whether it is being played:
// started and the close-up on screen, after the loading screen.
bool LevelStarted(const GameManager& gm);
bool LevelRunning(const GameManager& gm);
// The menu's play button when it is on screen and standing still (the clinic view has slid in), or none.
engine::GameObject* PlayButtonOnScreen();
// The running task's kind, or none between tasks and after the last.
// For a tooth being painted: points of its front that the brush would map onto cells not painted yet.
std::vector<glm::vec3> UnpaintedSpots(const GameManager& gm, const OpenTooth& tooth, glm::vec3 viewer);

std::optional<GPType> RunningKind(const GameManager& gm);
// The running task's teeth that are not finished yet, in the task's order.
std::vector<OpenTooth> OpenTeeth(const GameManager& gm, GPType kind);
// The tooth whose extraction is under way (its pliers are out), if any.
std::optional<int> ToothBeingPulled(const GameManager& gm);

// Where the current tool works: a ray (brush, scraper, grinder, filler, gem wand) or the tip itself (braces,
// pliers), in world space.
struct WorkingEnd {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f}; // zero for a tip that works by touch
};
std::optional<WorkingEnd> CurrentWorkingEnd(const GameManager& gm, GPType kind);

// The current pain, 0 to 1 (0 when the meter is missing).
float Pain();

} // namespace autoplay
