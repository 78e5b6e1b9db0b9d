// Copies a pixel template into every cell of its paint area when the area first starts.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class PixelInstantiateTemp : public engine::Cloneable<PixelInstantiateTemp, engine::Behaviour> {
  public:
    // Copied into every cell.
    engine::Ref<engine::GameObject> pixelTemplate;

  protected:
    void onStart() override;
};
