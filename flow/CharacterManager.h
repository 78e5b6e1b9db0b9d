// The clinic's patient models, in catalogue order; the object's parent is the holder that walks them in.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class CharacterManager : public engine::Cloneable<CharacterManager, engine::Behaviour> {
  public:
    // One patient object per catalogue patient, each with a state machine whose "Entered" walks it in.
    std::vector<engine::Ref<engine::GameObject>> characters;

    // Hides every patient (the patient arrows, before a switch).
    void DisableAllCharacters();
    // Shows only the chosen patient, GameManager::CurrentSelectedplayer.
    void SetMenuChatacter();

    void remapReferences(const engine::CloneMap& map) override {
        for (auto& c : characters) c = map.remap(c);
    }

  protected:
    void onActivate() override { SetMenuChatacter(); }
};
