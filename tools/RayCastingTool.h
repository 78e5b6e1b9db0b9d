// The scraper tip: erases dirt triangles where its ray hits.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class RayCastingTool : public engine::Cloneable<RayCastingTool, engine::Behaviour> {
  public:
    // Spray and falling-dirt effects while erasing.
    engine::Ref<engine::ParticleEffect> particle;
    engine::Ref<engine::ParticleEffect> dirtparticle;
    // Contact marker, moved along its local x.
    engine::Ref<engine::GameObject> circle;
    // Raised when a dirt layer is finished.
    static inline engine::Event<> onHappy;

    // A tooth counts as clean once a hit finds less than this share of its triangles in the dirt copy.
    static constexpr float kCleanLimit = 0.8f;
    static constexpr float kMarkerRayLength = 1.5f;
    static constexpr float kMarkerOffset = 0.35f;
    static constexpr float kWorkRayLength = 1000.0f;
    static constexpr int kDirtLayer = 12;

  protected:
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDeactivate() override;

  private:
    // Effect and sound edges.
    bool playParticle = false;
    bool playedOnce = false;
    bool stoppedOnce = false;
    bool mainSoundPlayedOnce = false;
};
