// The grinder tip: grinds the misshapen pieces of a tooth where its ray hits.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/render/ParticleEffect.h"

class ShapeToolScript : public engine::Cloneable<ShapeToolScript, engine::Behaviour> {
  public:
    // Dust effect while grinding and the contact marker.
    engine::Ref<engine::ParticleEffect> particle;
    engine::Ref<engine::GameObject> circle;

  private:
    // Effect and sound edges.
    bool playParticle = false;
    bool playedOnce = false;
    bool stoppedOnce = false;
    bool mainSoundPlayedOnce = false;
};
