// The clinic-side handlers of the game manager: tooth and chair design selection from the shop, the
// patient arrows, and the test controls.
#include <iterator>
#include <string>

#include "content/SaveKeys.h"
#include "content/SavedIndex.h"
#include "content/SavedProgress.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenPosition.h"
#include "flow/CharacterManager.h"
#include "flow/GameManager.h"
#include "screens/ShopDesignItems.h"
#include "screens/UIHandler.h"

using engine::WaitGame;

namespace {

// The patients' holder walks along x at this height and depth: off left, on the chair, off right.
constexpr float kHolderY = 2.313681f;
constexpr float kHolderZ = -6.436581f;
constexpr float kHolderLeftX = 0.0f;
constexpr float kHolderSeatedX = 3.910829f;
constexpr float kHolderRightX = 7.0f;
// The next-patient arrow stops here, so it reaches patient 17 at most.
constexpr int kLastCharacterBeforeStop = 16;
// The chair designs the debug dump lists.
constexpr int kDebugChairDesigns = 9;
constexpr int kDebugCoins = 99999999;

engine::SaveStore& save() { return SavedProgress::store(); }

// Only a stored 1 counts as unlocked; any other number leaves the design locked.
bool unlocked(std::string_view prefix, int designNo) {
    return save().GetInt(SaveKeys::numbered(prefix, designNo)) == 1;
}

// Lets callers pass a popup reference that is empty, in which case nothing happens.
void setActive(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

// The log line carries the caller's name, and the null result lets each handler decide whether to
// stop or just skip its screen part.
UIHandler* screens(const char* caller) {
    UIHandler* ui = UIHandler::instance.get();
    if (!ui) engine::Log::error(std::string(caller) + ": no UIHandler in the scene");
    return ui;
}

// Used for the patient walking off as well as the one walking in; an empty slot or a patient
// without an animator is skipped silently.
void fireEntered(const engine::Ref<engine::GameObject>& patient) {
    if (!patient) return;
    if (auto* animator = patient->getComponent<engine::AnimatorStateMachine>())
        animator->SetTrigger("Entered");
}

} // namespace

// Designs 0 and 1 are selected here directly, or the popup opens while design 1 is locked. From 2
// up the screens take over, with the video step only for a design still locked.
void GameManager::TeethDesignSelect(int designNo) {
    UIHandler* ui = screens("TeethDesignSelect");
    if (!ui) return;
    if (designNo <= 1) {
        if (designNo == 0 || unlocked(SaveKeys::TeethUnlockPrefix, designNo))
            SelectShopDesign(ui->teethDesignsShop, SaveKeys::TeethDesign, designNo);
        else
            setActive(buyTeethpopoup.get(), true);
        return;
    }
    if (unlocked(SaveKeys::TeethUnlockPrefix, designNo)) {
        ui->TeethRewardedComplete(designNo);
    } else {
        // Set before the call, which passes only a number: design 3 exists for teeth and chairs
        // alike, and this static tells them apart.
        UIHandler::enumType = myEnumtype::teeth;
        ui->OpenCharacterByRewardedVideo(designNo);
    }
}

// Follows the same path as the teeth, with the chair's own unlock prefix, save key and popup.
void GameManager::ChairDesignSelect(int designNo) {
    UIHandler* ui = screens("ChairDesignSelect");
    if (!ui) return;
    if (designNo <= 1) {
        if (designNo == 0 || unlocked(SaveKeys::ChairUnlockPrefix, designNo)) {
            SelectShopDesign(ui->ChairDesignsShop, SaveKeys::ChairDesign, designNo);
            // The clinic shows the chosen chair.
            ui->UpdateShopChairDesign();
        } else {
            setActive(buyChairpopup.get(), true);
        }
        return;
    }
    if (unlocked(SaveKeys::ChairUnlockPrefix, designNo)) {
        ui->ChairRewardedComplete(designNo);
    } else {
        UIHandler::enumType = myEnumtype::Chair;
        ui->OpenCharacterByRewardedVideo(designNo);
    }
}

// The names are matched as text, so they must stay equal to the ones the buttons send.
void GameManager::RegisterSelectionMessages() {
    DefineMessage("NextCharacter", [this] { NextCharacter(); });
    DefineMessage("PreviousCharacter", [this] { PreviousCharacter(); });
}

// Index 16 still passes the first check and moves on to 17, where the arrow stops.
void GameManager::NextCharacter() {
    if (arrowsPressedOnce || currentCharacter > kLastCharacterBeforeStop) return;
    // A shorter patient list than the arrow's stop would switch to a patient that is not there.
    if (!characterManager || currentCharacter + 1 >= std::ssize(characterManager->characters)) return;
    // Taken before the sequence starts, so a second press cannot start an overlapping switch;
    // nextChar releases it at its end.
    arrowsPressedOnce = true;
    StartSequence("nextChar", nextChar());
}

void GameManager::PreviousCharacter() {
    if (arrowsPressedOnce || currentCharacter <= 0) return;
    // SetCurrentCharacter accepts any number, so the current index is checked too before prevChar
    // uses it.
    if (!characterManager || currentCharacter >= std::ssize(characterManager->characters)) return;
    arrowsPressedOnce = true;
    StartSequence("prevChar", prevChar());
}

// Changes only the number: no patient is shown or hidden, and the range is not checked.
void GameManager::SetCurrentCharacter(int _int) { currentCharacter = _int; }

namespace {

// Sends the patients' holder (the character manager's parent) along x with its position tween.
void moveHolder(const engine::Ref<CharacterManager>& characterManager, float fromX, float toX) {
    // A missing manager, parent or tween all end in the same null, so one check covers the three.
    engine::GameObject* holder = characterManager ? characterManager->gameObject().parent() : nullptr;
    auto* walk = holder ? holder->getComponent<engine::TweenPosition>() : nullptr;
    if (!walk) {
        engine::Log::error("patient switch: the patients' holder has no position tween");
        return;
    }
    // Both ends are set before the rewind and the start, so the walk runs between the new points.
    walk->from = {fromX, kHolderY, kHolderZ};
    walk->to = {toX, kHolderY, kHolderZ};
    walk->ResetToBeginning();
    walk->setEnabled(true);
}

// Empty slots are skipped while hiding, but the index itself must be in range and point to a
// patient.
void showOnly(CharacterManager& characterManager, int index) {
    for (auto& patient : characterManager.characters)
        if (patient) patient->setActive(false);
    characterManager.characters[index]->setActive(true);
}

} // namespace

// The seated patient leaves to the left, the next one is swapped in and enters from the right. All
// patients share one holder, so the swap waits until the first walk has had its time.
engine::Sequence GameManager::nextChar() {
    fireEntered(characterManager->characters[currentCharacter]);
    moveHolder(characterManager, kHolderSeatedX, kHolderLeftX);

    co_await WaitGame(0.5f);
    // Relies on the range check in NextCharacter, which guarantees that the following index
    // exists.
    showOnly(*characterManager, currentCharacter + 1);
    currentCharacter += 1;
    moveHolder(characterManager, kHolderRightX, kHolderSeatedX);
    fireEntered(characterManager->characters[currentCharacter]);

    co_await WaitGame(1.0f);
    // Released 1.5 after the press (0.5 out, 1.0 in), so presses during either walk are ignored.
    arrowsPressedOnce = false;
}

// The mirror of nextChar: off to the right, in from the left. PreviousCharacter has already ruled
// out index 0, so the index below exists.
engine::Sequence GameManager::prevChar() {
    fireEntered(characterManager->characters[currentCharacter]);
    moveHolder(characterManager, kHolderSeatedX, kHolderRightX);

    co_await WaitGame(0.5f);
    showOnly(*characterManager, currentCharacter - 1);
    currentCharacter -= 1;
    moveHolder(characterManager, kHolderLeftX, kHolderSeatedX);
    fireEntered(characterManager->characters[currentCharacter]);

    co_await WaitGame(1.0f);
    arrowsPressedOnce = false;
}

// LevelComplete saves the next level and the coins before the reload reads them. Once the level
// has ended it returns early, so after a failure the same level loads again.
void GameManager::NextLevelOnKey() {
    LevelComplete();
    ResetScene();
}

void GameManager::PreviousLevelOnKey() {
    const int levelCount = levelManager ? static_cast<int>(levelManager->_LevelsData._Levels.size()) : 0;
    if (levelCount > 0) {
        // A stored level outside the catalogue steps back from the level it is read as.
        const int level = ReadClampedIndex(save(), SaveKeys::level, 0, levelCount);
        // Wraps at the start: with 10 levels, 0 goes to 9 and 4 goes to 3. The step is taken from
        // the saved level, so after completing level 4, which saves 5, it leads back to 4.
        save().SetInt(SaveKeys::level, level <= 0 ? levelCount - 1 : level - 1);
    }
    ResetScene();
}

// Progress survives through the save alone: the new scene's onCreate reads the level again.
void GameManager::ResetScene() {
    engine::SceneManager& scenes = engine::Runtime::current().scenes();
    if (engine::Scene* active = scenes.activeScene()) scenes.LoadScene(active->buildIndex());
}

// The balance is saved first, so it changes even when no screen is there to show it.
void GameManager::SetCoinDebug() {
    save().SetInt(SaveKeys::coins, kDebugCoins);
    if (UIHandler* ui = screens("SetCoinDebug"); ui && ui->coinText)
        ui->coinText->setText(std::to_string(kDebugCoins));
}

void GameManager::ResetCoins() {
    save().SetInt(SaveKeys::coins, 0);
    if (UIHandler* ui = screens("ResetCoins"); ui && ui->coinText) ui->coinText->setText("0");
}

// Logs the stored unlock value of chair designs 0 to 8 and changes nothing.
void GameManager::asfddskr() {
    for (int n = 0; n < kDebugChairDesigns; ++n) {
        const std::string key = SaveKeys::numbered(SaveKeys::ChairUnlockPrefix, n);
        engine::Log::info(key + ": " + std::to_string(save().GetInt(key)));
    }
}
