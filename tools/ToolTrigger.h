// The dragged pliers' trigger volume: hands a touched tooth to its own pliers model.
#pragma once

#include "engine/scene/Behaviour.h"

class ToolTrigger : public engine::Cloneable<ToolTrigger, engine::Behaviour> {
  public:
    ToolTrigger() { setNoFrameCalls(); }
};
