// The blinking tint on a tooth, cavity or bracket marker that still needs work.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

class TeethIndicator : public engine::Cloneable<TeethIndicator, engine::Behaviour> {
  public:
    // Current tint level and the direction it is moving in.
    float value = 0.5f;
    bool onColor = true;
    // Blinking on or off.
    bool enable = false;
    // The object's own renderer, looked up while blinking is off.
    engine::Ref<engine::MeshRenderer> rend;
};
