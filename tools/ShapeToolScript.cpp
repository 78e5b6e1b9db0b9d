// The grinder: one triangle of a misshapen piece ground per frame, its pain cutting the level reward.
#include "tools/ShapeToolScript.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "flow/GameManager.h"
#include "screens/AudioManager.h"
#include "screens/UIHandler.h"
#include "tools/ContactMarker.h"
#include "tools/CutMesh.h"
#include "tools/PainMeter.h"
#include "tools/ShapeProgress.h"

using engine::Physics;

namespace {

constexpr ContactMarker kMarker{ShapeToolScript::kMarkerRayLength, ShapeToolScript::kShapeLayer,
                                ShapeToolScript::kMarkerOffset};

} // namespace

void ShapeToolScript::onUpdate() {
    const glm::vec3 tip = transform().position();
    const glm::vec3 backward = -transform().forward();
    // Placed before the input test, so the marker follows the tip even while nothing is pressed.
    kMarker.Place(circle.get(), tip, backward);

    if (!engine::Input::pointerHeld()) {
        playParticle = false;
        AudioManager::Stop(Sfx::Grind);
        AudioManager::Stop(Sfx::Drill);
        // Cleared on release so that the next press starts the drill sound again.
        mainSoundPlayedOnce = false;
        PainMeter::Fall();
        return;
    }

    auto hit = Physics::Raycast(tip, backward, kWorkRayLength);
    if (hit && hit->gameObject->compareTag("Shape")) {
        Grind(*hit->gameObject, hit->triangleIndex);
    } else {
        playParticle = false;
        PainMeter::Fall();
    }

    // The drill runs from the press on, whether or not the ray meets a piece; the grinding sound
    // waits for contact, in onLateUpdate.
    if (!mainSoundPlayedOnce) {
        mainSoundPlayedOnce = true;
        AudioManager::Play(Sfx::Drill);
    }
}

void ShapeToolScript::Grind(engine::GameObject& piece, int triangle) {
    const ShapeProgress* progress = piece.getComponentInParent<ShapeProgress>();
    // A piece outside any shaped tooth grinds but never vanishes.
    const float limit = progress ? progress->completionThreshold : 0.0f;
    // The result is not needed here: ShapeProgress watches whether the pieces are still active and
    // reports the tooth itself.
    RemoveHitTriangle(piece, triangle, limit, true);

    const int level = GameManager::instance ? GameManager::instance->currentLevel : 0;
    // Level 0 to 99 gives 3 per second, which fills an empty meter in a third of a second; level
    // 250 gives 5.
    PainMeter::Rise(static_cast<float>(level / 100 + 3));
    // Without the screens the meter reads 0 and cuts nothing.
    if (UIHandler::instance && GameManager::instance) {
        const float pain = PainMeter::Read();
        if (pain == kHalveRewardPain) CutReward(GameManager::instance->levelReward / 2);
        if (pain > kThirdRewardPain) CutReward(GameManager::instance->levelReward / 3);
    }
    playParticle = true;
}

// Needs both the screen controller and the game manager, which Grind checks before calling. The
// damage field receives the reward that remains, not the amount lost: cutting 90 to a third stores
// 30 in both places.
void ShapeToolScript::CutReward(int reward) {
    UIHandler::instance->damage = 0;
    UIHandler::instance->damage = reward;
    GameManager::instance->levelReward = UIHandler::instance->damage;
}

// Acts on changes of playParticle, which onUpdate settles earlier in the frame. The paired flags
// let the effect start once per contact and stop once after it, instead of restarting each frame.
// Losing contact stops only the dust here; the grinding sound ends on release or deactivation.
void ShapeToolScript::onLateUpdate() {
    if (playParticle && !playedOnce) {
        playedOnce = true;
        stoppedOnce = false;
        if (particle) particle->Play();
        AudioManager::Play(Sfx::Grind);
    } else if (!playParticle && !stoppedOnce) {
        stoppedOnce = true;
        playedOnce = false;
        if (particle) particle->Stop();
    }
}

// A tool switched off in mid-press no longer gets the update that would notice the release, so its
// sounds are stopped here.
void ShapeToolScript::onDeactivate() {
    AudioManager::Stop(Sfx::Grind);
    AudioManager::Stop(Sfx::Drill);
}
