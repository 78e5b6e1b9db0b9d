// The level-complete and level-failed panels and the studio-reward panel, all inactive at scene start, with
// their buttons bound to the screen controller.
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/PlayUIAnim.h"
#include "scenes/clinic/AudioAuthoring.h"
#include "scenes/clinic/ScreensBuilders.h"
#include "scenes/clinic/ScreensKit.h"
#include "scenes/clinic/StudioDecorations.h"
#include "screens/StudioManager.h"

namespace clinic_authoring::screens {

using namespace screens_kit;
using clinic_authoring::kStudioItemCount;
using clinic_authoring::kStudioItemLooks;
using clinic_authoring::StudioItemLook;
using splash_authoring::stretch;

namespace {

// The end-of-level screens are laid out here by three builders: level complete, level failed and
// studio reward. A builder makes a root object, fills it with widgets, stores the objects the
// controller works with later in UIHandler fields, binds the buttons by handler name and finishes
// by switching the root off. The helpers for the card and the ribbon give the panels a common
// look. The order of creation matters, because a later sibling is drawn over an earlier one: the
// dim comes before the card and the glow before the coin.
engine::GameObject& dimmedCard(engine::Scene& scene, engine::GameObject& panelRoot, glm::vec2 size,
                               glm::vec2 position) {
    // Made before the card so that it lies behind it. Only the card is returned, since the widgets
    // that follow are placed relative to the card's edges.
    panel(scene, "Dim", panelRoot, stretch(), colour::kDim, 0);
    return panel(scene, "Card", panelRoot, at({0.5f, 0.5f}, size, position), colour::kCard, 44);
}

// A ribbon across the top of a card with the panel's title.
engine::Text& ribbon(engine::Scene& scene, engine::GameObject& card, const glm::vec4& tint,
                     std::string title) {
    engine::GameObject& band = panel(scene, "Ribbon", card, at({0.5f, 1.0f}, {540, 110}, {0, -70}), tint, 55);
    // The text is returned so that the caller can keep it: the two level panels store it in the
    // controller, which can then change the title, while the studio panel ignores it.
    return label(scene, "Title", band, stretch(), std::move(title), 44, colour::kWhite);
}

// A few bright flecks over the card, shown with the panel.
void confetti(engine::Scene& scene, engine::GameObject& panelRoot, UIHandler& ui) {
    engine::GameObject& flecks = group(scene, "Confetti", panelRoot, stretch());
    const glm::vec4 tints[] = {colour::kSun, colour::kMint, colour::kCoral, colour::kSky, colour::kLilac};
    for (int i = 0; i < 14; ++i) {
        // Fourteen columns, 49 units apart: the first fleck is at -320 and the last, with i = 13,
        // at 317, so the row is nearly centred.
        const float x = -320.0f + 49.0f * static_cast<float>(i);
        // The remainder scatters the heights: i = 0, 1, 2, 3 gives 0, 3, 2, 1, so y is 480, 660,
        // 600, 540 and then repeats. Colours repeat after five flecks and heights after four, so
        // no two of the fourteen share both.
        const float y = 480.0f + 60.0f * static_cast<float>((i * 7) % 4);
        // Decoration only: taps pass through to the buttons under it.
        panel(scene, "Fleck", flecks, at({0.5f, 0.5f}, {18, 30}, {x, y}), tints[i % 5], 6)
            .getComponent<engine::Image>()
            ->setRaycastTarget(false);
    }
    // The group has its own switch, apart from the panel's: activating the panel alone does not
    // bring the flecks up, so confettiPart has to be activated as well.
    flecks.setActive(false);
    ui.confettiPart = &flecks;
}

// A soft ring behind the card's coin that starts pulsing once the panel has settled: its state machine is
// authored disabled and the panel enables it.
void coinGlow(engine::Scene& scene, engine::GameObject& card, UIHandler& ui) {
    // Same anchor, size and offset as the coin icon, so the two share a centre. The ring inside is
    // 150 wide against the coin's 120 and shows 15 units around it at rest; at the 1.2 scale it is
    // 180 wide and shows 30.
    engine::GameObject& glow = group(scene, "ButtonAnim", card, at({0.5f, 1.0f}, {120, 120}, {0, -250}));
    panel(scene, "Ring", glow, at({0.5f, 0.5f}, {150, 150}, {0, 0}), {1.0f, 0.86f, 0.45f, 0.55f}, 75);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Pulse";
    clip->length = 1.2f;
    clip->wrap = engine::WrapMode::Loop;
    engine::AnimationTrack ring;
    // The track finds its target by child name below the object that carries the state machine, so
    // this must match the name given to the ring panel above.
    ring.path = "Ring";
    // The first and last keys are equal and the last one falls on the clip's length of 1.2, so the
    // loop restarts without a jump. The peak sits halfway, at 0.6.
    ring.scale = {{0.0f, glm::vec3(1.0f)}, {0.6f, glm::vec3(1.2f, 1.2f, 1.0f)}, {1.2f, glm::vec3(1.0f)}};
    clip->tracks.push_back(ring);
    engine::AnimatorGraph graph;
    engine::AnimatorStateDef pulse;
    pulse.name = "Pulse";
    pulse.clip = clip;
    pulse.blendDuration = 0.0f;
    graph.states.push_back(pulse);
    auto& machine = glow.addComponent<engine::AnimatorStateMachine>(graph);
    // Runs on real time, so the pulse does not depend on the game's time scale.
    machine.useRealTime = true;
    machine.setEnabled(false);
    // The object itself stays active and its ring is visible at rest; starting the pulse means
    // enabling the AnimatorStateMachine on it, not activating the object.
    ui.buttonanim = &glow;
}

} // namespace

// Builds the widgets for several stages of the panel at once. Some buttons share a place in the
// bottom bar and are swapped through the UIHandler fields: 2X and CLAIM at height 190, No thanks
// and NEXT at height 70. Whoever shows one of a pair has to hide the other.
void BuildLevelComplete(engine::Scene& scene, engine::GameObject& mainScreen, UIHandler& ui) {
    engine::GameObject& root = group(scene, "LevelCompletePanel", mainScreen, stretch());
    ui.LevelCompletePanel = &root;
    engine::GameObject& card = dimmedCard(scene, root, {620, 980}, {0, -40});
    ui.levelNumComplete = &ribbon(scene, card, colour::kMint, "LEVEL 1 COMPLETE");
    label(scene, "Cheer", card, at({0.5f, 1.0f}, {560, 50}, {0, -160}), "What a bright smile!", 34);

    // Must come before the coin icon, which is then drawn over the middle of the ring.
    coinGlow(scene, card, ui);
    engine::GameObject& coin =
        panel(scene, "CoinIcon", card, at({0.5f, 1.0f}, {120, 120}, {0, -250}), colour::kSun, 60);
    label(scene, "Sign", coin, stretch(), "$", 70, colour::kWhite);

    engine::Text& rewardLabel =
        label(scene, "LevelReward", card, at({0.5f, 1.0f}, {520, 70}, {0, -350}), "Reward: $0", 50);
    panelAnimation(rewardLabel.gameObject(), false);
    rewardLabel.gameObject().addComponent<PlayUIAnim>().delay = 0.5f;
    ui.levelReward = &rewardLabel;

    // The reward buttons sit on a bar that grows upwards when the bonus notice shows.
    engine::GameObject& bottom =
        panel(scene, "BottomBar", card, at({0.5f, 0.0f}, {560, 420}, {0, 30}), colour::kCardShade, 36);
    // With the pivot on the bottom edge, a change of height moves the top edge only. The buttons
    // are anchored to the bottom and stay put, while the bonus text is anchored to the top and
    // rides up with it.
    bottom.getComponent<engine::RectTransform>()->setPivot({0.5f, 0.0f});
    ui.bottombar = &bottom;

    // At the bar's authored height of 420 this text is centred 365 above the bottom, level with
    // the upper part of the 3X button, which reaches 370. It needs the taller bar to stand clear.
    engine::Text& bonus =
        label(scene, "BonusText", bottom, at({0.5f, 1.0f}, {520, 60}, {0, -55}), "+130 BONUS COINS!", 38);
    bonus.setColor({0.93f, 0.50f, 0.20f, 1.0f});
    panelAnimation(bonus.gameObject(), false);
    bonus.gameObject().setActive(false);
    ui.bonustxt = &bonus;

    engine::GameObject& triple = button(scene, "CoinsReward3x", bottom,
                                        at({0.5f, 0.0f}, {420, 100}, {0, 320}), colour::kLilac, "3X COINS");
    panelAnimation(triple, true);
    ui.coinsReward3x = &triple;
    // Takes the same place as CLAIM and starts hidden, so CLAIM is what the player sees there
    // first.
    engine::GameObject& twice = button(scene, "CoinsReward2x", bottom, at({0.5f, 0.0f}, {420, 100}, {0, 190}),
                                       colour::kSun, "2X COINS");
    panelAnimation(twice, true);
    twice.setActive(false);
    ui.coinsReward2x = &twice;
    ui.claim =
        &button(scene, "Claim", bottom, at({0.5f, 0.0f}, {420, 100}, {0, 190}), colour::kMint, "CLAIM");

    // No thanks and NEXT both start hidden, so the lowest place in the bar is empty until the
    // controller shows one of them.
    engine::GameObject& noThanks = button(scene, "NoThanks", bottom, at({0.5f, 0.0f}, {300, 80}, {0, 70}),
                                          {0.70f, 0.72f, 0.78f, 1.0f}, "No thanks", 32);
    panelAnimation(noThanks, false);
    noThanks.setActive(false);
    ui.nothanksbtn = &noThanks;
    engine::GameObject& next =
        button(scene, "NextButton", bottom, at({0.5f, 0.0f}, {380, 100}, {0, 70}), colour::kCoral, "NEXT");
    next.setActive(false);
    ui.nextbutton = &next;

    engine::GameObject& handler = ui.gameObject();
    // Both offers end in the same ShowRewardedAd call. What tells them apart is the argument of
    // the call listed before it, false for 3X and true for 2X, so keep that order within the pair.
    bindClick(triple, handler, {"isreawardedAds(false)", "ShowRewardedAd"});
    bindClick(twice, handler, {"isreawardedAds(true)", "ShowRewardedAd"});
    bindClick(*ui.claim, handler, {"daliyRewardClaim"});
    bindClick(noThanks, handler, {"no_thanks"});
    bindClick(next, handler, {"Next"});

    // The 100-coin video offer, opposite the wallet.
    engine::GameObject& hundred =
        button(scene, "Watch100Coins", root, at({0.0f, 1.0f}, {250, 88}, {150, -64}), colour::kSky,
               "\u25B6 +100 FREE", 34);
    bindClick(hundred, handler, {"Watch100CoinsReward"});

    // One flying coin, cloned under the panel by the coin fly.
    engine::GameObject& flying =
        panel(scene, "FlyingCoin", root, at({0.5f, 0.5f}, {64, 64}, {0, 0}), colour::kSun, 32);
    label(scene, "Sign", flying, stretch(), "$", 38, colour::kWhite);
    flying.setActive(false);

    confetti(scene, root, ui);
    // Switching the root off leaves the children's own flags alone. On the first showing 3X, CLAIM
    // and the +100 offer appear, while the parts switched off one by one above still wait for the
    // controller.
    root.setActive(false);
}

// Unlike the level-complete panel, this one has no parts to swap: the card looks the same whenever
// it opens, apart from the title handed to the controller. Its buttons use the same Restart and
// HomeButton handlers as the pause panel.
void BuildLevelFailed(engine::Scene& scene, engine::GameObject& mainScreen, UIHandler& ui) {
    engine::GameObject& root = group(scene, "LevelFailedPanel", mainScreen, stretch());
    ui.LevelFailedPanel = &root;
    engine::GameObject& card = dimmedCard(scene, root, {620, 720}, {0, -20});
    ui.levelNumFailed = &ribbon(scene, card, colour::kCoral, "LEVEL 1 FAILED");
    label(scene, "Message", card, at({0.5f, 0.5f}, {560, 60}, {0, 110}), "Ouch! That hurt too much.", 36);
    label(scene, "Advice", card, at({0.5f, 0.5f}, {560, 50}, {0, 50}), "Go gently and try again.", 30);
    engine::GameObject& restart = button(scene, "RestartButton", card, at({0.5f, 0.0f}, {400, 104}, {0, 200}),
                                         colour::kMint, "TRY AGAIN");
    engine::GameObject& home =
        button(scene, "HomeButton", card, at({0.5f, 0.0f}, {400, 96}, {0, 80}), colour::kSky, "HOME", 36);
    bindClick(restart, ui.gameObject(), {"Restart"});
    bindClick(home, ui.gameObject(), {"HomeButton"});
    // The panel's own voice: one of the failed tunes, picked as it opens.
    auto& voice = root.addComponent<engine::AudioSource>();
    // No clip is set on the source here. One has to be assigned before the panel is activated, or
    // there is nothing for it to start with.
    voice.playOnAwake = true;
    // Appends to the controller's list without clearing it, so build this panel once per
    // controller; a second run would enter the tunes twice.
    for (const auto& clip : CachedGameSounds().failedClips) ui.failedclip.push_back(clip);
    root.setActive(false);
}

void BuildStudioPanel(engine::Scene& scene, engine::GameObject& canvas, UIHandler& ui) {
    engine::GameObject& root = group(scene, "StudioPanel", canvas, stretch());
    ui.studioPanel = &root;
    // The first child slides up into view whenever the panel is shown.
    engine::GameObject& popup = group(scene, "Popup", root, stretch());
    auto& slide = popup.addComponent<engine::TweenPosition>();
    // Starts 1300 units below its resting place. With the 760-high card centred in the popup, the
    // card's top edge is then 920 below the middle. The dim is a child of the popup too, so it
    // travels along with the card.
    slide.from = {0.0f, -1300.0f, 0.0f};
    slide.to = {0.0f, 0.0f, 0.0f};
    slide.duration = 0.4f;
    // OutBack runs a little past the end position and then settles back on it.
    slide.easing = engine::EaseType::OutBack;
    slide.ignoreTimeScale = true;
    engine::GameObject& card = dimmedCard(scene, popup, {600, 760}, {0, 0});
    ribbon(scene, card, colour::kSun, "STUDIO REWARD");
    label(scene, "Message", card, at({0.5f, 1.0f}, {540, 60}, {0, -160}), "Your clinic earned a gift!", 36);

    // One picture per studio level; the level reached shows its own.
    engine::GameObject& items = group(scene, "Items", card, at({0.5f, 0.5f}, {540, 230}, {0, 40}));
    auto& studio = items.addComponent<StudioManager>();
    // Both lists receive the same objects in the same order, so an index means the same item in
    // the controller and in StudioManager. Names count from 1 and indices from 0: Item_1 is
    // reward[0].
    for (int i = 0; i < kStudioItemCount; ++i) {
        const StudioItemLook& look = kStudioItemLooks[i];
        engine::GameObject& item =
            panel(scene, "Item_" + std::to_string(i + 1), items, stretch(), colour::kCardShade, 30);
        engine::GameObject& badge =
            panel(scene, "Badge", item, at({0.5f, 1.0f}, {130, 130}, {0, -80}), look.colour, 65);
        label(scene, "Mark", badge, stretch(), look.mark, 58, colour::kWhite);
        label(scene, "Name", item, at({0.5f, 0.0f}, {520, 56}, {0, 45}), look.name, 34);
        // The items fill the same area and would cover one another, so they all start hidden and
        // one is to be shown at a time.
        item.setActive(false);
        ui.reward.emplace_back(item);
        studio.reward.emplace_back(item);
    }

    engine::GameObject& claim =
        button(scene, "ClaimButton", card, at({0.5f, 0.0f}, {380, 104}, {0, 180}), colour::kMint, "CLAIM");
    engine::GameObject& later = button(scene, "CloseButton", card, at({0.5f, 0.0f}, {260, 88}, {0, 70}),
                                       {0.70f, 0.72f, 0.78f, 1.0f}, "Later", 32);
    bindClick(claim, ui.gameObject(), {"ClaimReward"});
    bindClick(later, ui.gameObject(), {"studioClose"});
    root.setActive(false);
}

} // namespace clinic_authoring::screens
