// A bar that shows another bar's fill: one loading bar drawn on two screens.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

class FillMirror : public engine::Cloneable<FillMirror, engine::Behaviour> {
  public:
    // Authored: the bar whose fill this object's image copies.
    engine::Ref<engine::Image> source;

  protected:
    // After everyone's per-frame work, so the copy is never a frame behind.
    void onLateUpdate() override;
};
