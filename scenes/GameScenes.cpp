// Registers the splash scenes and the game scene under their build indices and names.
#include "scenes/GameScenes.h"

#include <future>

#include "engine/core/Background.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Scene.h"
#include "scenes/ClinicScene.h"
#include "scenes/StudioSplashScene.h"
#include "scenes/TitleSplashScene.h"
#include "scenes/art/ClinicArt.h"
#include "scenes/art/MouthArt.h"
#include "scenes/art/PortraitArt.h"
#include "scenes/art/StudioLogoArt.h"
#include "scenes/art/TitleSplashArt.h"
#include "scenes/art/ToolEffectsArt.h"
#include "scenes/clinic/ArtWarmup.h"
#include "scenes/clinic/AudioAuthoring.h"
#include "scenes/clinic/ClinicMaterials.h"

namespace GameScenes {

int FirstScene() { return kStudioSplashIndex; }

namespace {

// Painted pictures made on other threads, each group into a library of its own: first the splashes', then
// the game scene's in a few groups side by side.
struct Painted {
    std::future<engine::TextureLibrary> splashes;
    std::vector<std::future<engine::TextureLibrary>> game;
    // The meshes, into art::Cached's own store.
    std::future<void> meshes;
};

Painted& painted() {
    static Painted p;
    return p;
}

template <typename Paint> std::future<engine::TextureLibrary> paintAside(Paint paint) {
    return engine::RunInBackground([paint] {
        engine::TextureLibrary library;
        paint(library);
        return library;
    });
}

void adopt(std::future<engine::TextureLibrary>& future) {
    if (future.valid()) engine::TextureLibrary::global().adoptMissing(future.get());
}

} // namespace

void PrepareContent(const LevelManager& catalogue) {
    PrepareGameSounds();
    Painted& p = painted();
    if (p.splashes.valid() || !p.game.empty()) return;
    p.splashes = paintAside([](engine::TextureLibrary& library) {
        art::EnsureStudioLogoArt(library);
        art::EnsureTitleSplashArt(library);
    });
    p.meshes = engine::RunInBackground([catalogue] { clinic_authoring::MakeGameSceneArt(catalogue); });
    p.game.push_back(paintAside([patients = catalogue._CharacterData](engine::TextureLibrary& library) {
        art::EnsurePatientPortraits(patients, library);
        art::EnsureDentistPortraits(library);
    }));
    p.game.push_back(paintAside([](engine::TextureLibrary& library) {
        art::RegisterClinicTextures(library);
        art::RegisterFaceTextures(library);
        art::RegisterMouthTextures(library);
        art::EnsureToolEffectTextures(library);
        clinic_authoring::RegisterToothDesignTextures(library);
    }));
}

void FinishPreparedContent() {
    if (!painted().splashes.valid() && !painted().meshes.valid()) return;
    AdoptPreparedContent();
    if (painted().meshes.valid()) painted().meshes.get();
    (void)CachedGameSounds();
}

void AdoptPreparedSplashArt() { adopt(painted().splashes); }

void AdoptPreparedContent() {
    adopt(painted().splashes);
    for (auto& future : painted().game) adopt(future);
    painted().game.clear();
    // What the mesh thread has not reached yet the build makes itself.
}

void RegisterAll(engine::SceneRegistry& registry, const LevelManager& catalogue) {
    registry.add(kStudioSplashIndex, kStudioSplashName, StudioSplashScene::Build);
    registry.add(kGameSceneIndex, kGameSceneName,
                 [&catalogue](engine::Scene& scene) { ClinicScene::Build(scene, catalogue); });
    registry.add(kTitleSplashIndex, kTitleSplashName, TitleSplashScene::Build);
}

} // namespace GameScenes
