// Authors the studio splash: backdrop, badge, wordmark, the black cover and their animations.
#include "scenes/StudioSplashScene.h"
#include "scenes/GameScenes.h"

#include <memory>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/SplashAuthoring.h"
#include "scenes/art/Painter.h"
#include "scenes/art/StudioLogoArt.h"
#include "screens/ZandoroSplash.h"

namespace StudioSplashScene {

namespace {

using namespace splash_authoring;

// The badge grows past its size, settles, then breathes gently.
engine::AnimatorGraph badgePop() {
    auto pop = std::make_shared<engine::AnimationClip>();
    pop->name = "BadgePop";
    pop->length = 0.7f;
    engine::AnimationTrack badge;
    // The path is looked up from the object that carries the animator, so Build must keep a child
    // of this name under the logo.
    badge.path = "Badge";
    // The swings shrink as they go, 14% over, 6% under, 2% over. The last key sits at the clip's
    // length with scale 1, the value the breathing clip starts from, so the change of state shows
    // no jump.
    badge.scale = {{0.0f, glm::vec3(0.0f)},
                   {0.35f, glm::vec3(1.14f)},
                   {0.5f, glm::vec3(0.94f)},
                   {0.62f, glm::vec3(1.02f)},
                   {0.7f, glm::vec3(1.0f)}};
    pop->tracks.push_back(badge);

    auto breathe = std::make_shared<engine::AnimationClip>();
    breathe->name = "BadgeBreathe";
    breathe->length = 2.0f;
    breathe->wrap = engine::WrapMode::Loop;
    engine::AnimationTrack idle;
    idle.path = "Badge";
    // The first and last keys are equal, so the loop wraps round without a step.
    idle.scale = {{0.0f, glm::vec3(1.0f)}, {1.0f, glm::vec3(1.04f)}, {2.0f, glm::vec3(1.0f)}};
    breathe->tracks.push_back(idle);

    engine::AnimatorGraph graph;
    graph.states.push_back({"Pop", {}, pop, 0.0f, 1.0f});
    graph.states.push_back({"Breathe", {}, breathe, 0.0f, 1.0f});
    engine::AnimatorTransition settle;
    settle.from = "Pop";
    settle.to = "Breathe";
    settle.hasExitTime = true;
    // Taken from the clip, so a change to its length moves the exit with it. With no blend time
    // the switch is a plain cut, which works because both clips are at scale 1 there.
    settle.exitTime = pop->length;
    settle.duration = 0.0f;
    graph.transitions.push_back(settle);
    graph.defaultState = "Pop";
    return graph;
}

// The wordmark waits a moment behind the badge, then rises and unfolds into place.
engine::AnimatorGraph wordmarkSlide() {
    auto slide = std::make_shared<engine::AnimationClip>();
    slide->name = "WordmarkSlide";
    slide->length = 0.9f;
    engine::AnimationTrack track;
    track.path = "Slide";
    // Two equal keys hold the wordmark still for the first 0.25; it then climbs 98 units, from 90
    // below its place to 8 above, and sinks back to rest at 0.9.
    track.position = {{0.0f, glm::vec3(0, -90, 0)},
                      {0.25f, glm::vec3(0, -90, 0)},
                      {0.75f, glm::vec3(0, 8, 0)},
                      {0.9f, glm::vec3(0.0f)}};
    // Only y is squeezed, so the words open from a flat line. They are at full height by 0.6,
    // while the rise is still going on until 0.75.
    track.scale = {{0.0f, glm::vec3(1, 0, 1)}, {0.25f, glm::vec3(1, 0, 1)}, {0.6f, glm::vec3(1.0f)}};
    slide->tracks.push_back(track);

    engine::AnimatorGraph graph;
    graph.states.push_back({"Slide", {}, slide, 0.0f, 1.0f});
    return graph;
}

engine::Text& addLabel(engine::Scene& scene, const char* name, engine::GameObject& parent, const Place& place,
                       const char* text, int size, glm::vec4 colour) {
    auto& label = addUiObject(scene, name, parent, place).addComponent<engine::Text>(text);
    label.setFontSize(size);
    label.setColor(colour);
    label.setRaycastTarget(false);
    return label;
}

} // namespace

// Pictures prepared in the background are taken in before the Ensure call, which then has to paint
// only what is still absent. UI objects are created in drawing order, the backdrop first and the
// cover last.
void Build(engine::Scene& scene) {
    GameScenes::AdoptPreparedSplashArt();
    art::EnsureStudioLogoArt();
    addCamera(scene, art::rgb(0xFFF8EC));
    engine::GameObject& canvas = addCanvas(scene);

    addUiObject(scene, "Backdrop", canvas, stretch())
        .addComponent<engine::Image>(art::kStudioBackdropTexture)
        .setRaycastTarget(false);

    // The badge starts at scale 0 so nothing shows before its animation runs.
    engine::GameObject& logo = addUiObject(scene, kLogoObject, canvas, centred({380, 380}, {0, 110}));
    engine::GameObject& badge = addUiObject(scene, "Badge", logo, stretch());
    badge.addComponent<engine::Image>(art::kStudioBadgeTexture).setRaycastTarget(false);
    badge.transform().setLocalScale(glm::vec3(0.0f));
    auto& anim1 = logo.addComponent<engine::AnimatorStateMachine>(badgePop());
    // Switched off so the pop does not play as soon as the scene loads; the splash component
    // receives this animator below.
    anim1.setEnabled(false);

    engine::GameObject& wordmark =
        addUiObject(scene, kWordmarkObject, canvas, centred({680, 170}, {0, -190}));
    engine::GameObject& slide = addUiObject(scene, "Slide", wordmark, stretch());
    // The same offset and flat scale as the first keys of the slide, so the wordmark is hidden
    // before the animator runs and does not jump when it starts.
    slide.getComponent<engine::RectTransform>()->setAnchoredPosition({0, -90});
    slide.transform().setLocalScale({1, 0, 1});
    // The name takes the top 58% of the 170-unit slide and the tagline the bottom 40%, about 99
    // and 68 units, with a gap of 3.4 between them.
    addLabel(scene, "Name", slide, {{0, 0.42f}, {1, 1}, {0, 0}, {0, 0}}, kStudioName, 62, art::rgb(0x3C1A78));
    addLabel(scene, "Tagline", slide, {{0, 0}, {1, 0.4f}, {0, 0}, {0, 0}}, "games that make you smile", 30,
             art::rgb(0x1A9E92));
    auto& anim2 = wordmark.addComponent<engine::AnimatorStateMachine>(wordmarkSlide());
    anim2.setEnabled(false);

    // Last under the canvas, so it covers everything; it starts opaque.
    auto& fade = addUiObject(scene, kFadeObject, canvas, stretch()).addComponent<engine::Image>();
    fade.setColor({0.0f, 0.0f, 0.0f, 1.0f});
    fade.setRaycastTarget(false);

    // Made last, because it is handed the addresses of components created above. Those belong to
    // their scene objects, which have to stay alive for as long as the splash uses them.
    auto& splash = scene.createObject(kSplashObject).addComponent<ZandoroSplash>();
    splash.fade = &fade;
    splash.anim1 = &anim1;
    splash.anim2 = &anim2;
}

} // namespace StudioSplashScene
