// The game's scenes in build order, as the executable registers them.
#pragma once

#include "content/LevelManager.h"
#include "engine/scene/SceneRegistry.h"

namespace GameScenes {

// The studio splash; the first scene of a run.
inline constexpr int kStudioSplashIndex = 0;
inline constexpr const char* kStudioSplashName = "StudioSplash";

// The game scene: menu, clinic and levels; reloaded for every level.
inline constexpr int kGameSceneIndex = 1;
inline constexpr const char* kGameSceneName = "Game";

// The game's own title splash, which the studio splash loads by name.
inline constexpr int kTitleSplashIndex = 2;
inline constexpr const char* kTitleSplashName = "_SplashAnim";

// The first scene a run loads.
int FirstScene();

// Starts making the scenes' content on other threads (the sounds, the painted pictures), so their first
// loads find it ready; a launch calls it as soon as the catalogue is read. A scene's build takes what was
// prepared for it, waiting for what is not done yet, and makes whatever was never prepared itself.
void PrepareContent(const LevelManager& catalogue);
void AdoptPreparedSplashArt();
void AdoptPreparedContent();
// Waits for every thread PrepareContent started: a run ends with it, so none outlives what it writes into.
void FinishPreparedContent();

// Registers every scene; builders read the catalogue, which must outlive the registry.
void RegisterAll(engine::SceneRegistry& registry, const LevelManager& catalogue);

} // namespace GameScenes
