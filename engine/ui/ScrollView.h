// A horizontal scroll view: dragging moves its content's x inside the viewport, clamped to the content's
// edges.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The content never leaves a gap inside the viewport: its left edge stays at or left of the viewport's left
// edge and its right edge at or right of the viewport's right edge (content narrower than the viewport sits
// at the left). The clamp also applies each frame, after the behaviours' updates, to positions set by code.
// The event system drives the drags; after a drag the content glides on and slows down (inertia), on real
// time so a paused game still scrolls.
class ScrollView : public Cloneable<ScrollView, Behaviour> {
  public:
    ScrollView() = default;

    const Ref<RectTransform>& content() const { return content_; }
    void setContent(Ref<RectTransform> content) { content_ = std::move(content); }
    // The visible window; none means the scroll view's own rectangle.
    void setViewport(Ref<RectTransform> viewport) { viewport_ = std::move(viewport); }
    RectTransform* viewport() const;

    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    // The fraction of the glide speed left after one second.
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float rate) { decelerationRate_ = rate; }
    float velocity() const { return velocity_; }

    // 0: content's left edge at the viewport's left; 1: right edge at the viewport's right.
    float normalizedPosition() const;
    void setNormalizedPosition(float position);

    // Called by the event system with screen pixels.
    void BeginDrag(glm::vec2 screenPoint);
    void Drag(glm::vec2 screenPoint);
    void EndDrag();
    bool dragging() const { return dragging_; }

    void remapReferences(const CloneMap& map) override;

  protected:
    void onLateUpdate() override;
    void onDeactivate() override;

  private:
    // Moves the content by up to this many canvas units (clamped); returns how far it moved.
    float moveBy(float canvasDelta);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float velocity_ = 0.0f; // canvas units per second
    bool dragging_ = false;
    float dragStartPointerX_ = 0.0f;
    float dragStartContentX_ = 0.0f; // canvas units
    float dragMovedSinceFrame_ = 0.0f;
};

} // namespace engine
