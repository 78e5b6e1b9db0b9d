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
#include "screens/UIHandler.h"
#include "tools/ExpressionsScript.h"

using engine::MoveTowards;
using engine::Physics;
using engine::Time;

namespace {

engine::Image* painBar() { return UIHandler::instance ? UIHandler::instance->painBar.get() : nullptr; }

// The face handlers are named messages of the expression behaviour.
void ShowFace(const char* face) {
    if (ExpressionsScript::instance) ExpressionsScript::instance->ReceiveMessage(face);
}

} // namespace

void HoleFillScript::onUpdate() {
    const glm::vec3 tip = transform().position();
    const glm::vec3 backward = -transform().forward();

    if (auto marker = Physics::Raycast(tip, backward, kRayLength, Physics::LayerMask(kFillLayer));
        marker && circle) {
        glm::vec3 p = circle->transform().localPosition();
        p.x = kMarkerOffset - marker->distance;
        circle->transform().setLocalPosition(p);
    }

    std::optional<engine::RaycastHit> hit;
    if (engine::Input::pointerHeld()) hit = Physics::Raycast(tip, backward, kRayLength);
    if (hit && hit->gameObject->compareTag("Fill")) {
        Fill(*hit->gameObject);
    } else {
        playParticle = false;
        if (engine::Image* bar = painBar())
            bar->setFillAmount(MoveTowards(bar->fillAmount(), 0.0f, Time::deltaTime()));
    }

    engine::Image* bar = painBar();
    if (!bar) return;
    if (bar->fillAmount() > kSadPain) ShowFace("SadFace");
    if (bar->fillAmount() == 1.0f && !failedCalledOnce) Failed();
}

void HoleFillScript::Fill(engine::GameObject& tooth) {
    TeethRef* ref = tooth.parent() ? tooth.parent()->getComponent<TeethRef>() : nullptr;
    engine::GameObject* hole = ref ? ref->hole.get() : nullptr;
    if (hole)
        if (auto* indicator = hole->getComponent<TeethIndicator>()) indicator->enable = false;

    if (auto* renderer = tooth.getComponent<engine::MeshRenderer>()) {
        glm::vec4& colour = renderer->material().color;
        colour.a = MoveTowards(colour.a, 1.0f, kFillRate * Time::deltaTime());
        if (colour.a == 1.0f) {
            if (hole) hole->setActive(false);
            tooth.setTag("Untagged");
            if (GameManager::instance && ref) GameManager::instance->ToothCompletion(ref->teethPos);
            ShowFace("HappyFace");
        }
    }
    playParticle = true;

    if (engine::Image* bar = painBar()) {
        const int level = GameManager::instance ? GameManager::instance->currentLevel : 0;
        bar->setFillAmount(MoveTowards(bar->fillAmount(), 1.0f,
                                       2.0f * Time::deltaTime() * static_cast<float>(level) / 100.0f));
    }
}

void HoleFillScript::Failed() {
    failedCalledOnce = true;
    if (AudioManager::instance && AudioManager::instance->sounds.size() > 5 &&
        AudioManager::instance->sounds[5])
        AudioManager::instance->sounds[5]->setEnabled(false);
    setEnabled(false);
    if (GameManager::instance) GameManager::instance->LevelFailed();
}

void HoleFillScript::onLateUpdate() {
    if (playParticle) {
        if (AudioManager::instance) AudioManager::instance->SoundLerpOn(8);
        if (!playedOnce) {
            playedOnce = true;
            stoppedOnce = false;
            if (particle) particle->Play();
            if (AudioManager::instance) AudioManager::instance->PlaySFX(8);
        }
    } else {
        if (AudioManager::instance) AudioManager::instance->SoundLerpOff(8);
        if (!stoppedOnce) {
            stoppedOnce = true;
            playedOnce = false;
            if (particle) particle->Stop();
        }
    }
}

void HoleFillScript::onDeactivate() {
    if (AudioManager::instance) AudioManager::instance->StopSFX(8);
}
