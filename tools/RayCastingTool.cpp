// The scraper: one dirt triangle erased per frame under the tip, the pain meter, the spray and its sounds.
#include "tools/RayCastingTool.h"

#include "engine/core/MoveTowards.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "flow/GameManager.h"
#include "flow/TeethRef.h"
#include "screens/AudioManager.h"
#include "screens/UIHandler.h"
#include "tools/CutMesh.h"

using engine::Physics;
using engine::Time;

void RayCastingTool::onStart() {
    if (UIHandler::instance && UIHandler::instance->painBar)
        if (engine::GameObject* frame = UIHandler::instance->painBar->gameObject().parent())
            frame->setActive(true);
}

void RayCastingTool::onUpdate() {
    const glm::vec3 tip = transform().position();
    const glm::vec3 backward = -transform().forward();

    if (auto marker = Physics::Raycast(tip, backward, kMarkerRayLength, Physics::LayerMask(kDirtLayer));
        marker && circle) {
        glm::vec3 p = circle->transform().localPosition();
        p.x = kMarkerOffset - marker->distance;
        circle->transform().setLocalPosition(p);
    }

    if (!engine::Input::pointerHeld()) {
        if (AudioManager::instance) {
            AudioManager::instance->SoundLerpOff(0);
            AudioManager::instance->SoundLerpOff(1);
        }
        playParticle = false;
        movePain(0.0f, Time::deltaTime());
        return;
    }

    if (!mainSoundPlayedOnce) {
        mainSoundPlayedOnce = true;
        if (AudioManager::instance) {
            AudioManager::instance->PlaySFX(0);
            AudioManager::instance->PlaySFX(1);
        }
    }

    auto hit = Physics::Raycast(tip, backward, kWorkRayLength);
    if (!hit || !hit->gameObject->compareTag("Dirt")) {
        playParticle = false;
        movePain(0.0f, Time::deltaTime());
        return;
    }

    engine::GameObject& dirt = *hit->gameObject;
    // The removal already deactivated the copy when it reports a share below the limit.
    if (RemoveHitTriangle(dirt, hit->triangleIndex, kCleanLimit) < kCleanLimit) {
        onHappy.raise();
        const TeethRef* tooth = dirt.parent() ? dirt.parent()->getComponentInParent<TeethRef>() : nullptr;
        if (GameManager::instance && tooth) GameManager::instance->ToothCompletion(tooth->teethPos);
    } else {
        playParticle = true;
    }
    // Integer division: scrubbing does not hurt before level index 100.
    const int level = GameManager::instance ? GameManager::instance->currentLevel : 0;
    movePain(1.0f, Time::deltaTime() * static_cast<float>(level / 100) * 3.0f);
}

void RayCastingTool::onLateUpdate() {
    if (playParticle) {
        if (!playedOnce) {
            playedOnce = true;
            stoppedOnce = false;
            if (particle) particle->Play();
            if (dirtparticle) dirtparticle->Play();
            if (AudioManager::instance) AudioManager::instance->PlaySFXOneShot(7);
        }
        if (AudioManager::instance) {
            AudioManager::instance->SoundLerpOn(0);
            AudioManager::instance->SoundLerpOn(1);
        }
    } else if (!stoppedOnce) {
        stoppedOnce = true;
        playedOnce = false;
        if (particle) particle->Stop();
        if (dirtparticle) dirtparticle->Stop();
    }
}

void RayCastingTool::onDeactivate() {
    if (AudioManager::instance) {
        AudioManager::instance->StopSFX(0);
        AudioManager::instance->StopSFX(1);
        AudioManager::instance->StopSFX(7);
    }
    // The scrub sounds were just stopped: the next press after the tool comes back starts them again.
    mainSoundPlayedOnce = false;
}

void RayCastingTool::movePain(float target, float maxStep) {
    if (!UIHandler::instance || !UIHandler::instance->painBar) return;
    engine::Image& bar = *UIHandler::instance->painBar;
    bar.setFillAmount(engine::MoveTowards(bar.fillAmount(), target, maxStep));
}
