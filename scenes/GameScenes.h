// The game's scenes in build order, as the executable registers them.
#pragma once

#include "content/LevelManager.h"
#include "engine/scene/SceneRegistry.h"

namespace GameScenes {

// The game scene: menu, clinic and levels; reloaded for every level.
inline constexpr int kGameSceneIndex = 1;
inline constexpr const char* kGameSceneName = "Game";

// The first scene a run loads.
int FirstScene();

// Registers every scene; builders read the catalogue, which must outlive the registry.
void RegisterAll(engine::SceneRegistry& registry, const LevelManager& catalogue);

} // namespace GameScenes
