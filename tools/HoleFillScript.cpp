// The filler: the held tip raises the filling's alpha until the cavity is gone; pain grows with the level.
#include "tools/HoleFillScript.h"

#include "engine/core/MoveTowards.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "flow/GameManager.h"
#include "flow/TeethIndicator.h"
#include "flow/TeethRef.h"
#include "screens/AudioManager.h"
#include "tools/ContactMarker.h"
#include "tools/ExpressionsScript.h"
#include "tools/PainMeter.h"

using engine::MoveTowards;
using engine::Physics;
using engine::Time;

namespace {

// Fills a cavity by raising the alpha of the filling under the held tip, while the pain meter
// rises with contact and falls without it. Each update fills first and reads the meter afterwards,
// so pain added in a frame can change the face or fail the level in that same frame. The late
// update turns playParticle into effect and sound changes.
constexpr ContactMarker kMarker{HoleFillScript::kRayLength, HoleFillScript::kFillLayer,
                                HoleFillScript::kMarkerOffset};

void SadFace() {
    if (ExpressionsScript::instance) ExpressionsScript::instance->SadFace();
}

void HappyFace() {
    if (ExpressionsScript::instance) ExpressionsScript::instance->HappyFace();
}

} // namespace

void HoleFillScript::onUpdate() {
    const glm::vec3 tip = transform().position();
    const glm::vec3 backward = -transform().forward();
    kMarker.Place(circle.get(), tip, backward);

    std::optional<engine::RaycastHit> hit;
    if (engine::Input::pointerHeld()) hit = Physics::Raycast(tip, backward, kRayLength);
    if (hit && hit->gameObject->compareTag("Fill")) {
        Fill(*hit->gameObject);
    } else {
        playParticle = false;
        PainMeter::Fall();
    }

    // Without the screens the meter reads 0: no face, no failure.
    if (PainMeter::Read() > kSadPain) SadFace();
    if (PainMeter::Read() == 1.0f && !failedCalledOnce) Failed();
}

void HoleFillScript::Fill(engine::GameObject& tooth) {
    TeethRef* ref = tooth.parent() ? tooth.parent()->getComponent<TeethRef>() : nullptr;
    engine::GameObject* hole = ref ? ref->hole.get() : nullptr;
    if (hole)
        if (auto* indicator = hole->getComponent<TeethIndicator>()) indicator->enable = false;

    if (auto* renderer = tooth.getComponent<engine::MeshRenderer>()) {
        glm::vec4& colour = renderer->material().color;
        colour.a = MoveTowards(colour.a, 1.0f, kFillRate * Time::deltaTime());
        // The exact comparison works because MoveTowards stops on its target: 0.995 plus a step of
        // 0.01 gives 1, not 1.005.
        if (colour.a == 1.0f) {
            if (hole) hole->setActive(false);
            // Without the tag the next update no longer calls Fill for this tooth, so its
            // completion is reported once.
            tooth.setTag("Untagged");
            if (GameManager::instance && ref) GameManager::instance->ToothCompletion(ref->teethPos);
            HappyFace();
        }
    }
    playParticle = true;

    // 0.02 per second per level index.
    const int level = GameManager::instance ? GameManager::instance->currentLevel : 0;
    // Level index 5 gives 0.1, while index 0 or a missing game manager gives 0, so filling then
    // adds no pain.
    PainMeter::Rise(2.0f * static_cast<float>(level) / 100.0f);
}

void HoleFillScript::Failed() {
    // Nothing in this class clears the flag, so enabling the tool again cannot report a second
    // failure.
    failedCalledOnce = true;
    AudioManager::SwitchOff(Sfx::PullCreak);
    setEnabled(false);
    if (GameManager::instance) GameManager::instance->LevelFailed();
}

void HoleFillScript::onLateUpdate() {
    if (playParticle) {
        AudioManager::LerpOn(Sfx::Filling);
        if (!playedOnce) {
            playedOnce = true;
            stoppedOnce = false;
            if (particle) particle->Play();
            AudioManager::Play(Sfx::Filling);
        }
    } else {
        AudioManager::LerpOff(Sfx::Filling);
        if (!stoppedOnce) {
            stoppedOnce = true;
            playedOnce = false;
            if (particle) particle->Stop();
        }
    }
}

// The gradual LerpOff depends on late updates, so leaving the tool stops the sound outright.
void HoleFillScript::onDeactivate() { AudioManager::Stop(Sfx::Filling); }
