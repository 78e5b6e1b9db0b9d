// The level set-up of the game manager: creation, the first frame, the patient's arrival and LevelInit.
#include "flow/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "content/SaveKeys.h"
#include "content/SavedIndex.h"
#include "content/SavedProgress.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingMath.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenPosition.h"
#include "flow/CharacterManager.h"
#include "flow/RenderTeethRef.h"
#include "flow/TeethIndicator.h"
#include "flow/TeethRef.h"
#include "presentation/PlayUIAnim.h"
#include "screens/UIHandler.h"

namespace {

// Collision layers the tools look for their task teeth on.
constexpr int kColorLayer = 9;
constexpr int kDirtLayer = 12;
constexpr int kFillLayer = 8;

int levelCount(const LevelManager& catalogue) {
    return static_cast<int>(catalogue._LevelsData._Levels.size());
}

// Hands back a material either way: with no library in the scene it logs the name and returns
// Material::missing for it, so the set-up carries on and the log shows which material was wanted.
engine::Material namedMaterial(const std::string& name) {
    if (engine::MaterialLibrary* library = engine::MaterialLibrary::current())
        return library->table.instantiate(name);
    engine::Log::error("GameManager: no material library in the scene for '" + name + "'");
    return engine::Material::missing(name);
}

} // namespace

// The three events are left as they are, so handlers added to them stay connected across a reset.
void GameManager::ResetStatics() {
    instance.reset();
    CurrentSelectedplayer = 0;
    isColor_teeth = false;
    isBarprogress = true;
    state = Menu;
}

// Reads the save into the fields the later steps rely on. The level comes first, because the task
// lookup behind currentTool goes through it, and LevelInit later uses currentTool to tell whether
// there is anything to play.
void GameManager::onCreate() {
    // The controller of a destroyed scene reads as none, so the new scene's takes over.
    if (!instance) instance = this;
    RegisterSelectionMessages();

    engine::SaveStore& store = SavedProgress::store();
    // A saved level past a catalogue that shrank would index nothing: it plays the last level instead.
    currentLevel = ReadClampedIndex(store, SaveKeys::level, 0, levelCount(*levelManager));
    // A catalogue without levels (or a level without tasks) leaves the clinic as a menu with nothing to play.
    if (levelCount(*levelManager) > 0 && !level()._gamePlays.empty())
        currentTool = tools[kindOf(currentGamePlay)];

    // Patients count from 1 in the save; one outside the clinic's patients (or at the int's end, where the
    // step to an index would overflow) is read as the nearest patient.
    const int patients = static_cast<int>(characterManager->characters.size());
    // With 20 patients, a saved 25 is read as 20 and becomes index 19, and a saved 0 is read as 1
    // and becomes index 0. The max keeps the range valid, from 1 to 1, when the clinic has no
    // patients.
    CurrentSelectedplayer = ReadClampedInt(store, SaveKeys::SelectedPlayer, SaveKeys::SelectedPlayerDefault,
                                           1, std::max(1, patients)) -
                            1;
    // The chosen patient is written under the character key and read back through the clamp, so an
    // older value stored there is overwritten and never picks the patient.
    store.SetInt(SaveKeys::character, CurrentSelectedplayer);
    currentCharacter = ReadClampedIndex(store, SaveKeys::character, 0, patients);

    if (UIHandler::instance && UIHandler::instance->levelReward)
        if (auto* anim = UIHandler::instance->levelReward->gameObject().getComponent<PlayUIAnim>())
            anim->panelAnimStart();
}

// Needs a live UIHandler, which onCreate can do without. Levels are stored from 0 and shown from
// 1, so index 0 reads "LEVEL 1".
void GameManager::onStart() {
    UIHandler& ui = *UIHandler::instance;
    const std::string n = std::to_string(currentLevel + 1);
    ui._levelNoIngame->setText("LEVEL " + n);
    ui.levelText->setText("LEVEL " + n);
    ui.levelNumComplete->setText("LEVEL " + n + " COMPLETE");
    ui.levelNumFailed->setText("LEVEL " + n + " FAILED");
    ui.LEVEL_NO = currentLevel + 1;

    engine::SaveStore& store = SavedProgress::store();
    // These working copies are what LevelComplete adds 10 and 0.1 to and writes back, so they must
    // be loaded before a level can end.
    isbarReward = ReadClampedInt(store, SaveKeys::RewarProgressText, 0, 0, SaveKeys::RewarProgressTextFull);
    isprogressbarReward =
        ReadClampedFloat(store, SaveKeys::RewarProgressBar, 0.0f, 0.0f, SaveKeys::RewarProgressBarFull);

    store.SetInt(SaveKeys::character, CurrentSelectedplayer);
    // Only the chosen patient stands in the clinic, whichever one showed before the choice was read.
    CharacterManager& patients = *characterManager;
    patients.DisableAllCharacters();
    // With an empty patient list index 0 is not below size 0, so nobody is shown and nothing is
    // indexed.
    if (currentCharacter < std::ssize(patients.characters))
        patients.characters[currentCharacter]->setActive(true);

    ui.UpdateShopTeethDesign();
    ui.UpdateShopChairDesign();
    StartSequence("characterDelayedArrival", characterDelayedArrival());
    // Worked out once per scene; LevelComplete pays this stored amount into the wallet.
    levelReward = CalculateLevelScore();
}

