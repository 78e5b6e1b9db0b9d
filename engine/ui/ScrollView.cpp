// Scroll view dragging, clamping and the glide after release.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
float canvasScale(const RectTransform& rt) {
    const Canvas* c = rt.canvas();
    return c ? c->scaleFactor() : 1.0f;
}
} // namespace

RectTransform* ScrollView::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject().getComponent<RectTransform>();
}

float ScrollView::moveBy(float canvasDelta) {
    RectTransform* content = content_.get();
    RectTransform* view = viewport();
    if (!content || !view) return 0.0f;
    const UIRect c = content->canvasRect();
    const UIRect v = view->canvasRect();
    const float lowest = v.max.x - c.max.x;  // as far left as it goes
    const float highest = v.min.x - c.min.x; // as far right as it goes
    const float applied = lowest <= highest ? std::clamp(canvasDelta, lowest, highest) : highest;
    if (applied == 0.0f) return 0.0f;
    // Canvas units to the content's local units: undo the scales above it.
    const float parentScale = RectTransform::frameOf(content->gameObject().parent()).scale.x;
    if (parentScale == 0.0f) return 0.0f;
    glm::vec2 p = content->anchoredPosition();
    p.x += applied / parentScale;
    content->setAnchoredPosition(p);
    return applied;
}

float ScrollView::normalizedPosition() const {
    const RectTransform* content = content_.get();
    const RectTransform* view = viewport();
    if (!content || !view) return 0.0f;
    const UIRect c = content->canvasRect();
    const UIRect v = view->canvasRect();
    const float range = c.width() - v.width();
    if (range <= 0.0f) return 0.0f;
    return (v.min.x - c.min.x) / range;
}

void ScrollView::setNormalizedPosition(float position) {
    const RectTransform* content = content_.get();
    const RectTransform* view = viewport();
    if (!content || !view) return;
    const UIRect c = content->canvasRect();
    const UIRect v = view->canvasRect();
    const float range = std::max(c.width() - v.width(), 0.0f);
    const float targetMin = v.min.x - std::clamp(position, 0.0f, 1.0f) * range;
    velocity_ = 0.0f;
    moveBy(targetMin - c.min.x);
}

void ScrollView::BeginDrag(glm::vec2 screenPoint) {
    dragging_ = true;
    velocity_ = 0.0f;
    dragStartPointerX_ = screenPoint.x;
    dragStartContentX_ = content_ ? content_->canvasRect().min.x : 0.0f;
    dragMovedSinceFrame_ = 0.0f;
}

void ScrollView::Drag(glm::vec2 screenPoint) {
    if (!dragging_) return;
    RectTransform* content = content_.get();
    if (!content) return;
    // The content follows the finger from where both were at the press; past an edge it waits there, and
    // picks the finger up again where they meet on the way back.
    const float wantedMinX =
        dragStartContentX_ + (screenPoint.x - dragStartPointerX_) / canvasScale(*content);
    dragMovedSinceFrame_ += moveBy(wantedMinX - content->canvasRect().min.x);
}

void ScrollView::EndDrag() {
    dragging_ = false;
    if (!inertia_) velocity_ = 0.0f;
}

void ScrollView::onLateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    if (dragging_) {
        // The glide speed follows the finger, smoothed over a few frames.
        if (dt > 0.0f) velocity_ = velocity_ * 0.5f + (dragMovedSinceFrame_ / dt) * 0.5f;
        dragMovedSinceFrame_ = 0.0f;
    } else if (velocity_ != 0.0f && dt > 0.0f) {
        velocity_ *= std::pow(std::clamp(decelerationRate_, 0.0f, 1.0f), dt);
        if (std::abs(velocity_) < 1.0f) velocity_ = 0.0f;
        const float wanted = velocity_ * dt;
        // Reaching an edge ends the glide.
        if (moveBy(wanted) != wanted) velocity_ = 0.0f;
    }
    moveBy(0.0f); // keeps positions set by code inside the bounds
}

void ScrollView::onDeactivate() {
    dragging_ = false;
    velocity_ = 0.0f;
}

void ScrollView::remapReferences(const CloneMap& map) {
    content_ = map.remap(content_);
    viewport_ = map.remap(viewport_);
}

} // namespace engine
