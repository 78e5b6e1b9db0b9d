// The contact ring's ray: one layer only, so the ring settles on the task tooth and not on what is in front.
#include "tools/ContactMarker.h"

#include "engine/physics/Physics.h"

void ContactMarker::Place(engine::GameObject* circle, const glm::vec3& tip,
                          const glm::vec3& direction) const {
    auto hit = engine::Physics::Raycast(tip, direction, rayLength, engine::Physics::LayerMask(layer));
    if (!hit || !circle) return;
    glm::vec3 p = circle->transform().localPosition();
    p[axis] = offset - hit->distance;
    circle->transform().setLocalPosition(p);
}
