// A tooth's own pliers: the player's drag drives the extraction clip through its held and self-running
// stretches, holding the finger down hurts, and the clip's events swap in the new tooth and hand control
// back.
#include "tools/PlierAnim.h"

#include <algorithm>
#include <iterator>

#include "content/SaveKeys.h"
#include "content/SavedIndex.h"
#include "content/SavedProgress.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenRotation.h"
#include "flow/GameManager.h"
#include "flow/TeethRef.h"
#include "screens/AudioManager.h"
#include "screens/UIHandler.h"
#include "tools/PainMeter.h"
#include "tools/ToolRotate.h"

using engine::Input;

namespace {

// Measured in screen pixels from where the press began; only a drag strictly longer than this
// moves the clip, so a plain press hurts without pulling.
constexpr float kDragStartPixels = 17.2f;
constexpr float kSadPain = 0.7f;
constexpr float kRewardCutPain = 0.83f;
constexpr float kIntervalSeconds = 0.3f;

glm::vec3 pointer() { return glm::vec3(Input::pointerPosition(), 0.0f); }

// Does nothing when the game manager, its tool holder or the holder's ToolRotate is absent.
void setToolRotate(bool on) {
    if (GameManager* gm = GameManager::instance.get(); gm && gm->toolParent)
        if (auto* rotate = gm->toolParent->getComponent<ToolRotate>()) rotate->setEnabled(on);
}

} // namespace

void PlierAnim::onCreate() {
    anim = gameObject().getComponent<engine::AnimationPlayer>();
    // These strings are the names by which the clip's events reach the methods, so renaming one
    // means changing the clip as well.
    DefineMessage("OnStop", [this] { OnStop(); });
    DefineMessage("OnChange", [this] { OnChange(); });
    DefineMessage("ChangeTeeth", [this] { ChangeTeeth(); });
    DefineMessage("FinalPlugingSound", [this] { FinalPlugingSound(); });
    DefineMessage("OnAnimComplete", [this] { OnAnimComplete(); });
}

void PlierAnim::onStart() { PainMeter::LightFrame(); }

// A finger already down when the pliers appear is measured from here, not from an older press.
void PlierAnim::onActivate() { touchPos = pointer(); }

void PlierAnim::onUpdate() {
    if (Input::pointerDown()) touchPos = pointer();

    if (Input::pointerHeld()) {
        const int level = GameManager::instance ? GameManager::instance->currentLevel : 0;
        // Integer division makes the rate climb in steps of 100 levels: level 99 gives 0.4 per
        // second, level 250 gives 2.4. The pain rises on any hold, dragged or not.
        PainMeter::Rise(static_cast<float>(level / 100) + 0.4f);
        touchDistance = glm::distance(touchPos, pointer());
        if (touchDistance > kDragStartPixels) {
            if (inControl) {
                // The clip is started once; later drags only set its speed back to 1, so it goes
                // on from where a release halted it.
                if (!calledOnce && anim) {
                    calledOnce = true;
                    anim->Play();
                }
                // The flag keeps one sound sequence per hold; without it every dragged frame would
                // start another.
                if (!intervalSoundRunning) {
                    intervalSoundRunning = true;
                    StartSequence("PlayIntervalSound", PlayIntervalSound());
                }
                if (anim) anim->setSpeed(clipName(), 1.0f);
            }
            setRotationTween(true);
        }
        UIHandler* ui = UIHandler::instance.get();
        // Clearing is2x below makes this cut happen once rather than on every frame above the
        // level. A reward of 101 becomes 50, and the screen is left offering the 2x button alone.
        if (ui && PainMeter::Read() >= kRewardCutPain && ui->is2x) {
            if (GameManager* gm = GameManager::instance.get()) {
                ui->damage = 0;
                ui->damage = gm->levelReward / 2;
                gm->levelReward = ui->damage;
            }
            if (ui->nextbutton) ui->nextbutton->setActive(false);
            if (ui->coinsReward3x) ui->coinsReward3x->setActive(false);
            if (ui->coinsReward2x) ui->coinsReward2x->setActive(true);
            if (ui->claim) ui->claim->setActive(false);
            ui->is3x = false;
            ui->is2x = false;
        }
        if (PainMeter::Read() == 1.0f && !failedCalledOnce) {
            failedCalledOnce = true;
            setEnabled(false);
            // The clip stops where it is: run on, its end would put the tooth back and report it.
            if (anim) anim->setSpeed(clipName(), 0.0f);
            AudioManager::SwitchOff(Sfx::PullCreak);
            if (GameManager::instance) GameManager::instance->LevelFailed();
        }
    } else {
        PainMeter::Fall();
        // Both are reset on every frame without a press, so the next drag starts the sound with a
        // fresh wait.
        intervalSoundRunning = false;
        StopSequence("PlayIntervalSound");
    }

    if (Input::pointerUp()) {
        // Letting go freezes the clip only while the player drives it; a self-running stretch
        // plays on.
        if (inControl && anim) anim->setSpeed(clipName(), 0.0f);
        setRotationTween(false);
    }
    // Tested outside the hold branch, so it also fires after a release until the meter has fallen
    // to 0.7.
    if (PainMeter::Read() > kSadPain) onPain.raise();
}

