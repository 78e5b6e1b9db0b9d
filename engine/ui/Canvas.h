// The root of a user-interface tree: how it is drawn, its reference resolution and the scale to the screen.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Overlay: drawn on top of everything. Camera: drawn through a camera at planeDistance, so 3-D views can
// appear with it. Both cover the whole screen, so layout and hit testing are the same in either mode.
enum class CanvasRenderMode { Overlay, Camera };

class Canvas : public Cloneable<Canvas> {
  public:
    Canvas() = default;
    Canvas(glm::vec2 referenceResolution, float matchWidthOrHeight)
        : referenceResolution_(referenceResolution), match_(matchWidthOrHeight) {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    CanvasRenderMode renderMode() const { return renderMode_; }
    void setRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
    // The camera object of camera mode (kept for the renderer; none falls back to overlay drawing).
    const Ref<GameObject>& worldCamera() const { return worldCamera_; }
    void setWorldCamera(Ref<GameObject> camera) { worldCamera_ = std::move(camera); }
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float distance) { planeDistance_ = distance; }

    // Higher sort orders are drawn later, on top, and get the taps first.
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    glm::vec2 referenceResolution() const { return referenceResolution_; }
    // Non-positive sizes are refused (logged) and the old one is kept.
    void setReferenceResolution(glm::vec2 resolution);
    // 0 scales with the screen's width, 1 with its height, between blends the two (in log space).
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);

    // Screen pixels per canvas unit, from the current engine::Screen size.
    float scaleFactor() const;
    // The canvas in canvas units: the screen divided by the scale factor.
    glm::vec2 size() const;
    UIRect rect() const { return {glm::vec2(0.0f), size()}; }
    glm::vec2 canvasToScreen(glm::vec2 p) const { return p * scaleFactor(); }
    glm::vec2 screenToCanvas(glm::vec2 px) const { return px / scaleFactor(); }

    // The outermost canvas above or on the object; nullptr when it is in no canvas.
    static Canvas* rootCanvasOf(const GameObject& object);

  private:
    bool enabled_ = true;
    CanvasRenderMode renderMode_ = CanvasRenderMode::Overlay;
    Ref<GameObject> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortOrder_ = 0;
    glm::vec2 referenceResolution_{720.0f, 1280.0f};
    float match_ = 0.5f;
};

} // namespace engine