// The index is checked after the wait, not before, because it can change while the sequence is
// suspended.
engine::Sequence GameManager::characterDelayedArrival() {
    co_await engine::WaitGame(0.05f);
    if (currentCharacter >= std::ssize(characterManager->characters)) co_return;
    // The tween sits on the parent of the manager's object, so the walk-in moves the holder rather
    // than the single patient.
    characterManager->gameObject().parent()->getComponent<engine::TweenPosition>()->setEnabled(true);
    characterManager->characters[currentCharacter]->getComponent<engine::AnimatorStateMachine>()->SetTrigger(
        "Entered");
}

// Indexes without a check, so callers must first know that the catalogue has levels; the clamp in
// onCreate keeps currentLevel inside one that does.
const Levels& GameManager::level() const { return levelManager->_LevelsData._Levels[currentLevel]; }

const GamePlays& GameManager::task(int index) const { return level()._gamePlays[index]; }

int GameManager::taskCount() const { return static_cast<int>(level()._gamePlays.size()); }

engine::AnimatorStateMachine* GameManager::holderAnimator() const {
    return toolParent ? toolParent->getComponent<engine::AnimatorStateMachine>() : nullptr;
}

// The tool is set in onCreate only for a level with at least one task. The one null check
// therefore also covers the unchecked level and task lookups further down.
void GameManager::LevelInit() {
    if (!currentTool) {
        engine::Log::error("GameManager: level " + std::to_string(currentLevel) + " has nothing to play");
        return;
    }
    currentTool->setActive(true);
    totalGamePlays = taskCount();
    // Teeth of all tasks are built now, not just those of the first; nextGame later only swaps the
    // tool and the indicators.
    for (const GamePlays& gamePlay : level()._gamePlays) {
        for (const Teeths& tooth : gamePlay._teeths) {
            buildTaskTooth(gamePlay.type, tooth.teethPosition);
            // Switched on from inside the tooth loop, so a task without teeth does not light its
            // icon here.
            UIHandler::instance->TasksImages[gamePlay.type]->setActive(true);
        }
    }
    dressCloseUpPatient();
    // Must follow the building loop: the indicators of Color and Fill teeth are added there, and
    // Indicate looks them up without a null check.
    Indicate();
}

// Lays a child object over tooth p with its own mesh, material, layer, tag and collider, which the
// tools can work on apart from the tooth. The position must be a valid index into teethPositions
// and, for Color, into the paint materials and paint areas too.
void GameManager::buildTaskTooth(GPType k, int p) {
    engine::GameObject& tooth = *teethPositions[p];
    auto* toothRenderer = tooth.getComponent<engine::MeshRenderer>();
    if (k == GPType::Braces) return; // only counted on the task bar
    if (k == GPType::Shape) {
        toothRenderer->setEnabled(false);
        tooth.findChild("shaped")->setActive(true);
        return;
    }

    const std::string kind(GPTypeName(k));
    engine::GameObject& taskTooth = engine::CreateObject(kind + "_Tooth", &tooth);
    // An identity local transform puts the copy exactly over its parent tooth.
    taskTooth.transform().setLocalPosition(glm::vec3(0.0f));
    taskTooth.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    taskTooth.transform().setLocalScale(glm::vec3(1.0f));
    auto& filter = taskTooth.addComponent<engine::MeshFilter>(
        std::make_shared<engine::Mesh>(*tooth.getComponent<engine::MeshFilter>()->currentMesh()));
    // Color is left out because its case below adds a renderer with a material chosen by tooth
    // position, while the other kinds share one material per kind.
    if (k != GPType::Color)
        taskTooth.addComponent<engine::MeshRenderer>(namedMaterial(levelManager->_materials.materials[k]));

    switch (k) {
    case GPType::Change: toothRenderer->setEnabled(false); break;
    case GPType::Color: {
        tooth.addComponent<TeethIndicator>();
        auto& paint = taskTooth.addComponent<engine::MeshRenderer>(
            namedMaterial(levelManager->_materials.dedicatedTeethMaterialPaint[p]));
        // The paint layer starts hidden, so the tooth keeps its own look at first.
        paint.setEnabled(false);
        renderTeethRef->renderTeethObjects[p]->setActive(true);
        taskTooth.setLayer(kColorLayer);
        break;
    }
    case GPType::Dirt: taskTooth.setLayer(kDirtLayer); break;
    case GPType::Fill: {
        toothRenderer->setEnabled(false);
        // Indicate reaches the hole as the child named "hole", so that child and the one TeethRef
        // points to must be the same object, or the indicator added here is not found.
        engine::GameObject& hole = *tooth.getComponent<TeethRef>()->hole;
        hole.setActive(true);
        hole.addComponent<TeethIndicator>();
        taskTooth.setLayer(kFillLayer);
        break;
    }
    default: break;
    }

    // The collider follows the task tooth's own mesh, so erased triangles stop being hit.
    taskTooth.addComponent<engine::MeshCollider>(filter.meshInstance());
    taskTooth.setTag(kind);
}

