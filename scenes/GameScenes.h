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

// Registers every scene; builders read the catalogue, which must outlive the registry.
void RegisterAll(engine::SceneRegistry& registry, const LevelManager& catalogue);

} // namespace GameScenes
