// One entry of the all-tools panel: the first level at which its tool comes, and its two looks.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class toolIdsAndAvailibilty : public engine::Cloneable<toolIdsAndAvailibilty, engine::Behaviour> {
  public:
    toolIdsAndAvailibilty() { setNoFrameCalls(); }

    // The first level number (from 1, as the player sees it) that has this tool.
    int levelNo = 1;
    // Child 0 of child 0, child 1 of child 0, child 1 and child 2 of the entry.
    engine::Ref<engine::GameObject> _goAvailable;
    engine::Ref<engine::GameObject> _goNotAvailable;
    engine::Ref<engine::GameObject> _goThumbAvailable;
    engine::Ref<engine::GameObject> _goThumbNotAvailable;

    // Shows the entry as available exactly when _no >= levelNo.
    void CheckAndSet(int _no);
    // Fills the four looks from the entry's children (an authoring step).
    void SetRefrencasde();

    void remapReferences(const engine::CloneMap& map) override;
};
