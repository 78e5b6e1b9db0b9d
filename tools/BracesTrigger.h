// The braces tool's tip: fits a bracket on the marked tooth it touches.
#pragma once

#include "engine/scene/Behaviour.h"

class BracesTrigger : public engine::Cloneable<BracesTrigger, engine::Behaviour> {
  public:
    BracesTrigger() { setNoFrameCalls(); }

  protected:
    // A marked tooth entering the tip gets its bracket.
    void onTriggerContact(engine::Collider& other) override;
};
