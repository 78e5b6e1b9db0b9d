// The monkey's reading of the screens: top-most first, as a player would name what covers the rest.
#include "app/monkey/MonkeyScreens.h"

#include <algorithm>

#include "app/autoplay/ScreenReading.h"
#include "app/autoplay/TaskReading.h"
#include "content/LevelManager.h"
#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "engine/core/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdService.h"
#include "engine/services/HouseAdView.h"
#include "engine/services/Services.h"
#include "engine/tween/PanelAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRaycaster.h"
#include "flow/CharacterManager.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "screens/BackButton.h"
#include "screens/UIHandler.h"
#include "shop/CharacterSelection.h"

namespace monkey {

namespace {

using autoplay::visible;

// A popup of an "Overlay" and a "popUp" half is open while its "popUp" is open or opening.
bool opened(const engine::Ref<engine::GameObject>& popup) {
    // A null popup, one without a "popUp" child, or a half without a PanelAnimation all read as
    // closed, so CurrentScreen can ask without checking first.
    const engine::GameObject* dialog = popup ? popup->findChild("popUp") : nullptr;
    const auto* animation = dialog ? dialog->getComponent<engine::PanelAnimation>() : nullptr;
    return animation && animation->isOpen() && dialog->activeInHierarchy();
}

// Looks only at whether the object is active, not at its size or place; a null reference counts as
// not shown.
bool shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// Without an ad service nothing covers the screen. CurrentScreen, GameTimeMayStandStill and
// VisibleTargets all ask here, so they agree on when an ad is on top.
bool adCovers() {
    const engine::AdService* ads = engine::Services::ads();
    return ads && (ads->isInterstitialShowing() || ads->isRewardedVideoPlaying());
}

// Walks up the parents and puts each name in front: PlayButton under MenuPanel under Canvas gives
// "Canvas/MenuPanel/PlayButton". Siblings with the same name get the same path, so their presses
// are counted together.
std::string pathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

// Judges by the centre, the place VisibleTargets tests for a hit, so a rect partly off the screen
// can still pass. On a screen 800 wide, one from x 700 to 880 has its centre at 790 and passes;
// from 720 to 900 the centre is 810 and it does not. Rects of 10 pixels or less either way are
// dropped.
bool onScreen(const engine::UIRect& r) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const glm::vec2 c = r.center();
    return r.width() > 10.0f && r.height() > 10.0f && c.x >= 0.0f && c.y >= 0.0f && c.x <= w && c.y <= h;
}

// Looks at both hosts of a character list, the character screen and the shop's patients panel.
// Not-enough-coins is asked first, so it gives the name when both popups of a list are visible. An
// empty string means neither is up.
std::string popupOfList(const UIHandler& ui) {
    for (const auto* host : {&ui.charSelection, &ui.AvatarPanel}) {
        const CharacterSelection* list = *host ? (*host)->getComponent<CharacterSelection>() : nullptr;
        if (!list) continue;
        if (visible(list->_goPopup_NotEnoughCoins)) return "not-enough-coins popup";
        if (visible(list->_goBuyCharacterPopup)) return "buy-patient popup";
    }
    return {};
}

} // namespace

// Each string CurrentScreen can return must stand here, spelled the same: a name left out could
// not be reported as never reached.
const std::vector<std::string>& ScreenNames() {
    static const std::vector<std::string> names{"splash",
                                                "house ad",
                                                "exit dialog",
                                                "video not available",
                                                "video offer",
                                                "buy popup",
                                                "buy-patient popup",
                                                "not-enough-coins popup",
                                                "new tool panel",
                                                "name popup",
                                                "studio reward",
                                                "character screen",
                                                "profile",
                                                "tools panel",
                                                "settings",
                                                "shop: tooth designs",
                                                "shop: bling",
                                                "shop: patients",
                                                "shop: chairs",
                                                "shop",
                                                "pause panel",
                                                "level failed",
                                                "level complete",
                                                "level",
                                                "loading",
                                                "menu"};
    return names;
}

