// The contact ring of a ray tool: placed on the tooth under the tip so the player sees where the tool works.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"

// Where a tool looks for the tooth under its tip and how its ring sits there.
struct ContactMarker {
    // The marker ray's reach and the only collision layer it sees.
    float rayLength = 0.0f;
    int layer = 0;
    // On a hit, the ring's local coordinate `axis` (0 x, 1 y, 2 z) becomes offset − the hit distance; its
    // other local coordinates stay.
    float offset = 0.0f;
    int axis = 0;

    // Casts the marker ray from the tip along the direction and moves the ring; nothing moves without a ring
    // or a hit.
    void Place(engine::GameObject* circle, const glm::vec3& tip, const glm::vec3& direction) const;
};
