// The paint areas of the teeth, one per tooth position, switched on for a tooth being painted.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include <vector>

class RenderTeethRef : public engine::Cloneable<RenderTeethRef, engine::Behaviour> {
  public:
    RenderTeethRef() { setNoFrameCalls(); }

    // Indexed by tooth position; inactive until a colour task needs them.
    std::vector<engine::Ref<engine::GameObject>> renderTeethObjects;
};
