// A tooth's bracket: shows its ball and wire pieces towards fitted neighbours.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class BracesJointScript : public engine::Cloneable<BracesJointScript, engine::Behaviour> {
  public:
    // The joint ball and the wire pieces towards each neighbour, inactive at start.
    engine::Ref<engine::GameObject> Sphere;
    engine::Ref<engine::GameObject> LeftCylinder;
    engine::Ref<engine::GameObject> RightCylinder;
    // The neighbouring brackets along the jaw, none at a row end.
    engine::Ref<engine::GameObject> rightNeighbor;
    engine::Ref<engine::GameObject> leftNeighbor;
    // Row-end flags, kept for the content.
    bool isMostLeft = false;
    bool isMostRight = false;

  protected:
    // Shows the joint and wires towards each neighbour that is fitted.
    void onUpdate() override;
};
