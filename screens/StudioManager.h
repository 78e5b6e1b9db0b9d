// The studio panel's items: advances the studio level and shows the item it reached, one at a time.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

// Shows the item of a studio level (counted from 1), hiding the others. A level of 0 shows none; a level
// beyond the items keeps showing the last, so repeated start-ups at a studio level never run past them.
void ShowStudioLevelItem(const std::vector<engine::Ref<engine::GameObject>>& items, int level);

class StudioManager : public engine::Cloneable<StudioManager, engine::Behaviour> {
  public:
    StudioManager() { setNoFrameCalls(); }

    // Shared across scene loads: the studio level last set here.
    static inline int studioReward = 0;

    // Authored: the items, one per studio level from 1, and the level to count on from.
    std::vector<engine::Ref<engine::GameObject>> reward;
    int myreward = 0;
    int currentReward = 0;

    // Advances the studio level by one and stores it.
    void mySEtvalues();
    // Shows the item of the current studio level, hiding the others.
    void rewardOpen();

    void remapReferences(const engine::CloneMap& map) override;

  protected:
    void onCreate() override;
};
