// The grinding state of a misshapen tooth: its two pieces and when a piece counts as ground away.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class ShapeProgress : public engine::Cloneable<ShapeProgress, engine::Behaviour> {
  public:
    // The two grindable pieces.
    engine::Ref<engine::GameObject> a;
    engine::Ref<engine::GameObject> b;
    // A piece disappears when its share of triangles left falls below this.
    float completionThreshold = 0.0f;

  protected:
    void onUpdate() override;

  private:
    bool calledOnce = false;
};
