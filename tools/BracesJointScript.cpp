// A tooth's bracket: its joint and wire pieces appear towards each fitted neighbour and stay.
#include "tools/BracesJointScript.h"

namespace {

bool fitted(const engine::Ref<engine::GameObject>& neighbour) { return neighbour && neighbour->activeSelf(); }

} // namespace

void BracesJointScript::onUpdate() {
    const bool right = fitted(rightNeighbor);
    const bool left = fitted(leftNeighbor);
    if ((right || left) && Sphere) Sphere->setActive(true);
    if (right && RightCylinder) RightCylinder->setActive(true);
    if (left && LeftCylinder) LeftCylinder->setActive(true);
}
