// The start-up screens: the fade cover, the first launch's splash image, the loading screen with its bar,
// the clinic's menu preview, the new-tool announcement and the large banner's backdrop.
#include "engine/render/Camera.h"
#include "engine/tween/PanelAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "presentation/FillMirror.h"
#include "scenes/art/TitleSplashArt.h"
#include "scenes/clinic/ScreensBuilders.h"
#include "scenes/clinic/ScreensKit.h"

namespace clinic_authoring::screens {

using namespace screens_kit;
using splash_authoring::stretch;

namespace {

// How long the fade cover takes to come or go; the loading sequence toggles it a second apart.
constexpr float kFadeSeconds = 0.45f;

engine::Image& picture(engine::Scene& scene, std::string name, engine::GameObject& parent, const Place& place,
                       const char* texture) {
    auto& image = group(scene, std::move(name), parent, place).addComponent<engine::Image>(texture);
    image.setRaycastTarget(false);
    return image;
}

// A rounded track with a bar that fills from the left; returns the bar.
engine::Image& loadingBar(engine::Scene& scene, engine::GameObject& parent, glm::vec2 position) {
    engine::GameObject& track =
        panel(scene, "LoadingBar", parent, at({0.5f, 0.5f}, {540, 46}, position), colour::kCard, 23);
    engine::GameObject& inner =
        panel(scene, "Track", track, at({0.5f, 0.5f}, {520, 30}, {0, 0}), colour::kTrack, 15);
    auto& fill = *panel(scene, "Fill", inner, stretch(), colour::kMint, 15).getComponent<engine::Image>();
    fill.setFillMethod(engine::ImageFillMethod::Horizontal);
    fill.setFillOrigin(engine::ImageFillOrigin::Left);
    fill.setFillAmount(0.0f);
    return fill;
}

// The title art both start-up screens stand on: the sky background and the smiling tooth.
void titleBackdrop(engine::Scene& scene, engine::GameObject& screen, float toothSize, float toothY) {
    art::EnsureTitleSplashArt();
    picture(scene, "Background", screen, stretch(), art::kTitleBackgroundTexture);
    picture(scene, "Tooth", screen, at({0.5f, 0.5f}, {toothSize, toothSize}, {0, toothY}),
            art::kTitleToothTexture);
}

} // namespace

void BuildClinicRender(engine::Scene& scene, engine::GameObject& mainScreen, UIHandler& ui) {
    // A soft light over the clinic behind the menu's title and its buttons, so both read on the room.
    engine::GameObject& preview = group(scene, "ClinicRender", mainScreen, stretch());
    const glm::vec4 glow{1.0f, 1.0f, 1.0f, 0.22f};
    panel(scene, "TopGlow", preview, {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 360.0f}, {0.0f, -180.0f}}, glow, 0)
        .getComponent<engine::Image>()
        ->setRaycastTarget(false);
    panel(scene, "BottomGlow", preview, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 480.0f}, {0.0f, 240.0f}}, glow, 0)
        .getComponent<engine::Image>()
        ->setRaycastTarget(false);
    ui.ClinicRender = &preview;
}

void BuildStartupScreens(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui) {
    // The new-tool announcement: a card over the menu, drawn through its camera when shown.
    engine::GameObject& newTool = group(scene, "NewToolPanel", canvas, stretch());
    panel(scene, "Dim", newTool, stretch(), colour::kDim, 0);
    engine::GameObject& card =
        panel(scene, "Card", newTool, at({0.5f, 0.5f}, {600, 620}, {0, 40}), colour::kCard, 44);
    engine::GameObject& band =
        panel(scene, "Ribbon", card, at({0.5f, 1.0f}, {520, 100}, {0, -66}), colour::kSky, 50);
    label(scene, "Title", band, stretch(), "NEW TOOL!", 46, colour::kWhite);
    engine::GameObject& badge =
        panel(scene, "Badge", card, at({0.5f, 0.5f}, {180, 180}, {0, 40}), colour::kSun, 90);
    label(scene, "Star", badge, stretch(), "\u2605", 110, colour::kWhite);
    label(scene, "Message", card, at({0.5f, 0.0f}, {540, 90}, {0, 200}),
          "A new tool joins your kit.\nTry it on this patient!", 32);
    button(scene, "GotItButton", card, at({0.5f, 0.0f}, {300, 110}, {0, 90}), colour::kMint, "GOT IT", 44);
    newTool.setActive(false);
    ui.newTool_panel = &newTool;

    engine::GameObject& toolCamera = scene.createObject("NewToolCamera");
    auto& camera = toolCamera.addComponent<engine::Camera>();
    // Over the clinic, clearing only depth: the announcement is drawn through it at its plane.
    camera.clearFlags = engine::CameraClearFlags::DepthOnly;
    camera.depth = 10.0f;
    camera.cullingMask = 0;
    toolCamera.setActive(false);
    ui.camera_Tool = &toolCamera;
    ui.mycanvas->setWorldCamera(&toolCamera);

    // Dims the menu behind the large banner while it shows.
    engine::GameObject& bannerBackdrop = panel(scene, "BigBannerBG", canvas, stretch(), colour::kDim, 0);
    bannerBackdrop.setActive(false);
    ui._goBigBannerBG = &bannerBackdrop;

    // The loading screen between the menu and the level.
    engine::GameObject& loading = group(scene, "LoadingScreen", canvas, stretch());
    loading.addComponent<engine::Image>().setColor(colour::kCard);
    titleBackdrop(scene, loading, 380, 190);
    label(scene, "Title", loading, at({0.5f, 0.5f}, {660, 70}, {0, -80}), "Getting the clinic ready...", 44);
    ui.loadingbarfill = &loadingBar(scene, loading, {0, -180});
    label(scene, "Tip", loading, at({0.5f, 0.5f}, {640, 100}, {0, -300}),
          "Tip: swipe sideways to turn the tool,\ndrag up and down to reach a tooth.", 30);
    loading.setActive(false);
    ui.loading = &loading;

    // The first launch's splash: the title picture, the name and the same loading bar.
    engine::GameObject& splash = group(scene, "SplashImage", canvas, stretch());
    splash.addComponent<engine::Image>().setColor(colour::kCard);
    titleBackdrop(scene, splash, 520, 150);
    label(scene, "Title", splash, at({0.5f, 0.5f}, {700, 150}, {0, -250}), "Smile Clinic", 104,
          colour::kWhite);
    label(scene, "Loading", splash, at({0.5f, 0.5f}, {400, 50}, {0, -370}), "Loading...", 32);
    engine::Image& splashBar = loadingBar(scene, splash, {0, -430});
    splashBar.gameObject().addComponent<FillMirror>().source = ui.loadingbarfill;
    ui.splashimg = &splash;

    // Last, over everything: it covers the screen when the scene loads; each toggle fades it in or out.
    engine::GameObject& fade = group(scene, "FadePanel", canvas, stretch());
    // Covering, it takes the taps; the controller lets them through whenever it uncovers.
    fade.addComponent<engine::Image>().setColor(colour::kCard);
    auto& animation = fade.addComponent<engine::PanelAnimation>();
    animation.motion = engine::PanelAnimation::Motion::Fade;
    animation.duration = kFadeSeconds;
    animation.startsOpen = true;
    animation.SetOpened();
    ui.FadePanel = &fade;
}

} // namespace clinic_authoring::screens