// Waits before the first sound, so a pull shorter than 0.3 s is silent. The loop has no end of its
// own: onUpdate stops it by name on release.
engine::Sequence PlierAnim::PlayIntervalSound() {
    for (;;) {
        co_await engine::WaitGame(kIntervalSeconds);
        AudioManager::PlayOneShot(Sfx::PullCreak);
        if (finalPush) AudioManager::PlayOneShot(Sfx::FinalPull);
    }
}

// Hands the clip to the player: it stands still until onUpdate finds the held pointer beyond the
// drag distance.
void PlierAnim::OnStop() {
    inControl = true;
    if (anim) anim->setSpeed(clipName(), 0.0f);
}

// Takes the clip from the player. The speed is set here because OnStop or a release may have left
// it at 0, and from now on neither drag nor release changes it.
void PlierAnim::OnChange() {
    inControl = false;
    if (anim) anim->setSpeed(clipName(), 1.0f);
    AudioManager::Play(Sfx::TaskChange);
}

void PlierAnim::ChangeTeeth() {
    // Restarting the drag from the current position keeps a finger that is still down from turning
    // the rotation tween straight back on in the next update.
    touchPos = pointer();
    setRotationTween(false);
    engine::GameObject* tooth = gameObject().findChild("Change_Tooth");
    GameManager* gm = GameManager::instance.get();
    if (!tooth || !gm || !gm->levelManager) return;
    const auto& designs = gm->levelManager->_teethDesigns.teethDesigns;
    // An empty list has no index to clamp to; the tooth then keeps its present material.
    if (designs.empty()) return;
    // A saved design past the list is read as the nearest one (with a line naming the key).
    const int n = ReadClampedIndex(SavedProgress::store(), SaveKeys::TeethDesign, 0,
                                   static_cast<int>(std::ssize(designs)));
    engine::MaterialLibrary* library = engine::MaterialLibrary::current();
    if (auto* renderer = tooth->getComponent<engine::MeshRenderer>(); renderer && library)
        renderer->setMaterial(library->table.instantiate(designs[static_cast<std::size_t>(n)]));
}

void PlierAnim::FinalPlugingSound() { finalPush = true; }

// Ends the extraction. The order matters: the new tooth has to leave this object before the last
// line deactivates it, or it would vanish with the pliers.
void PlierAnim::OnAnimComplete() {
    setRotationTween(false);
    PainMeter::Clear();
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->currentTool) gm->currentTool->setActive(true);
    setToolRotate(true);
    engine::GameObject* position = toothPosition();
    if (engine::GameObject* tooth = gameObject().findChild("Change_Tooth"); tooth && position)
        tooth->setParent(position, true);
    // Looked up again under the position, where the tooth now hangs after the move above.
    if (position)
        if (engine::GameObject* tooth = position->findChild("Change_Tooth"))
            if (auto* collider = tooth->getComponent<engine::Collider>()) collider->setEnabled(false);
    onRelieve.raise();
    TeethRef* ref = position ? position->getComponent<TeethRef>() : nullptr;
    if (gm && ref) gm->ToothCompletion(ref->teethPos);
    gameObject().setActive(false);
}

// A position numbered 3 gives "plier3"; without a parent or its TeethRef the name falls back to
// "plier0". It is built anew on each call from the current parent.
std::string PlierAnim::clipName() const {
    engine::GameObject* position = toothPosition();
    TeethRef* ref = position ? position->getComponent<TeethRef>() : nullptr;
    return "plier" + std::to_string(ref ? ref->teethPos : 0);
}

engine::GameObject* PlierAnim::toothPosition() const { return gameObject().parent(); }

// The tween sits on the tooth position, the parent, and not on the pliers themselves.
void PlierAnim::setRotationTween(bool on) const {
    if (engine::GameObject* position = toothPosition())
        if (auto* tween = position->getComponent<engine::TweenRotation>()) tween->setEnabled(on);
}
