// Steps its object towards the point a pointer press hits.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"

class MoveToClickPoint : public engine::Cloneable<MoveToClickPoint, engine::Behaviour> {
  public:
    // Authored but unused by the step.
    float speed = 1.0f;

  protected:
    void onUpdate() override;

  private:
    engine::Ref<engine::Rigidbody> rb;
};
