// The scraper: one dirt triangle erased per frame under the tip, the pain meter, the spray and its sounds.
#include "tools/RayCastingTool.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "flow/GameManager.h"
#include "flow/TeethRef.h"
#include "screens/AudioManager.h"
#include "tools/ContactMarker.h"
#include "tools/CutMesh.h"
#include "tools/PainMeter.h"

using engine::Physics;

namespace {

constexpr ContactMarker kMarker{RayCastingTool::kMarkerRayLength, RayCastingTool::kDirtLayer,
                                RayCastingTool::kMarkerOffset};

} // namespace

void RayCastingTool::onStart() { PainMeter::LightFrame(); }

void RayCastingTool::onUpdate() {
    const glm::vec3 tip = transform().position();
    const glm::vec3 backward = -transform().forward();
    kMarker.Place(circle.get(), tip, backward);

    if (!engine::Input::pointerHeld()) {
        AudioManager::LerpOff(Sfx::Scrub);
        AudioManager::LerpOff(Sfx::ScrubMotor);
        playParticle = false;
        PainMeter::Fall();
        return;
    }

    if (!mainSoundPlayedOnce) {
        mainSoundPlayedOnce = true;
        AudioManager::Play(Sfx::Scrub);
        AudioManager::Play(Sfx::ScrubMotor);
    }

    auto hit = Physics::Raycast(tip, backward, kWorkRayLength);
    if (!hit || !hit->gameObject->compareTag("Dirt")) {
        playParticle = false;
        PainMeter::Fall();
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
    PainMeter::Rise(static_cast<float>(level / 100) * 3.0f);
}

void RayCastingTool::onLateUpdate() {
    if (playParticle) {
        if (!playedOnce) {
            playedOnce = true;
            stoppedOnce = false;
            if (particle) particle->Play();
            if (dirtparticle) dirtparticle->Play();
            AudioManager::PlayOneShot(Sfx::Grind);
        }
        AudioManager::LerpOn(Sfx::Scrub);
        AudioManager::LerpOn(Sfx::ScrubMotor);
    } else if (!stoppedOnce) {
        stoppedOnce = true;
        playedOnce = false;
        if (particle) particle->Stop();
        if (dirtparticle) dirtparticle->Stop();
    }
}

void RayCastingTool::onDeactivate() {
    AudioManager::Stop(Sfx::Scrub);
    AudioManager::Stop(Sfx::ScrubMotor);
    AudioManager::Stop(Sfx::Grind);
    // mainSoundPlayedOnce stays set: a later Dirt task of the level scrubs without sounds 0 and 1.
}
