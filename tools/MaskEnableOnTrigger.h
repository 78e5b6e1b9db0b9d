// One paint cell: shows its mask and counts once when the brush cursor enters it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenRotation.h"
#include "tools/GridMaskCounter.h"

class MaskEnableOnTrigger : public engine::Cloneable<MaskEnableOnTrigger, engine::Behaviour> {
  public:
    // Thousands of cells: they only answer trigger contacts.
    MaskEnableOnTrigger() { setNoFrameCalls(); }

    // The counter of this cell's paint area.
    engine::Ref<GridMaskCounter> gridMaskCounter;

  protected:
    void onCreate() override;
    void onTriggerContact(engine::Collider& other) override;

  private:
    // The cell's own rotation tween and sprite mask, both authored off.
    engine::Ref<engine::TweenRotation> rotationTween;
    engine::Ref<engine::SpriteMask> spriteMask;
};
