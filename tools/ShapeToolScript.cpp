// The grinder: one triangle of a misshapen piece ground per frame, its pain cutting the level reward.
#include "tools/ShapeToolScript.h"

#include "engine/core/MoveTowards.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "flow/GameManager.h"
#include "screens/AudioManager.h"
#include "screens/UIHandler.h"
#include "tools/CutMesh.h"
#include "tools/ShapeProgress.h"

using engine::Physics;
using engine::Time;

void ShapeToolScript::onUpdate() {
    const glm::vec3 tip = transform().position();
    const glm::vec3 backward = -transform().forward();

    if (auto marker = Physics::Raycast(tip, backward, kMarkerRayLength, Physics::LayerMask(kShapeLayer));
        marker && circle) {
        glm::vec3 p = circle->transform().localPosition();
        p.x = kMarkerOffset - marker->distance;
        circle->transform().setLocalPosition(p);
    }

    if (!engine::Input::pointerHeld()) {
        playParticle = false;
        if (AudioManager::instance) {
            AudioManager::instance->StopSFX(7);
            AudioManager::instance->StopSFX(11);
        }
        mainSoundPlayedOnce = false;
        movePain(0.0f, Time::deltaTime());
        return;
    }

    auto hit = Physics::Raycast(tip, backward, kWorkRayLength);
    if (hit && hit->gameObject->compareTag("Shape")) {
        Grind(*hit->gameObject, hit->triangleIndex);
    } else {
        playParticle = false;
        movePain(0.0f, Time::deltaTime());
    }

    if (!mainSoundPlayedOnce) {
        mainSoundPlayedOnce = true;
        if (AudioManager::instance) AudioManager::instance->PlaySFX(11);
    }
}

void ShapeToolScript::Grind(engine::GameObject& piece, int triangle) {
    const ShapeProgress* progress = piece.getComponentInParent<ShapeProgress>();
    // A piece outside any shaped tooth grinds but never vanishes.
    const float limit = progress ? progress->completionThreshold : 0.0f;
    RemoveHitTriangle(piece, triangle, limit, true);

    const int level = GameManager::instance ? GameManager::instance->currentLevel : 0;
    movePain(1.0f, Time::deltaTime() * static_cast<float>(level / 100 + 3));
    if (UIHandler::instance && UIHandler::instance->painBar && GameManager::instance) {
        const float pain = UIHandler::instance->painBar->fillAmount();
        if (pain == kHalveRewardPain) CutReward(GameManager::instance->levelReward / 2);
        if (pain > kThirdRewardPain) CutReward(GameManager::instance->levelReward / 3);
    }
    playParticle = true;
}

void ShapeToolScript::CutReward(int reward) {
    UIHandler::instance->damage = 0;
    UIHandler::instance->damage = reward;
    GameManager::instance->levelReward = UIHandler::instance->damage;
}

void ShapeToolScript::onLateUpdate() {
    if (playParticle && !playedOnce) {
        playedOnce = true;
        stoppedOnce = false;
        if (particle) particle->Play();
        if (AudioManager::instance) AudioManager::instance->PlaySFX(7);
    } else if (!playParticle && !stoppedOnce) {
        stoppedOnce = true;
        playedOnce = false;
        if (particle) particle->Stop();
    }
}

void ShapeToolScript::onDeactivate() {
    if (AudioManager::instance) {
        AudioManager::instance->StopSFX(7);
        AudioManager::instance->StopSFX(11);
    }
}

void ShapeToolScript::movePain(float target, float maxStep) {
    if (!UIHandler::instance || !UIHandler::instance->painBar) return;
    engine::Image& bar = *UIHandler::instance->painBar;
    bar.setFillAmount(engine::MoveTowards(bar.fillAmount(), target, maxStep));
}
