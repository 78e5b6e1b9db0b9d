// Fires the named triggers of one authored state machine for the level's start and end reactions.
#pragma once

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

class AnimatorState : public engine::Cloneable<AnimatorState, engine::Behaviour> {
  public:
    AnimatorState() { setNoFrameCalls(); }

    // The most recently created one; every call below acts on its state machine.
    static inline engine::Ref<AnimatorState> instance;

    // The patient walks off as the next level starts.
    void Jhatka();
    void CompleteTrigger();
    void FailTrigger();

  protected:
    void onCreate() override;

  private:
    static void fire(const char* trigger);

    engine::Ref<engine::AnimatorStateMachine> anim;
};
