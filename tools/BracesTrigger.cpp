// The braces tool's tip: a marked tooth it touches gets its bracket, once, and counts as finished.
#include "tools/BracesTrigger.h"

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "flow/GameManager.h"
#include "flow/TeethRef.h"
#include "screens/AudioManager.h"

void BracesTrigger::onTriggerContact(engine::Collider& other) {
    engine::GameObject& marker = other.gameObject();
    if (!marker.compareTag("Braces")) {
        engine::Log::info("Collided with " + marker.name());
        return;
    }
    AudioManager::PlayOneShot(Sfx::BraceSnap);
    GameManager* gm = GameManager::instance.get();
    if (engine::AnimatorStateMachine* animator = gm ? gm->holderAnimator() : nullptr)
        animator->SetTrigger("OnChange");

    TeethRef* ref = marker.parent() ? marker.parent()->getComponent<TeethRef>() : nullptr;
    if (ref && ref->braces) ref->braces->setActive(true);
    // The tooth cannot be fitted twice.
    other.setEnabled(false);
    marker.setActive(false);
    if (gm && ref) gm->ToothCompletion(ref->teethPos);
}
