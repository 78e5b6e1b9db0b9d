// Shows the picture of the selected tooth design wherever the pictures are placed.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class TeethDesignSprites : public engine::Cloneable<TeethDesignSprites, engine::Behaviour> {
  public:
    // One picture per tooth design, by design number, all authored inactive.
    std::vector<engine::Ref<engine::GameObject>> designSprites;

    TeethDesignSprites() { setNoFrameCalls(); }

  protected:
    // Once, before the first frame: the saved design's picture.
    void onStart() override;
};
