// The dragged pliers' trigger volume: hands a touched tooth to its own pliers model.
#pragma once

#include "engine/scene/Behaviour.h"

class ToolTrigger : public engine::Cloneable<ToolTrigger, engine::Behaviour> {
  public:
    ToolTrigger() { setNoFrameCalls(); }

  protected:
    // A "Change" tooth entering the tip is handed to its own pliers model.
    void onTriggerContact(engine::Collider& other) override;
};
