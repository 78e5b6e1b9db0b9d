// A tooth's own pliers model: plays the extraction the player drives, then swaps in the new tooth.
#pragma once

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"
#include <glm/glm.hpp>
#include <string>

class PlierAnim : public engine::Cloneable<PlierAnim, engine::Behaviour> {
  public:
    // Raised every frame of high pain, and when the extraction ends.
    static inline engine::Event<> onPain;
    static inline engine::Event<> onRelieve;

    // Animation events of the extraction clip, at authored times.
    void OnStop();
    void OnChange();
    void ChangeTeeth();
    void FinalPlugingSound();
    void OnAnimComplete();
    // Sounds 5 (and 6 after the final push) every 0.3 s while the player pulls.
    engine::Sequence PlayIntervalSound();

  protected:
    void onCreate() override;
    void onActivate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    // "plier" + the tooth's position number: the tooth's own clip.
    std::string clipName() const;
    engine::GameObject* toothPosition() const;
    void setRotationTween(bool on) const;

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
