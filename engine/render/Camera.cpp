// Camera lens and pose from the component's settings and its object's transform.
#include "engine/render/Camera.h"

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

// The floor of one pixel per axis keeps a zero-sized screen or texture from reaching the divisions
// in aspect and ScreenToViewport.
glm::vec2 Camera::targetSize() const {
    if (!targetTexture.empty()) return glm::max(glm::vec2(targetTextureSize), glm::vec2(1.0f));
    return glm::max(glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
                    glm::vec2(1.0f));
}

glm::vec2 Camera::pixelOrigin() const { return glm::vec2(rect.x, rect.y) * targetSize(); }

glm::vec2 Camera::pixelSize() const {
    // A collapsed rect would divide by zero in every conversion.
    return glm::max(glm::vec2(rect.width, rect.height) * targetSize(), glm::vec2(1.0f));
}

// Follows the rect, not the whole target: the left half of an 800x600 screen is 400x600, about
// 0.67.
float Camera::aspect() const {
    const glm::vec2 size = pixelSize();
    return size.x / size.y;
}

// Built afresh on each call, so a changed field, rect or screen size takes effect at the next
// conversion.
CameraLens Camera::lens() const {
    CameraLens l;
    l.orthographic = orthographic();
    l.fieldOfView = fieldOfView;
    l.orthographicSize = orthographicSize;
    l.nearClipPlane = nearClipPlane;
    l.farClipPlane = farClipPlane;
    l.aspect = aspect();
    return l;
}

CameraPose Camera::pose() const { return {transform().position(), transform().rotation()}; }

// The engine:: prefix is needed: inside the class the bare name finds this member, which takes no
// lens.
glm::mat4 Camera::projectionMatrix() const { return engine::projectionMatrix(lens()); }

glm::mat4 Camera::worldToCameraMatrix() const { return engine::worldToCameraMatrix(pose()); }

// With rect x and width 0.5 on an 800 pixel wide target, pixel 600 gives (600 - 400) / 400 = 0.5.
// Nothing is clamped, so pixels outside the rect land outside 0..1.
glm::vec2 Camera::ScreenToViewport(glm::vec2 pixel) const { return (pixel - pixelOrigin()) / pixelSize(); }

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const { return ViewportPointToRay(ScreenToViewport(pixel)); }

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    return viewportPointToRay(lens(), pose(), viewport);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return worldToViewportPoint(lens(), pose(), world);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    return viewportToWorldPoint(lens(), pose(), viewport);
}

// Undoes ScreenToViewport for x and y; z stays a distance and is not scaled to pixels, so the
// result can go straight back into ScreenToWorldPoint.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {pixelOrigin() + glm::vec2(v) * pixelSize(), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint({ScreenToViewport(glm::vec2(screen)), screen.z});
}

// Searches by tag on every call and keeps no cached pointer. Disabled cameras are passed over,
// even when another one sits on the same object, and callers must handle null.
Camera* Camera::main() {
    for (GameObject* object : FindObjectsWithTag("MainCamera"))
        for (Camera* camera : object->getComponents<Camera>())
            if (camera->enabled()) return camera;
    return nullptr;
}

} // namespace engine
