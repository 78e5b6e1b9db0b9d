// The screens' canvas and controller, the menu, the wallet and the in-level bar.
#include "scenes/clinic/ScreensAuthoring.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "flow/GameManager.h"
#include "scenes/clinic/FaceAuthoring.h"
#include "scenes/clinic/ScreensBuilders.h"
#include "scenes/clinic/ScreensKit.h"
#include "screens/TasksIcon.h"

namespace clinic_authoring {

using namespace screens_kit;
using splash_authoring::stretch;

// Assembles the screens in code as one tree under a canvas, with builders storing the pointers
// that the UIHandler needs later. Setup has two passes: BuildScreens creates the objects and hooks
// two buttons to the handler, then ConnectScreens looks objects up by path and hands them to a
// GameManager. Object names and parents therefore act as an interface, since a renamed or moved
// object no longer matches its path. The menu, coin counter and in-level bar are built here too,
// with their changing parts starting empty or hidden.
UIHandler& BuildScreens(engine::Scene& scene, const LevelManager& catalogue) {
    engine::GameObject& handlerObject = scene.createObject("UIHandler");
    UIHandler& ui = handlerObject.addComponent<UIHandler>();

    engine::GameObject& canvas = splash_authoring::addCanvas(scene);
    // ConnectScreens starts from this reference, so it has to be set before that second pass.
    ui.mycanvas = canvas.getComponent<engine::Canvas>();

    // Drawn in this order: the in-level bar under the menu screens, the shop and popups on top.
    screens::BuildGamePlayBar(scene, canvas, ui);
    screens::BuildPausePanel(scene, canvas, ui);
    // The menu, the level results and the coin counter share this parent, so hiding it hides them
    // together.
    engine::GameObject& mainScreen = group(scene, "MainScreenPanel", canvas, stretch());
    ui.MainScreenPanel = &mainScreen;
    screens::BuildClinicRender(scene, mainScreen, ui);
    screens::BuildMenu(scene, mainScreen, ui);
    // Dereferences ui.MenuPanel, which BuildMenu has just set; the two calls can't be swapped.
    screens::BuildMenuButtons(scene, *ui.MenuPanel, ui);
    screens::BuildLevelComplete(scene, mainScreen, ui);
    screens::BuildLevelFailed(scene, mainScreen, ui);
    screens::BuildCoinCounter(scene, mainScreen, ui);
    screens::BuildCharacterScreen(scene, canvas, ui, catalogue);
    screens::BuildShop(scene, canvas, ui, catalogue);
    screens::BuildBuyPopups(scene, canvas, ui);
    screens::BuildRewardedVideoPopup(scene, canvas, ui);
    // The studio reward's panel opens on its own, when the reward bar fills in the menu: over the character
    // screen and the shop a player may have opened by then.
    screens::BuildStudioPanel(scene, canvas, ui);
    screens::BuildSettings(scene, canvas, ui, catalogue);
    screens::BuildProfileScreens(scene, canvas, ui);
    screens::BuildToolPanel(scene, canvas, ui, catalogue);
    screens::BuildExitDialog(scene);
    screens::BuildVideoNotAvailablePopup(scene, canvas, ui);
    screens::BuildStartupScreens(scene, canvas, ui);
    screens::BuildNewToolView(scene, ui, catalogue);

    screens::WireChairObjects(scene, ui);
    const engine::Ref<engine::GameObject> controller(&handlerObject);
    // This lookup and the next are used without a null test, so both buttons must exist by now
    // under exactly these paths. The handlers are given as text, so renaming the methods on the
    // controller means changing the strings as well.
    canvas.findChild(kPlayButtonPath)
        ->getComponent<engine::Button>()
        ->AddNamedHandler(controller, "TapToStart");
    canvas.findChild(kNewToolClosePath)
        ->getComponent<engine::Button>()
        ->AddNamedHandler(controller, "NewToolClosed");
    return ui;
}

// Runs after BuildScreens, once a GameManager exists. It fills the manager's object fields from
// paths below the canvas and routes the patient arrows to the manager rather than to the
// UIHandler.
void ConnectScreens(UIHandler& screens, GameManager& gameManager) {
    engine::Canvas* canvas = screens.mycanvas.get();
    // Without a canvas no path can be resolved, so the manager's fields stay as they were and the
    // shop is not connected.
    if (!canvas) {
        engine::Log::error("ConnectScreens: the screens have no canvas");
        return;
    }
    engine::GameObject& root = canvas->gameObject();
    gameManager.coins = root.findChild(kCoinIconPath);
    gameManager._all_coins = root.findChild(kFlyingCoinPath);
    gameManager.buyTeethpopoup = root.findChild(kBuyTeethPopupPath);
    gameManager.buyChairpopup = root.findChild(kBuyChairPopupPath);
    const engine::Ref<engine::GameObject> target(&gameManager.gameObject());
    // A missing arrow is skipped without a log entry, so a dead arrow in the menu points to a path
    // that no longer matches.
    if (engine::GameObject* next = root.findChild(kNextCharacterPath))
        next->getComponent<engine::Button>()->AddNamedHandler(target, "NextCharacter");
    if (engine::GameObject* previous = root.findChild(kPreviousCharacterPath))
        previous->getComponent<engine::Button>()->AddNamedHandler(target, "PreviousCharacter");
    screens::ConnectShop(screens, gameManager, gameManager.gameObject().scene());
}

namespace screens {

// Builds the menu's contents and stores in the UIHandler the parts that change at run time: level
// text, reward fill and percentage, clinic group, play button and shop hint.
void BuildMenu(engine::Scene& scene, engine::GameObject& mainScreen, UIHandler& ui) {
    engine::GameObject& menu = group(scene, "MenuPanel", mainScreen, stretch());
    ui.MenuPanel = &menu;

    ui.levelText = &label(scene, "LevelText", menu, at({0.5f, 1.0f}, {420, 80}, {0, -170}), "LEVEL 1", 60);

    // The studio reward bar: a track, its fill and the percentage over it.
    engine::GameObject& bar =
        panel(scene, "RewardBar", menu, at({0.5f, 1.0f}, {460, 52}, {0, -250}), colour::kTrack, 26);
    // The fill covers the whole track from the start; progress is shown by the fill amount, which
    // reveals it from the left. At 0 nothing shows, which agrees with the "0%" text.
    engine::GameObject& fill = panel(scene, "Fill", bar, stretch(), colour::kSun, 26);
    auto& fillImage = *fill.getComponent<engine::Image>();
    fillImage.setFillMethod(engine::ImageFillMethod::Horizontal);
    fillImage.setFillOrigin(engine::ImageFillOrigin::Left);
    fillImage.setFillAmount(0.0f);
    ui.rewardProgressionBarFill = &fillImage;
    ui.rewardBarPercentageText = &label(scene, "Percentage", bar, stretch(), "0%", 30);
    label(scene, "RewardBarTitle", menu, at({0.5f, 1.0f}, {460, 40}, {0, -302}), "Studio reward", 26);

    // The clinic view: the patient arrows either side of the chair and the play button, sliding up into
    // place once the start-up has shown the menu.
    engine::GameObject& clinic = group(scene, "Clinic", menu, stretch());
    // The group starts inactive and its tween disabled, so revealing it with the slide takes both
    // switches. The tween ends at zero, the group's stretched resting place.
    auto& slide = clinic.addComponent<engine::TweenPosition>();
    slide.from = {0.0f, -720.0f, 0.0f};
    slide.to = {0.0f, 0.0f, 0.0f};
    slide.duration = 0.5f;
    slide.easing = engine::EaseType::OutCubic;
    slide.setEnabled(false);
    clinic.setActive(false);
    ui.clinic = &clinic;
    button(scene, "PreviousCharacter", clinic, at({0.0f, 0.5f}, {110, 110}, {76, 60}), colour::kSky, "<", 60);
    button(scene, "NextCharacter", clinic, at({1.0f, 0.5f}, {110, 110}, {-76, 60}), colour::kSky, ">", 60);
    engine::GameObject& play = button(scene, "PlayButton", clinic, at({0.5f, 0.0f}, {380, 120}, {0, 385}),
                                      colour::kCoral, "PLAY", 56);
    // The button itself is stored for animation, while its tap handler is added by BuildScreens
    // after the whole tree exists.
    ui._trForButtonAnimation = &play;
    label(scene, "PlayHint", clinic, at({0.5f, 0.0f}, {600, 40}, {0, 283}), "Tap play to treat your patient!",
          28, colour::kInk);

    // Above the banner strip at the bottom edge.
    engine::GameObject& bottom = panel(
        scene, "MenuBottomBar", menu,
        {{0.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 130.0f}, {0.0f, kBannerClearance + 65.0f}}, colour::kCard, 40);
    button(scene, "StoreButton", bottom, at({0.5f, 0.5f}, {250, 100}, {-140, 0}), colour::kMint, "SHOP", 40);
    button(scene, "SettingsButton", bottom, at({0.5f, 0.5f}, {250, 100}, {140, 0}), colour::kLilac,
           "SETTINGS", 34);
    // The x offset of -140 matches the SHOP button's, which keeps the hint centred above it.
    engine::GameObject& hint =
        panel(scene, "StoreOpenHint", menu, at({0.5f, 0.0f}, {260, 56}, {-140, kBannerClearance + 150.0f}),
              colour::kSun, 28);
    // A tap on the hint reaches the SHOP button under its edge.
    hint.getComponent<engine::Image>()->setRaycastTarget(false);
    label(scene, "Label", hint, stretch(), "New designs!", 30);
    hint.setActive(false);
    ui.storeOpenHint = &hint;
}

// Added to the main screen after the menu and the level results, so the counter is drawn over
// them. Only the number is kept in the UIHandler.
void BuildCoinCounter(engine::Scene& scene, engine::GameObject& mainScreen, UIHandler& ui) {
    engine::GameObject& pill =
        panel(scene, "CoinCounter", mainScreen, at({1.0f, 1.0f}, {230, 76}, {-140, -64}), colour::kCard, 38);
    engine::GameObject& icon =
        panel(scene, "CoinIcon", pill, at({0.0f, 0.5f}, {60, 60}, {40, 0}), colour::kSun, 30);
    label(scene, "Sign", icon, stretch(), "$", 36, colour::kWhite);
    auto& coins = label(scene, "CoinText", pill, at({0.5f, 0.5f}, {150, 60}, {30, 0}), "0", 38);
    ui.coinText = &coins;
}

namespace {

struct TaskLook {
    const char* caption;
    glm::vec4 colour;
};
// Indexed by the numeric value of GPType, so the rows must follow the enum's order. Adding a kind
// needs a row here: a missing one still compiles and leaves a null caption and a clear colour.
constexpr TaskLook kTaskLooks[kGPTypeCount] = {
    {"Bling", {0.98f, 0.72f, 0.30f, 1.0f}}, {"Braces", {0.55f, 0.62f, 0.92f, 1.0f}},
    {"Pull", {0.90f, 0.55f, 0.72f, 1.0f}},  {"Paint", {0.66f, 0.52f, 0.93f, 1.0f}},
    {"Scrub", {0.40f, 0.78f, 0.62f, 1.0f}}, {"Fill", {0.40f, 0.70f, 0.95f, 1.0f}},
    {"Shape", {0.96f, 0.55f, 0.48f, 1.0f}},
};

// One icon of the task bar: a coloured disc with its caption, a count badge and a tick, inactive until its
// kind is in the level.
engine::GameObject& taskIcon(engine::Scene& scene, engine::GameObject& bar, int kind) {
    // kind must lie in 0..kGPTypeCount - 1, as it indexes the table unchecked.
    const TaskLook& look = kTaskLooks[kind];
    const std::string kindName(GPTypeName(static_cast<GPType>(kind)));
    // Icons stand 100 units apart around the bar's middle: kind 0 at -300, kind 3 at 0, kind 6 at
    // 300. The corner radius of 43 is half the 86 side, which makes the square a disc.
    engine::GameObject& icon =
        panel(scene, "TaskIcon_" + kindName, bar, at({0.5f, 0.5f}, {86, 86}, {100.0f * kind - 300.0f, 0}),
              look.colour, 43);
    label(scene, "Caption", icon, stretch(), look.caption, 20, colour::kWhite);

    engine::GameObject& count =
        panel(scene, "teethNoX", icon, at({0.5f, 0.0f}, {56, 32}, {0, -8}), colour::kWhite, 16);
    // The text is a component of the badge object itself, not of a child, so deactivating the
    // object of teethNoX hides badge and number together.
    auto& countText = count.addComponent<engine::Text>("0x");
    countText.setFontSize(22);
    countText.setColor(colour::kInk);
    countText.setRaycastTarget(false);

    engine::GameObject& tick =
        panel(scene, "Tick", icon, at({1.0f, 1.0f}, {38, 38}, {-6, -6}), colour::kMint, 19);
    label(scene, "Mark", tick, stretch(), "\u2713", 28, colour::kWhite);
    tick.setActive(false);

    auto& tasksIcon = icon.addComponent<TasksIcon>();
    tasksIcon.Tick = &tick;
    tasksIcon.teethNoX = &countText;

    // The running task's icon grows; the finished one plays back.
    auto& pulse = icon.addComponent<engine::TweenScale>();
    // At 1.22 the disc is about 105 wide and still clears a neighbour 100 units away: 52.5 + 43 =
    // 95.5. OutBack overshoots briefly before settling, so a larger end value can make icons
    // touch.
    pulse.from = glm::vec3(1.0f);
    pulse.to = glm::vec3(1.22f, 1.22f, 1.0f);
    pulse.duration = 0.35f;
    pulse.easing = engine::EaseType::OutBack;
    pulse.setEnabled(false);

    icon.setActive(false);
    return icon;
}

} // namespace

// Builds what is shown during a level: the top strip with level number, face view and task icons,
// the pain meter below it, and the pause button.
void BuildGamePlayBar(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui) {
    engine::GameObject& bar = group(scene, "GamePlayPanel", canvas, stretch());
    ui.gamePlayPanel = &bar;

    // 210 high and centred 125 below the top edge, the strip spans 20 to 230 units down. The pain
    // meter starts at 246, so a taller strip needs the meter moved too.
    engine::GameObject& strip =
        panel(scene, "TopStrip", bar, {{0.0f, 1.0f}, {1.0f, 1.0f}, {-30.0f, 210.0f}, {0.0f, -125.0f}},
              colour::kCard, 36);
    ui._levelNoIngame =
        &label(scene, "LevelNoIngame", strip, at({0.5f, 1.0f}, {360, 56}, {0, -38}), "LEVEL 1", 40);

    // The patient's face in the strip's left corner, under the design badge: the close-up shows only the
    // mouth (docs/game-scene-mouth.md).
    engine::GameObject& faceFrame = panel(scene, "FaceViewFrame", strip,
                                          at({0.0f, 1.0f}, {124, 124}, {73, -150}), colour::kCardShade, 24);
    // The view is 114 in a 124 frame, leaving a 5 unit border on each side.
    panel(scene, "FaceView", faceFrame, at({0.5f, 0.5f}, {114, 114}, {0, 0}), colour::kWhite, 20)
        .getComponent<engine::Image>()
        ->setSprite(kFaceViewTexture);

    engine::GameObject& tasks = group(scene, "TaskBar", strip, at({0.5f, 0.5f}, {700, 100}, {0, -28}));
    // 100 units between icons per 0.3 of x scale: the line spans the placed icons.
    engine::GameObject& line =
        panel(scene, "TaskLine", tasks, at({0.5f, 0.5f}, {1000.0f / 3.0f, 10}, {0, 0}), colour::kTrack, 5);
    line.transform().setLocalScale({1.8f, 1.0f, 1.0f});
    ui.taskLine = &line;
    // The slot in TasksImages is the kind's number, so code can go straight from a GPType to its
    // icon.
    for (int kind = 0; kind < kGPTypeCount; ++kind)
        ui.TasksImages[static_cast<std::size_t>(kind)] = &taskIcon(scene, tasks, kind);

    engine::GameObject& pain = group(scene, "PainMeter", bar, at({0.5f, 1.0f}, {520, 44}, {0, -268}));
    label(scene, "Caption", pain, at({0.0f, 0.5f}, {110, 44}, {50, 0}), "PAIN", 28, colour::kWhite);
    engine::GameObject& track =
        panel(scene, "Track", pain, at({0.5f, 0.5f}, {390, 30}, {60, 0}), colour::kTrack, 15);
    auto* painFill =
        panel(scene, "PainBar", track, stretch(), colour::kCoral, 15).getComponent<engine::Image>();
    painFill->setFillMethod(engine::ImageFillMethod::Horizontal);
    // Starts empty, as the reward bar does; no fill origin is set here, so the Image's default
    // applies.
    painFill->setFillAmount(0.0f);
    ui.painBar = painFill;
    bar.setActive(false);

    // Parented to the canvas rather than the bar, so activating the bar does not show it; the
    // button has to be switched on and off separately.
    engine::GameObject& pause =
        button(scene, "PauseButton", canvas, at({1.0f, 1.0f}, {96, 96}, {-66, -66}), colour::kSky, "II", 40);
    pause.setActive(false);
    ui.pausebutton = &pause;
}

} // namespace screens

} // namespace clinic_authoring
