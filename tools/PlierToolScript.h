// The dragged pliers: opens and closes their jaws with the tool's height.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class PlierToolScript : public engine::Cloneable<PlierToolScript, engine::Behaviour> {
  public:
    // The two handle objects.
    engine::Ref<engine::GameObject> upperHandle;
    engine::Ref<engine::GameObject> lowerhandle;

  protected:
    void onCreate() override;
    // The jaws open with the tool's height.
    void onUpdate() override;

  private:
    // The handles' local Euler angles recorded at creation.
    float defaulUpperXRotation = 0.0f, defaulLowerXRotation = 0.0f;
    float defaulUpperYRotation = 0.0f, defaulLowerYRotation = 0.0f;
    float defaulUpperZRotation = 0.0f, defaulLowerZRotation = 0.0f;
};
