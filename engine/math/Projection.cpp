// Projection matrices and point conversions, written out directly so round trips stay exact.
#include "engine/math/Projection.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

namespace {

// Half size of the view at distance 1 (perspective) or at any distance (orthographic).
glm::vec2 halfView(const CameraLens& lens) {
    // The tangent of half the vertical angle gives the half height at distance 1: for 60 degrees,
    // tan(30°) is about 0.577, and with aspect 16/9 the half width is about 1.026. The
    // orthographic size is already a half height, so it is used as it stands.
    const float h =
        lens.orthographic ? lens.orthographicSize : std::tan(glm::radians(lens.fieldOfView) * 0.5f);
    return {h * lens.aspect, h};
}

// Raises each component to at least one pixel, so a zero-sized screen cannot cause a division by
// zero. Both screen conversions use it, which keeps them inverse to each other.
glm::vec2 safeSize(const glm::vec2& size) { return glm::max(size, glm::vec2(1.0f)); }

} // namespace

glm::mat4 projectionMatrix(const CameraLens& lens) {
    if (lens.orthographic) {
        const glm::vec2 h = halfView(lens);
        return glm::ortho(-h.x, h.x, -h.y, h.y, lens.nearClipPlane, lens.farClipPlane);
    }
    return glm::perspective(glm::radians(lens.fieldOfView), lens.aspect, lens.nearClipPlane,
                            lens.farClipPlane);
}

glm::mat4 worldToCameraMatrix(const CameraPose& pose) {
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation);
    // The rightmost factor acts first: the point goes into the camera's space, then z is negated,
    // so a point 5 units ahead ends at z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::vec3 worldToViewportPoint(const CameraLens& lens, const CameraPose& pose, const glm::vec3& world) {
    const glm::vec3 c = glm::inverse(pose.rotation) * (world - pose.position);
    const glm::vec2 h = halfView(lens);
    // A point in the camera's own plane has no perspective projection; it lands at infinity.
    const float depth = lens.orthographic ? 1.0f : c.z;
    // Points behind a perspective camera have negative depth, so x and y come out mirrored;
    // callers must look at the returned z to tell.
    const glm::vec2 ndc(c.x / (depth * h.x), c.y / (depth * h.y));
    return {ndc * 0.5f + 0.5f, c.z};
}

glm::vec3 viewportToWorldPoint(const CameraLens& lens, const CameraPose& pose, const glm::vec3& viewport) {
    const glm::vec2 h = halfView(lens);
    const float depth = lens.orthographic ? 1.0f : viewport.z;
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    // Multiplying by depth undoes the division in worldToViewportPoint. In perspective, a viewport
    // z of 0 gives the camera position whatever x and y are.
    const glm::vec3 c(ndc.x * depth * h.x, ndc.y * depth * h.y, viewport.z);
    return pose.position + pose.rotation * c;
}

Ray viewportPointToRay(const CameraLens& lens, const CameraPose& pose, const glm::vec2& viewport) {
    const glm::vec3 origin = viewportToWorldPoint(lens, pose, {viewport, lens.nearClipPlane});
    if (lens.orthographic) return Ray(origin, pose.forward());
    // The direction is the step from the eye to the near-plane point, so it needs a non-zero
    // nearClipPlane.
    return Ray(origin, origin - pose.position);
}

glm::vec3 worldToScreenPoint(const CameraLens& lens, const CameraPose& pose, const glm::vec3& world,
                             const glm::vec2& screenSize) {
    const glm::vec3 v = worldToViewportPoint(lens, pose, world);
    return {glm::vec2(v) * safeSize(screenSize), v.z};
}

glm::vec3 screenToWorldPoint(const CameraLens& lens, const CameraPose& pose, const glm::vec3& screen,
                             const glm::vec2& screenSize) {
    return viewportToWorldPoint(lens, pose, {glm::vec2(screen) / safeSize(screenSize), screen.z});
}

Ray screenPointToRay(const CameraLens& lens, const CameraPose& pose, const glm::vec2& screen,
                     const glm::vec2& screenSize) {
    return viewportPointToRay(lens, pose, screen / safeSize(screenSize));
}

} // namespace engine
