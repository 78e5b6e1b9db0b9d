// A camera as data for the renderer: lens, clearing, draw order, layers, target and viewport, plus the
// conversions between screen, viewport and world points.
#pragma once

#include "engine/math/Projection.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace engine {

enum class CameraProjection { Perspective, Orthographic };
enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

// Part of the target (screen or render texture) a camera draws into, in 0..1 from the bottom left.
struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

class Camera : public Cloneable<Camera> {
  public:
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    CameraProjection projection = CameraProjection::Perspective;
    float fieldOfView = 60.0f;     // vertical, degrees
    float orthographicSize = 5.0f; // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Cameras draw in increasing depth; a higher one draws over a lower one.
    float depth = 0.0f;
    // Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask = kEverything;
    // Name of the render texture drawn into; empty draws to the screen.
    std::string targetTexture;
    // Pixel size of that render texture (the screen's size is used without one).
    glm::ivec2 targetTextureSize{512, 512};
    ViewportRect rect;

    bool orthographic() const { return projection == CameraProjection::Orthographic; }
    bool drawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
    }

    // The target's size in pixels (screen or render texture) and the part of it this camera covers.
    glm::vec2 targetSize() const;
    glm::vec2 pixelOrigin() const;
    glm::vec2 pixelSize() const;
    float aspect() const;

    CameraLens lens() const;
    CameraPose pose() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 worldToCameraMatrix() const;

    // Screen points are pixels of the target with (0, 0) at the bottom left; viewport points run 0..1 over
    // this camera's rect, with z the distance in front of the camera.
    Ray ScreenPointToRay(glm::vec2 pixel) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec2 ScreenToViewport(glm::vec2 pixel) const;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

  private:
    bool enabled_ = true;
};

} // namespace engine
