// A tooth's own pliers model: plays the extraction the player drives, then swaps in the new tooth.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Event.h"
#include "engine/animation/AnimationPlayer.h"
#include <glm/glm.hpp>

class PlierAnim : public engine::Cloneable<PlierAnim, engine::Behaviour> {
  public:
    // Raised every frame of high pain, and when the extraction ends.
    static inline engine::Event<> onPain;
    static inline engine::Event<> onRelieve;

  private:
    // The model's own animation player.
    engine::Ref<engine::AnimationPlayer> anim;
    // Who drives the clip, and whether it was started.
    bool inControl = true;
    bool calledOnce = false;
    // Pointer distance from, and position of, the last press.
    float touchDistance = 0.0f;
    glm::vec3 touchPos{0.0f};
    // The interval sound is running; the last part has begun; the failure was raised.
    bool intervalSoundRunning = false;
    bool finalPush = false;
    bool failedCalledOnce = false;
};
