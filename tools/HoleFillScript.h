// The filler tip: fills a cavity where its ray hits.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class HoleFillScript : public engine::Cloneable<HoleFillScript, engine::Behaviour> {
  public:
    // Effect while filling and the contact marker.
    engine::Ref<engine::ParticleEffect> particle;
    engine::Ref<engine::GameObject> circle;

    static constexpr float kRayLength = 1.5f;
    static constexpr float kMarkerOffset = 0.33f;
    static constexpr int kFillLayer = 8;
    // Alpha per second of contact: a clear filling sets in 2 s.
    static constexpr float kFillRate = 0.5f;
    // The patient looks sad above this pain.
    static constexpr float kSadPain = 0.8f;

  protected:
    void onUpdate() override;
    void onLateUpdate() override;
    void onDeactivate() override;

  private:
    // Sets the filling of the hit tooth a little further.
    void Fill(engine::GameObject& tooth);
    void Failed();

    // Effect and sound edges, and the level failure raised once.
    bool playParticle = false;
    bool playedOnce = false;
    bool stoppedOnce = false;
    bool failedCalledOnce = false;
};
