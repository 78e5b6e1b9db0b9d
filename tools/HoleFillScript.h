// The filler tip: fills a cavity where its ray hits.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/render/ParticleEffect.h"

class HoleFillScript : public engine::Cloneable<HoleFillScript, engine::Behaviour> {
  public:
    // Effect while filling and the contact marker.
    engine::Ref<engine::ParticleEffect> particle;
    engine::Ref<engine::GameObject> circle;

  private:
    // Effect and sound edges, and the level failure raised once.
    bool playParticle = false;
    bool playedOnce = false;
    bool stoppedOnce = false;
    bool failedCalledOnce = false;
};
