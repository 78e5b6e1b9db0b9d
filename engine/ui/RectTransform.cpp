// Rectangle layout through the parent chain, and the agreement between anchored and local positions.
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Works out rectangles on demand by climbing the parent chain: frame() asks frameOf() for the
// parent's frame, which comes from the root canvas, the nearest RectTransform above or, failing
// both, the screen. sync() then places the pivot and settles whether the anchored or the local
// position gives way. Because of that, even const queries may write the Transform and the two
// mutable fields. Setters go through relayout(), and the rectangle getters convert the resulting
// frame.
RectTransform::Frame screenFrame() {
    const glm::vec2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return {size, glm::vec2(0.5f), size * 0.5f, glm::vec2(1.0f)};
}
bool isRootCanvas(const GameObject& object) {
    const Canvas* c = object.getComponent<Canvas>();
    // A canvas nested in another one is not a root, so it is laid out like an ordinary rectangle.
    return c && (!object.parent() || !Canvas::rootCanvasOf(*object.parent()));
}
} // namespace

// Each change first takes in any outside move of the local position, then writes the new layout back.
template <class Change> void RectTransform::relayout(Change change) {
    // Without this first pass, the one after the change would take an outside move for newer and
    // overwrite a position just set by setAnchoredPosition.
    frame();
    change();
    frame();
}

void RectTransform::setAnchorMin(glm::vec2 a) {
    relayout([&] { anchorMin_ = a; });
}
void RectTransform::setAnchorMax(glm::vec2 a) {
    relayout([&] { anchorMax_ = a; });
}
void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    relayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::setPivot(glm::vec2 p) {
    relayout([&] { pivot_ = p; });
}
void RectTransform::setSizeDelta(glm::vec2 s) {
    relayout([&] { sizeDelta_ = s; });
}

namespace {
// The rectangles a frame is built from, nearest first, and what the outermost of them is laid out in: one
// walk up the parent chain (a layout query per level of it made building deep screens quadratic).
struct LayoutChain {
    std::vector<const RectTransform*> rects;
    RectTransform::Frame base;
};

// From `object` up: every rectangle until the root canvas (the topmost canvas of the chain), whose frame
// is the base; the screen when there is none.
void collectChain(const GameObject* object, LayoutChain& chain) {
    const GameObject* root = nullptr;
    for (const GameObject* o = object; o; o = o->parent())
        if (o->getComponent<Canvas>()) root = o;
    for (const GameObject* o = object; o; o = o->parent()) {
        if (o == root) {
            const glm::vec2 size = o->getComponent<Canvas>()->size();
            chain.base = {size, glm::vec2(0.5f), size * 0.5f, glm::vec2(1.0f)};
            return;
        }
        if (const RectTransform* rt = o->getComponent<RectTransform>()) chain.rects.push_back(rt);
    }
    chain.base = screenFrame();
}

RectTransform::Frame layOut(const LayoutChain& chain) {
    RectTransform::Frame f = chain.base;
    for (auto it = chain.rects.rbegin(); it != chain.rects.rend(); ++it) f = (*it)->frameIn(f);
    return f;
}
} // namespace

RectTransform::Frame RectTransform::frameOf(const GameObject* object) {
    LayoutChain chain;
    collectChain(object, chain);
    return layOut(chain);
}

RectTransform::Frame RectTransform::frameIn(const Frame& parent) const {
    glm::vec2 size;
    sync(parent, size);
    const glm::vec3 local = transform().localPosition();
    const glm::vec3 scale = transform().localScale();
    return {size, pivot_, parent.origin + parent.scale * glm::vec2(local), parent.scale * glm::vec2(scale)};
}

glm::vec2 RectTransform::sync(const Frame& parent, glm::vec2& size) const {
    const glm::vec2 parentMin = -parent.pivot * parent.size;
    const glm::vec2 aMin = parentMin + anchorMin_ * parent.size;
    const glm::vec2 aMax = parentMin + anchorMax_ * parent.size;
    // With a parent 720 wide, anchors 0 to 1 and sizeDelta -40 the width is 680; equal anchors
    // leave sizeDelta alone as the size.
    size = aMax - aMin + sizeDelta_;
    const glm::vec2 reference = aMin + (aMax - aMin) * pivot_;

    Transform& t = transform();
    const glm::vec3 local = t.localPosition();
    // Someone else moved the object (a tween, game code): their position wins.
    if (glm::vec2(local) != lastLocal_) anchoredPosition_ = glm::vec2(local) - reference;
    // Say a right-anchored child has anchoredPosition -20 in a centre-pivot parent. When the
    // parent grows from 720 to 800, the reference goes from 360 to 400 and the local x from 340 to
    // 380.
    const glm::vec2 wanted = reference + anchoredPosition_;
    if (glm::vec2(local) != wanted) t.setLocalPosition({wanted.x, wanted.y, local.z});
    lastLocal_ = glm::vec2(t.localPosition());
    return reference;
}

RectTransform::Frame RectTransform::frame() const { return frameOf(&gameObject()); }

glm::vec2 RectTransform::anchoredPosition() const {
    frame();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    // The root canvas never reaches sync(), so a position set there would have no effect.
    if (isRootCanvas(gameObject())) return;
    relayout([&] { anchoredPosition_ = p; });
}

void RectTransform::setPlacement(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
                                 glm::vec2 anchoredPosition) {
    const bool rootCanvas = isRootCanvas(gameObject());
    relayout([&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        sizeDelta_ = sizeDelta;
        if (!rootCanvas) anchoredPosition_ = anchoredPosition;
    });
}

UIRect RectTransform::rect() const {
    const Frame f = frame();
    return {-f.pivot * f.size, (glm::vec2(1.0f) - f.pivot) * f.size};
}

UIRect RectTransform::canvasRect() const {
    const Frame f = frame();
    const glm::vec2 a = f.origin + f.scale * (-f.pivot * f.size);
    const glm::vec2 b = f.origin + f.scale * ((glm::vec2(1.0f) - f.pivot) * f.size);
    // A negative scale mirrors the rectangle; keep min below max.
    return {glm::min(a, b), glm::max(a, b)};
}

UIRect RectTransform::screenRect() const {
    const UIRect r = canvasRect();
    const Canvas* c = canvas();
    // Outside a canvas the layout starts from the screen frame, which is already in pixels.
    const float s = c ? c->scaleFactor() : 1.0f;
    return {r.min * s, r.max * s};
}

Canvas* RectTransform::canvas() const { return Canvas::rootCanvasOf(gameObject()); }

} // namespace engine
