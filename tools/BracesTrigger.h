// The braces tool's tip: fits a bracket on the marked tooth it touches.
#pragma once

#include "engine/scene/Behaviour.h"

class BracesTrigger : public engine::Cloneable<BracesTrigger, engine::Behaviour> {
  public:
    BracesTrigger() { setNoFrameCalls(); }
};
