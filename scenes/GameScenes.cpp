// Registers the splash scenes and the game scene under their build indices and names.
#include "scenes/GameScenes.h"

#include "engine/scene/Scene.h"
#include "scenes/StudioSplashScene.h"
#include "scenes/TitleSplashScene.h"

namespace GameScenes {

int FirstScene() {
    return kStudioSplashIndex;
}

void RegisterAll(engine::SceneRegistry& registry, const LevelManager& catalogue) {
    registry.add(kStudioSplashIndex, kStudioSplashName, StudioSplashScene::Build);
    // The clinic is authored in its own builder once its objects exist; until then the scene holds none.
    registry.add(kGameSceneIndex, kGameSceneName, [&catalogue](engine::Scene&) { (void)catalogue; });
    registry.add(kTitleSplashIndex, kTitleSplashName, TitleSplashScene::Build);
}

} // namespace GameScenes
