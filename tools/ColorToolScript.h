// The brush: paints a tooth's paint area through the texture point its ray hits.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include <vector>

class ColorToolScript : public engine::Cloneable<ColorToolScript, engine::Behaviour> {
  public:
    // Effect while painting.
    engine::Ref<engine::ParticleEffect> particle;
    // One cursor per tooth position, each in that tooth's paint area.
    std::vector<engine::Ref<engine::GameObject>> brushCursor;
    // The orthographic camera over the paint areas.
    engine::Ref<engine::Camera> RT_Cam;
    // The last painted tooth and its copy.
    int getTeeth = 0;
    engine::Ref<engine::GameObject> colorteeth;
    // Contact marker, moved along its local x.
    engine::Ref<engine::GameObject> circle;
    // Scratch copy of the painted tooth's materials.
    std::vector<engine::Material> mats;

  private:
    // Painting this frame, and the effect and sound edges.
    bool playParticle = false;
    bool playedOnce = false;
    bool stoppedOnce = false;
};
