// The scraper tip: erases dirt triangles where its ray hits.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Event.h"
#include "engine/render/ParticleEffect.h"

class RayCastingTool : public engine::Cloneable<RayCastingTool, engine::Behaviour> {
  public:
    // Spray and falling-dirt effects while erasing.
    engine::Ref<engine::ParticleEffect> particle;
    engine::Ref<engine::ParticleEffect> dirtparticle;
    // Contact marker, moved along its local x.
    engine::Ref<engine::GameObject> circle;
    // Raised when a dirt layer is finished.
    static inline engine::Event<> onHappy;

  private:
    // Effect and sound edges.
    bool playParticle = false;
    bool playedOnce = false;
    bool stoppedOnce = false;
    bool mainSoundPlayedOnce = false;
};
