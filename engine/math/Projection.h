// Camera projections and the conversions between world, viewport and screen points.
#pragma once

#include "engine/physics/Ray.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A camera looks along its local +z with +y up, like every object's forward; screen points are pixels
// with (0, 0) at the bottom left; viewport points run 0..1 over the same area, and their z is the distance
// in front of the camera along its forward axis (world units).
struct CameraLens {
    bool orthographic = false;
    float fieldOfView = 60.0f;     // vertical, degrees
    float orthographicSize = 5.0f; // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float aspect = 16.0f / 9.0f; // width / height
};

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
};

// OpenGL clip space (depth -1..1) of a camera space that looks along -z, as glm builds it.
glm::mat4 projectionMatrix(const CameraLens& lens);
// World to that camera space: the inverse pose with z flipped (forward +z becomes -z).
glm::mat4 worldToCameraMatrix(const CameraPose& pose);

glm::vec3 worldToViewportPoint(const CameraLens& lens, const CameraPose& pose, const glm::vec3& world);
glm::vec3 viewportToWorldPoint(const CameraLens& lens, const CameraPose& pose, const glm::vec3& viewport);
// Starts on the near plane; through the eye for a perspective camera, along forward for an orthographic one.
Ray viewportPointToRay(const CameraLens& lens, const CameraPose& pose, const glm::vec2& viewport);

glm::vec3 worldToScreenPoint(const CameraLens& lens, const CameraPose& pose, const glm::vec3& world,
                             const glm::vec2& screenSize);
glm::vec3 screenToWorldPoint(const CameraLens& lens, const CameraPose& pose, const glm::vec3& screen,
                             const glm::vec2& screenSize);
Ray screenPointToRay(const CameraLens& lens, const CameraPose& pose, const glm::vec2& screen,
                     const glm::vec2& screenSize);

} // namespace engine
