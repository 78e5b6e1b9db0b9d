// Counts the touched cells of one paint area and reports the tooth once enough are painted.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Behaviour.h"
#include <vector>

class GridMaskCounter : public engine::Cloneable<GridMaskCounter, engine::Behaviour> {
  public:
    // The cells' masks.
    std::vector<engine::Ref<engine::SpriteMask>> spriteMasks;
    // The tooth position of this paint area and the cells touched so far.
    int GridRef = 0;
    int count = 0;
    // Raised once per finished paint area with its tooth position.
    static inline engine::Event<int> onTeethComplete;

    // Fixed, whatever number of cells the area has: more than half of it finishes the tooth.
    static constexpr float kCells = 324.0f;

  protected:
    void onUpdate() override;

  private:
    bool calledOnce = false;
};
