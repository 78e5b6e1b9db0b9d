// The level-end reactions' triggers, always fired on the latest AnimatorState's state machine.
#include "flow/AnimatorState.h"

#include <string>

#include "engine/core/Log.h"

void AnimatorState::onCreate() {
    // Always replaces the earlier one: the newest authored reaction is the one that plays.
    instance = this;
    anim = gameObject().getComponent<engine::AnimatorStateMachine>();
}

void AnimatorState::Jhatka() { fire("Entered"); }

void AnimatorState::CompleteTrigger() { fire("Complete"); }

void AnimatorState::FailTrigger() { fire("Fail"); }

void AnimatorState::fire(const char* trigger) {
    AnimatorState* current = instance.get();
    if (!current || !current->anim) {
        engine::Log::error(std::string("AnimatorState: no state machine for trigger '") + trigger + "'");
        return;
    }
    current->anim->SetTrigger(trigger);
}
