// A ray tool's visible end meeting the tooth: the tool's body (every part but the working tip) slides along
// the tip's ray until its end is a hair in front of what the ray meets on the tool's layer, and back when the
// ray meets nothing. The tip itself, where the rays start, never moves.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class TipReach : public engine::Cloneable<TipReach, engine::Behaviour> {
  public:
    // The working tip (the rays' start), and the body that slides; both children of the same parent.
    engine::Ref<engine::GameObject> tip;
    engine::Ref<engine::GameObject> body;
    // The ray's direction in the tip's space: -z, or -x for the brush.
    glm::vec3 localDirection{0.0f, 0.0f, -1.0f};
    // What the ray sees and how far.
    std::uint32_t layerMask = 1u;
    float rayLength = 1.5f;
    // The visible end stops this far short of the hit, and slides at most this far.
    float gap = 0.04f;
    float maxSlide = 1.2f;
    // Share of the way covered per second (exponential ease).
    float easeRate = 14.0f;

    float slide() const { return slide_; }

    void remapReferences(const engine::CloneMap& map) override {
        tip = map.remap(tip);
        body = map.remap(body);
    }

  protected:
    void onActivate() override;
    void onLateUpdate() override;

  private:
    float slide_ = 0.0f;
};