// A patient without a record keeps the face and lips the scene was authored with. Decorations are
// only switched on, never off, so this counts on all of them being inactive beforehand.
void GameManager::dressCloseUpPatient() {
    const auto& records = levelManager->_CharacterData._characters;
    if (currentCharacter >= std::ssize(records)) return;
    const Characters& patient = records[currentCharacter];
    face->setMaterial(namedMaterial(patient.faceMaterial));
    lips->setMaterial(namedMaterial(patient.lipsMaterial));
    engine::GameObject* decoration = nullptr;
    switch (patient.type) {
    case FaceType::Moustache: decoration = Moustache.get(); break;
    case FaceType::BigBeard: decoration = BigBeard.get(); break;
    case FaceType::BlueMoustache: decoration = BlueMoustache.get(); break;
    case FaceType::GreyBeard: decoration = GreyBeard.get(); break;
    case FaceType::ChinSpot: decoration = ChinSpot.get(); break;
    case FaceType::BrownMoustache: decoration = brownMoustache.get(); break;
    case FaceType::Plain: break;
    }
    if (decoration) decoration->setActive(true);
}

// Runs for the first task from LevelInit and for each later one from nextGame, after
// currentGamePlay has moved on. It only turns indicators on; Change and Dirt teeth get none.
void GameManager::Indicate() {
    const GamePlays& running = task(currentGamePlay);
    for (const Teeths& t : running._teeths) {
        engine::GameObject& tooth = *teethPositions[t.teethPosition];
        switch (running.type) {
        case GPType::Braces: {
            engine::GameObject& marker = *tooth.getComponent<TeethRef>()->bracesIndicate;
            marker.setActive(true);
            marker.getComponent<TeethIndicator>()->enable = true;
            break;
        }
        case GPType::Color: tooth.getComponent<TeethIndicator>()->enable = true; break;
        case GPType::Fill: tooth.findChild("hole")->getComponent<TeethIndicator>()->enable = true; break;
        case GPType::Shape:
            for (TeethIndicator* indicator : tooth.getComponentsInChildren<TeethIndicator>())
                indicator->enable = true;
            break;
        default: break;
        }
    }
}

// Adds teeth times the reward of their kind over all tasks: three Dirt teeth at a reward of 5 and
// two Bling teeth give 15 + 2 = 17.
int GameManager::CalculateLevelScore() {
    const RewardData& r = levelManager->_RewardData;
    // Summed wide and brought into int's range: a catalogue built in code is not checked for sane rewards.
    std::int64_t score = 0;
    // Has to come before the loop, since level() would index an empty catalogue.
    if (levelCount(*levelManager) == 0) return 0;
    for (const GamePlays& gamePlay : level()._gamePlays) {
        // Widening the count makes each product 64-bit: two teeth at 2000000000 give 4000000000,
        // which an int cannot hold and which is brought down to 2147483647 on return.
        const auto teethCount = static_cast<std::int64_t>(gamePlay._teeths.size());
        switch (gamePlay.type) {
        case GPType::Braces: score += teethCount * r.bracesReward; break;
        case GPType::Change: score += teethCount * r.changeReward; break;
        case GPType::Color: score += teethCount * r.colorReward; break;
        case GPType::Dirt: score += teethCount * r.dirtReward; break;
        case GPType::Fill: score += teethCount * r.fillReward; break;
        case GPType::Shape: score += teethCount * r.shapeReward; break;
        default: score += teethCount; break; // Bling pays a coin a tooth
        }
    }
    return engine::SaturatingToInt(score);
}
