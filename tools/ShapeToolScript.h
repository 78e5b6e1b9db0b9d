// The grinder tip: grinds the misshapen pieces of a tooth where its ray hits.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class ShapeToolScript : public engine::Cloneable<ShapeToolScript, engine::Behaviour> {
  public:
    // Dust effect while grinding and the contact marker.
    engine::Ref<engine::ParticleEffect> particle;
    engine::Ref<engine::GameObject> circle;

    static constexpr float kMarkerRayLength = 1.5f;
    static constexpr float kMarkerOffset = 0.3f;
    static constexpr float kWorkRayLength = 1000.0f;
    static constexpr int kShapeLayer = 13;
    // Pain levels at which grinding cuts the level reward: halved landing exactly here, a third above.
    static constexpr float kHalveRewardPain = 0.83f;
    static constexpr float kThirdRewardPain = 0.89f;

  protected:
    void onUpdate() override;
    void onLateUpdate() override;
    void onDeactivate() override;

  private:
    // Grinds the hit piece and lets the pain cut the reward.
    void Grind(engine::GameObject& piece, int triangle);
    // The level reward becomes reward, through the screen controller's damage.
    static void CutReward(int reward);

    // Effect and sound edges.
    bool playParticle = false;
    bool playedOnce = false;
    bool stoppedOnce = false;
    bool mainSoundPlayedOnce = false;
};
