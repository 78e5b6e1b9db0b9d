// Authors the title splash: background, the tooth hero with its bounce, the title with a soft shadow.
#include "scenes/TitleSplashScene.h"
#include "scenes/GameScenes.h"

#include <memory>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SplashAuthoring.h"
#include "scenes/art/Painter.h"
#include "scenes/art/TitleSplashArt.h"
#include "screens/Splash_Screen.h"

namespace TitleSplashScene {

namespace {

using namespace splash_authoring;

// A hop with a squash on landing, over and over.
engine::AnimatorGraph bounce() {
    auto hop = std::make_shared<engine::AnimationClip>();
    hop->name = "ToothBounce";
    hop->length = 1.2f;
    hop->wrap = engine::WrapMode::Loop;
    engine::AnimationTrack tooth;
    tooth.path = "Tooth";
    // The hop is symmetrical about its top at 0.6, where it is 40 units up, and it ends where it
    // began so that the loop has no seam.
    tooth.position = {{0.0f, glm::vec3(0.0f)},
                      {0.3f, glm::vec3(0, 30, 0)},
                      {0.6f, glm::vec3(0, 40, 0)},
                      {0.9f, glm::vec3(0, 30, 0)},
                      {1.2f, glm::vec3(0.0f)}};
    // The squash, 6% wider and 6% lower, sits on the first and last keys, the moment the tooth is
    // on the ground. It is gone by 0.15 and comes back only from 1.05, so the tooth keeps nearly
    // its own shape in the air.
    tooth.scale = {{0.0f, glm::vec3(1.06f, 0.94f, 1)},
                   {0.15f, glm::vec3(0.98f, 1.03f, 1)},
                   {1.05f, glm::vec3(0.99f, 1.01f, 1)},
                   {1.2f, glm::vec3(1.06f, 0.94f, 1)}};
    hop->tracks.push_back(tooth);

    engine::AnimatorGraph graph;
    graph.states.push_back({"Bounce", {}, hop, 0.0f, 1.0f});
    return graph;
}

void addLabel(engine::Scene& scene, const char* name, engine::GameObject& parent, const Place& place,
              const char* text, int size, glm::vec4 colour) {
    auto& label = addUiObject(scene, name, parent, place).addComponent<engine::Text>(text);
    label.setFontSize(size);
    label.setColor(colour);
    label.setRaycastTarget(false);
}

} // namespace

// Prepared pictures are adopted before the Ensure call, so that only absent ones are painted here.
void Build(engine::Scene& scene) {
    GameScenes::AdoptPreparedSplashArt();
    art::EnsureTitleSplashArt();
    addCamera(scene, art::rgb(0x6FD3FF));
    engine::GameObject& canvas = addCanvas(scene);

    addUiObject(scene, "Background", canvas, stretch())
        .addComponent<engine::Image>(art::kTitleBackgroundTexture)
        .setRaycastTarget(false);

    engine::GameObject& hero = addUiObject(scene, kHeroObject, canvas, centred({520, 520}, {0, 150}));
    addUiObject(scene, "Tooth", hero, stretch())
        .addComponent<engine::Image>(art::kTitleToothTexture)
        .setRaycastTarget(false);
    // The animator sits on the hero but moves its Tooth child, so the keys are offsets round zero
    // and the hero's own place, 150 above the centre, is left alone.
    hero.addComponent<engine::AnimatorStateMachine>(bounce());

    const Place title = centred({700, 150}, {0, -250});
    Place shadow = title;
    // Copying the title's place keeps the two in step if the title moves; the shadow lands at (5,
    // -257) against the title's (0, -250).
    shadow.position += glm::vec2(5, -7);
    // Created before the title so that it is drawn underneath, with the same text and font size so
    // the letters line up.
    addLabel(scene, "TitleShadow", canvas, shadow, kTitle, 104, art::rgb(0x3A0CA3, 0.35f));
    addLabel(scene, kTitleObject, canvas, title, kTitle, 104, art::rgb(0xFFFFFF));
    addLabel(scene, "Subtitle", canvas, centred({640, 70}, {0, -360}), "Open wide!", 42, art::rgb(0x1D3557));

    scene.createObject(kSplashObject).addComponent<Splash_Screen>();
}

} // namespace TitleSplashScene
