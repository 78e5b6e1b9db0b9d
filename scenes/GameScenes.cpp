#include "scenes/GameScenes.h"

#include "engine/scene/Scene.h"

namespace GameScenes {

int FirstScene() { return kGameSceneIndex; }

void RegisterAll(engine::SceneRegistry& registry, const LevelManager& catalogue) {
    // The clinic is authored in its own builder once its objects exist; until then the scene holds none.
    registry.add(kGameSceneIndex, kGameSceneName, [&catalogue](engine::Scene&) { (void)catalogue; });
}

} // namespace GameScenes
