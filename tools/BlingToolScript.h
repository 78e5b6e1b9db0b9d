// The gem wand's tip: pressed on a marked tooth for a moment, it sets the tooth's jewel.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class BlingToolScript : public engine::Cloneable<BlingToolScript, engine::Behaviour> {
  public:
    // The wand's twinkles while pressing, and the contact ring.
    engine::Ref<engine::ParticleEffect> particle;
    engine::Ref<engine::GameObject> circle;

    static constexpr float kRayLength = 1.5f;
    // The ring sits this far in front of the hit, toward the wand, so it never sinks into the enamel.
    static constexpr float kMarkerLift = 0.01f;
    static constexpr int kBlingLayer = 0;
    // Game seconds of pressing on one tooth before its jewel is set.
    static constexpr float kPressTime = 0.35f;

  protected:
    void onUpdate() override;
    void onLateUpdate() override;
    void onDeactivate() override;

  private:
    // One more frame of pressing on a "Bling" task tooth.
    void Press(engine::GameObject& tooth);
    // The press is long enough: the jewel shows and the tooth is finished, once.
    void SetGem(engine::GameObject& tooth);
    void Release();

    engine::Ref<engine::GameObject> pressedTooth;
    float pressTime = 0.0f;
    // Effect edges: one start per run of pressing frames, one stop per run of idle ones.
    bool playParticle = false;
    bool playedOnce = false;
    bool stoppedOnce = false;
};
