// Registers the splash scenes and the game scene under their build indices and names.
#include "scenes/GameScenes.h"

#include "engine/scene/Scene.h"
#include "scenes/ClinicScene.h"
#include "scenes/StudioSplashScene.h"
#include "scenes/TitleSplashScene.h"

namespace GameScenes {

int FirstScene() { return kStudioSplashIndex; }

void RegisterAll(engine::SceneRegistry& registry, const LevelManager& catalogue) {
    registry.add(kStudioSplashIndex, kStudioSplashName, StudioSplashScene::Build);
    registry.add(kGameSceneIndex, kGameSceneName,
                 [&catalogue](engine::Scene& scene) { ClinicScene::Build(scene, catalogue); });
    registry.add(kTitleSplashIndex, kTitleSplashName, TitleSplashScene::Build);
}

} // namespace GameScenes
