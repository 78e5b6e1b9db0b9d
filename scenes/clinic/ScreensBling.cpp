// The shop's bling page: the gem the gem wand sets, turning in a small 3-D stage of its own that a camera
// draws into the page's picture, alone and on a front tooth, a canine and a molar.
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/art/ArtCache.h"
#include "scenes/art/ArtPart.h"
#include "scenes/art/GemArt.h"
#include "scenes/art/MouthArt.h"
#include "scenes/art/ToothMesh.h"
#include "scenes/clinic/MouthObjects.h"
#include "scenes/clinic/ScreensBuilders.h"
#include "scenes/clinic/ScreensKit.h"
#include "shop/BlingPreview.h"

namespace clinic_authoring::screens {

using namespace screens_kit;
using splash_authoring::stretch;

namespace {

// Far above the clinic, on a layer of its own that only the preview camera draws.
constexpr glm::vec3 kStagePosition{0.0f, 150.0f, 0.0f};
// The number serves twice, as the layer given to the stage objects and as the bit shifted into the
// camera's 32-bit culling mask, so it must stay between 0 and 31.
constexpr int kPreviewLayer = 20;
// The camera draws into a texture of this name and the page's picture shows it by the same name,
// so both must use this constant.
constexpr const char* kPreviewTexture = "BlingPreview";
constexpr int kPreviewPixels = 512;
// The crown's middle, where the camera looks.
constexpr float kCrownMiddle = 0.26f;
// With the 30 degree field of view, the camera sees about 2 * 1.45 * tan(15°) = 0.78 units across
// at the turntable's axis, so a larger model or a shorter distance crops the view.
constexpr float kCameraDistance = 1.45f;
constexpr float kStoneScale = 3.3f;
constexpr glm::vec4 kStageBackground{0.96f, 0.93f, 1.0f, 1.0f};

// Recurses through the children present at the time of the call, so it has to run once the
// hierarchy is complete.
void onLayer(engine::GameObject& object, int layer) {
    object.setLayer(layer);
    for (int i = 0; i < object.childCount(); ++i) onLayer(*object.child(i), layer);
}

engine::Material gemMaterial() {
    return mouth_authoring::MakeMaterial("Bling_Gem", art::Hex(art::kGemColour));
}

// A tooth of that position with its gem set, as the wand leaves it.
engine::GameObject& toothView(engine::Scene& scene, engine::GameObject& turntable, const char* name,
                              int position) {
    // Built on the first call and shared by the later teeth.
    static const engine::Mesh stone = art::MakeGemMesh();
    engine::GameObject& view = scene.createObject(name, &turntable);
    engine::GameObject& tooth = mouth_authoring::SpawnMesh(
        scene, "Tooth", view, art::Cached<art::MakeToothMeshAt>(position),
        mouth_authoring::MakeMaterial("Tooth_Enamel", art::kEnamelColour, "Tex_Enamel"));
    // The gem is the tooth's child, so its pose is relative to the tooth. The same position picks
    // both the mesh and the pose, which keeps the stone on the crown it was meant for.
    engine::GameObject& gem = mouth_authoring::SpawnMesh(scene, "gem", tooth, stone, gemMaterial());
    mouth_authoring::ApplyPose(gem, art::GemPoseOf(position));
    return view;
}

// The stone alone, large, its table toward the camera.
engine::GameObject& stoneView(engine::Scene& scene, engine::GameObject& turntable) {
    static const engine::Mesh stone = art::MakeGemMesh();
    engine::GameObject& view = scene.createObject("Stone", &turntable);
    engine::GameObject& gem = mouth_authoring::SpawnMesh(scene, "gem", view, stone, gemMaterial());
    // Raised to the height of the camera, which looks level, so the stone sits in the middle of
    // the picture.
    gem.transform().setLocalPosition({0.0f, kCrownMiddle, 0.0f});
    gem.transform().setLocalScale(glm::vec3(kStoneScale));
    // Tipped a little forward, so the crown's facets catch the light as well as the table.
    gem.transform().setLocalEulerAngles({-20.0f, 0.0f, 0.0f});
    return view;
}

engine::GameObject& buildStage(engine::Scene& scene, BlingPreview& preview) {
    engine::GameObject& stage = scene.createObject("BlingPreviewStage");
    stage.transform().setPosition(kStagePosition);
    engine::GameObject& turntable = scene.createObject("Turntable", &stage);

    struct View {
        const char* name;
        const char* caption;
        int position; // -1: the stone alone
    };
    // The row order fixes the index shared by views, captions and dots. A negative position
    // selects the lone stone, so 0 is still a real tooth, the molar.
    constexpr View kViews[] = {{"Stone", "The gem", -1},
                               {"FrontTooth", "On a front tooth", 2},
                               {"Canine", "On a canine", 1},
                               {"Molar", "On a molar", 0}};
    for (const View& look : kViews) {
        engine::GameObject& view = look.position < 0 ? stoneView(scene, turntable)
                                                     : toothView(scene, turntable, look.name, look.position);
        // All the views stand at the same spot on the turntable and would overlap if shown
        // together, so each starts hidden.
        view.setActive(false);
        preview.views.emplace_back(&view);
        preview.captions.emplace_back(look.caption);
    }

    engine::GameObject& cameraObject = scene.createObject("PreviewCamera", &stage);
    cameraObject.transform().setLocalPosition({0.0f, kCrownMiddle, kCameraDistance});
    // The left-handed look rotation points local +Z along the given direction. Here that is a half
    // turn about Y, so the camera, placed on the +Z side, faces back to the turntable.
    cameraObject.transform().setLocalRotation(
        glm::quatLookAtLH(glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.fieldOfView = 30.0f;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 10.0f;
    camera.backgroundColor = kStageBackground;
    // A single bit, 1 << 20, keeps the rest of the scene out of the picture.
    camera.cullingMask = 1u << kPreviewLayer;
    camera.targetTexture = kPreviewTexture;
    camera.targetTextureSize = {kPreviewPixels, kPreviewPixels};

    // Comes after the views and the camera are made, so that the whole stage gets the layer.
    onLayer(stage, kPreviewLayer);
    stage.setActive(false);
    // Every view hangs under this one object, so turning it turns whichever is shown.
    preview.turntable = &turntable;
    return stage;
}

} // namespace

engine::GameObject& BuildBlingPage(engine::Scene& scene, engine::GameObject& popup) {
    engine::GameObject& page =
        panel(scene, "BlingPanel", popup, at({0.5f, 0.5f}, {620, 800}, {0, -60}), colour::kCard, 36);
    label(scene, "Title", page, at({0.5f, 1.0f}, {560, 56}, {0, -40}), "Bling", 38);
    label(scene, "Subtitle", page, at({0.5f, 1.0f}, {560, 40}, {0, -88}), "The gem the gem wand sets", 26,
          {0.45f, 0.48f, 0.56f, 1.0f});
    auto& preview = page.addComponent<BlingPreview>();

    engine::GameObject& frame =
        panel(scene, "PreviewFrame", page, at({0.5f, 1.0f}, {460, 460}, {0, -356}), colour::kCardShade, 30);
    engine::GameObject& picture =
        panel(scene, "Preview", frame, at({0.5f, 0.5f}, {440, 440}, {0, 0}), colour::kWhite, 24);
    picture.getComponent<engine::Image>()->setSprite(kPreviewTexture);

    // Starts with the same text as the first view's caption.
    preview.caption = &label(scene, "Caption", page, at({0.5f, 0.0f}, {360, 56}, {0, 150}), "The gem", 34);
    engine::GameObject& previous =
        button(scene, "PreviousLook", page, at({0.5f, 0.0f}, {96, 96}, {-230, 150}), colour::kSky, "<", 52);
    engine::GameObject& next =
        button(scene, "NextLook", page, at({0.5f, 0.0f}, {96, 96}, {230, 150}), colour::kSky, ">", 52);
    // Clicks reach the page by handler name, so the strings here must change together with the
    // handlers.
    bindClick(previous, page, {"PreviousLook"});
    bindClick(next, page, {"NextLook"});

    // Fills the views and captions, so it must run before they are counted for the dots.
    preview.stage = &buildStage(scene, preview);
    const int views = static_cast<int>(preview.views.size());
    for (int i = 0; i < views; ++i) {
        // Centres the row of dots whatever their number: with four views the offsets are (i - 1.5)
        // * 36, giving -54, -18, 18 and 54.
        engine::GameObject& dot =
            panel(scene, "Dot" + std::to_string(i), page,
                  at({0.5f, 0.0f}, {22, 22},
                     {(static_cast<float>(i) - 0.5f * static_cast<float>(views - 1)) * 36.0f, 86}),
                  colour::kTrack, 11);
        // Added in view order, so dot i belongs to view i.
        preview.dots.emplace_back(dot.getComponent<engine::Image>());
    }
    label(scene, "WhereFrom", page, at({0.5f, 0.0f}, {560, 36}, {0, 40}),
          "Bling levels set one on each marked tooth", 22, {0.45f, 0.48f, 0.56f, 1.0f});
    return page;
}

} // namespace clinic_authoring::screens