// The first test that holds gives the name, so the order of the tests is the order of the layers.
// With the exit dialog over the settings the answer is "exit dialog"; moving a test changes which
// screen is reported when two are up.
std::string CurrentScreen() {
    engine::Runtime* runtime = engine::Runtime::currentOrNull();
    const engine::Scene* scene = runtime ? runtime->scenes().activeScene() : nullptr;
    UIHandler* ui = UIHandler::instance.get();
    GameManager* gm = GameManager::instance.get();
    // Also guards the code below, which uses ui and gm without further checks.
    if (!scene || !ui || !gm) return "splash";
    if (adCovers()) return "house ad";
    if (const BackButton* exit = BackButton::instance.get(); exit && exit->panelShowed())
        return "exit dialog";
    if (visible(ui->video_popup)) return "video not available";
    if (visible(ui->RewardedVideoPopup) || visible(ui->RewardedPopup)) return "video offer";
    if (visible(gm->buyTeethpopoup) || visible(gm->buyChairpopup)) return "buy popup";
    // Has to come before the character screen and the shop, which hold these lists: asked later,
    // an open popup would go by its host's name.
    if (std::string list = popupOfList(*ui); !list.empty()) return list;
    if (visible(ui->newTool_panel)) return "new tool panel";
    if (visible(ui->InputNamePopup)) return "name popup";
    if (shown(ui->studioPanel)) return "studio reward";
    if (visible(ui->charSelection)) return "character screen";
    if (visible(ui->_goProfilePanel)) return "profile";
    if (visible(ui->_goAllToolPanel)) return "tools panel";
    if (opened(ui->SettingsPanel)) return "settings";
    // The open tab names the shop; while no tab is visible the plain "shop" is the answer.
    if (opened(ui->ShopPanel)) {
        if (visible(ui->TeethPanel)) return "shop: tooth designs";
        if (visible(ui->BlingPanel)) return "shop: bling";
        if (visible(ui->AvatarPanel)) return "shop: patients";
        if (visible(ui->ChairPanel)) return "shop: chairs";
        return "shop";
    }
    // This panel and the two level-end panels are asked before the state, since any state but Menu
    // would answer "level" and hide them.
    if (ui->isPausePanelOpen()) return "pause panel";
    if (visible(ui->LevelFailedPanel)) return "level failed";
    if (visible(ui->LevelCompletePanel)) return "level complete";
    if (GameManager::state != Menu) return "level";
    // Reached only with the state at Menu. A level that has started while the state still says
    // Menu counts as loading, not as the menu.
    if (shown(ui->loading) || autoplay::LevelStarted(*gm)) return "loading";
    return "menu";
}

// Asks for each cover by itself instead of comparing CurrentScreen's name, which tells only the
// top one: with the settings over the pause panel that name is "settings", yet time may still
// stand still.
bool GameTimeMayStandStill() {
    const UIHandler* ui = UIHandler::instance.get();
    const BackButton* exit = BackButton::instance.get();
    return adCovers() || (ui && ui->isPausePanelOpen()) || (exit && exit->panelShowed());
}

// The rects are copies of where things are at the time of the call, so take a new list after a
// resize or a change of screen.
std::vector<Target> VisibleTargets(const engine::HouseAdView* ads) {
    std::vector<Target> targets;
    // Returns before the canvases are looked at, so nothing under the ad is offered. With an ad up
    // and `ads` null the list is empty, which a caller must be ready for.
    if (adCovers()) {
        // The ad's layer takes every press: only its close button does anything.
        if (ads) targets.push_back({"house ad/close", ads->closeButtonRect(), false});
        return targets;
    }
    for (engine::Canvas* canvas : engine::UIRaycaster::canvasesInDrawOrder()) {
        const engine::GameObject& root = canvas->gameObject();
        auto consider = [&](const engine::GameObject& object, bool scrolls) {
            const auto* rect = object.getComponent<engine::RectTransform>();
            if (!rect) return;
            const engine::UIRect r = rect->screenRect();
            if (!onScreen(r)) return;
            // Only what a tap at its middle would reach: nothing drawn over it.
            const engine::GameObject* top = engine::UIRaycaster::hit(r.center());
            // A hit on a child, such as a label on its button, still counts as the object. Only
            // the middle is tested, so a button covered just at its edge stays in the list.
            if (!top || (top != &object && !top->isChildOf(object))) return;
            targets.push_back({pathOf(object), r, scrolls});
        };
        for (const engine::Button* button : root.getComponentsInChildren<engine::Button>())
            if (button->isClickable()) consider(button->gameObject(), false);
        // Input fields have no clickable test as the buttons do; being on top at their middle is
        // enough.
        for (const engine::InputField* field : root.getComponentsInChildren<engine::InputField>())
            consider(field->gameObject(), false);
        // Scroll views are listed by size and place alone, without the hit test, and marked so
        // that they are dragged.
        for (const engine::ScrollView* scroll : root.getComponentsInChildren<engine::ScrollView>()) {
            const auto* rect = scroll->gameObject().getComponent<engine::RectTransform>();
            if (rect && onScreen(rect->screenRect()))
                targets.push_back({pathOf(scroll->gameObject()), rect->screenRect(), true});
        }
    }
    return targets;
}

