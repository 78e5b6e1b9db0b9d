// The gem wand: holding its tip on a marked tooth for a short press sets the tooth's jewel with a chime;
// the tooth is finished once and can never be set again. It does not hurt.
#include "tools/BlingToolScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "flow/GameManager.h"
#include "flow/TeethRef.h"
#include "screens/AudioManager.h"
#include "tools/ContactMarker.h"
#include "tools/ExpressionsScript.h"
#include "tools/PainMeter.h"

using engine::Physics;
using engine::Time;

namespace {

// The ring lies in the tip's own plane, so moving it along the ray (its local z) puts it on the tooth.
constexpr ContactMarker kMarker{BlingToolScript::kRayLength, BlingToolScript::kBlingLayer,
                                BlingToolScript::kMarkerLift, 2};

} // namespace

void BlingToolScript::onUpdate() {
    const glm::vec3 tip = transform().position();
    const glm::vec3 backward = -transform().forward();
    kMarker.Place(circle.get(), tip, backward);

    std::optional<engine::RaycastHit> hit;
    if (engine::Input::pointerHeld()) hit = Physics::Raycast(tip, backward, kRayLength);
    if (hit && hit->gameObject->compareTag("Bling"))
        Press(*hit->gameObject);
    else
        Release();

    // Setting a gem never hurts: whatever an earlier task left on the meter falls away.
    PainMeter::Fall();
}

void BlingToolScript::Press(engine::GameObject& tooth) {
    // Sliding onto another tooth starts its press from the beginning.
    if (pressedTooth.get() != &tooth) {
        pressedTooth = tooth;
        pressTime = 0.0f;
    }
    playParticle = true;
    pressTime += Time::deltaTime();
    if (pressTime >= kPressTime) SetGem(tooth);
}

void BlingToolScript::SetGem(engine::GameObject& tooth) {
    TeethRef* ref = tooth.parent() ? tooth.parent()->getComponent<TeethRef>() : nullptr;
    // Untagged and without its collider, the tooth can never be set or reported again.
    tooth.setTag("Untagged");
    if (auto* collider = tooth.getComponent<engine::Collider>()) collider->setEnabled(false);
    if (ref && ref->gem) ref->gem->setActive(true);
    AudioManager::PlayOneShot(Sfx::GemChime);
    if (ExpressionsScript::instance) ExpressionsScript::instance->HappyFace();
    engine::Log::info("Bling: gem set on " + (tooth.parent() ? tooth.parent()->name() : tooth.name()));
    Release();
    // The game manager's finish burst (the tooth's sparkle particle) and tooth sound come with the report.
    if (GameManager::instance && ref) GameManager::instance->ToothCompletion(ref->teethPos);
}

void BlingToolScript::Release() {
    pressedTooth = nullptr;
    pressTime = 0.0f;
    playParticle = false;
}

void BlingToolScript::onLateUpdate() {
    if (playParticle) {
        if (!playedOnce) {
            playedOnce = true;
            stoppedOnce = false;
            if (particle) particle->Play();
        }
    } else if (!stoppedOnce) {
        stoppedOnce = true;
        playedOnce = false;
        if (particle) particle->Stop();
    }
}

void BlingToolScript::onDeactivate() {
    AudioManager::Stop(Sfx::GemChime);
    Release();
    // The wand comes back idle: the next press starts the twinkles again.
    playedOnce = false;
    stoppedOnce = false;
    if (particle) particle->Stop();
}
