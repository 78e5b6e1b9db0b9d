// A local pose (position, rotation, scale) handed with a procedural mesh, for the scene to put on its object.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace art {

struct PartPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    // Parent-from-local matrix: translate * rotate * scale.
    glm::mat4 matrix() const;
};

} // namespace art