// Stops at the first broken rule, the live game's before the saved values'; nullopt means that all
// the rules checked held.
std::optional<std::string> BrokenInvariant(const LevelManager& catalogue, bool readStore) {
    const int levels = static_cast<int>(catalogue._LevelsData._Levels.size());
    const int patients = static_cast<int>(catalogue._CharacterData._characters.size());
    const GameManager* gm = GameManager::instance.get();
    // Levels count from 0: with 30 in the catalogue 29 is the last good one and 30 is reported.
    // Without a GameManager there is no level to check.
    if (gm && (gm->currentLevel < 0 || gm->currentLevel >= levels))
        return "the level being played is " + std::to_string(gm->currentLevel) +
               ", outside the catalogue's " + std::to_string(levels);
    if (gm && gm->characterManager) {
        const auto& seats = gm->characterManager->characters;
        // Null seats are skipped. activeSelf leaves the parents out, so two patients switched on
        // are found even while something above them is hidden.
        const auto seated =
            std::count_if(seats.begin(), seats.end(),
                          [](const engine::Ref<engine::GameObject>& c) { return c && c->activeSelf(); });
        if (seated > 1) return std::to_string(seated) + " patients in the chair";
    }
    if (!readStore) return std::nullopt;
    const engine::SaveStore& store = SavedProgress::store();
    const int coins = store.GetInt(SaveKeys::coins);
    // An empty wallet is fine; only a value below 0 breaks the rule.
    if (coins < 0) return "the saved wallet holds " + std::to_string(coins) + " coins";
    // Accepts lo up to lo + count - 1: with lo 1 and count 8, 8 passes and 9 is reported as
    // outside 1..8. `def` stands in for a key not saved yet, so it must itself be in range or a
    // fresh save would be reported.
    auto inRange = [&](std::string_view key, int def, int lo, int count) -> std::optional<std::string> {
        const int value = store.GetInt(key, def);
        if (value >= lo && value < lo + count) return std::nullopt;
        return "the saved \"" + std::string(key) + "\" is " + std::to_string(value) + ", outside " +
               std::to_string(lo) + ".." + std::to_string(lo + count - 1);
    };
    if (auto broken = inRange(SaveKeys::level, 0, 0, levels)) return broken;
    // SelectedPlayer counts the patients from 1 and `character` from 0: with 8 patients, 8 is
    // right for the first and out of range for the second.
    if (auto broken = inRange(SaveKeys::SelectedPlayer, SaveKeys::SelectedPlayerDefault, 1, patients))
        return broken;
    if (auto broken = inRange(SaveKeys::character, 0, 0, patients)) return broken;
    const UIHandler* ui = UIHandler::instance.get();
    // The shop's lists belong to the UI, so without one there is no length to check against. An
    // empty list is skipped as well: its range would be 0..-1, and even the default 0 would be
    // reported.
    if (ui && !ui->teethDesignsShop.empty())
        if (auto broken = inRange(SaveKeys::TeethDesign, 0, 0, static_cast<int>(ui->teethDesignsShop.size())))
            return broken;
    if (ui && !ui->ChairDesignsShop.empty())
        if (auto broken = inRange(SaveKeys::ChairDesign, 0, 0, static_cast<int>(ui->ChairDesignsShop.size())))
            return broken;
    return std::nullopt;
}

} // namespace monkey
