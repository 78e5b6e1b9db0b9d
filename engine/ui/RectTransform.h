// The rectangle of a user-interface object: anchors in its parent's rectangle, a pivot, a size and a
// position, laid out in canvas units and mapped to screen pixels.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;

// Layout: the anchors are fractions of the parent rectangle (0,0 bottom-left, 1,1 top-right); the rectangle's
// size is the anchors' span plus sizeDelta; its pivot sits at anchoredPosition from the anchor reference
// point (the anchors' span at the pivot's fractions).
//
// The object's Transform stays the truth for tweens and game code: its local x/y is the pivot's position from
// the parent rectangle's pivot, in the parent's canvas units. Moving the local position moves
// anchoredPosition by the same amount; a parent that changes size (a new screen size) keeps anchoredPosition
// and the local position follows at the next layout query (a read of the rectangle or a change through this
// component). The local scale (x, y) of this object and of every ancestor up to the canvas scales the
// rectangle about its pivot, children included, as a scale tween expects; the canvas object's own scale and
// any rotation are not applied.
class RectTransform : public Cloneable<RectTransform> {
  public:
    RectTransform() = default;

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(glm::vec2 a);
    void setAnchorMax(glm::vec2 a);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    void setPivot(glm::vec2 p);
    void setSizeDelta(glm::vec2 s);

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);
    // setAnchors, setSizeDelta and setAnchoredPosition in one layout pass, with the same result (a scene's
    // build places thousands of rectangles).
    void setPlacement(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
                      glm::vec2 anchoredPosition);

    // The rectangle in its own space, relative to the pivot, before any scale (its size is the laid-out
    // size).
    UIRect rect() const;
    glm::vec2 size() const { return rect().size(); }
    // The drawn rectangle in canvas units of the root canvas, scales applied.
    UIRect canvasRect() const;
    // The drawn rectangle in screen pixels, origin bottom-left.
    UIRect screenRect() const;
    bool containsScreenPoint(glm::vec2 px) const { return screenRect().contains(px); }

    // The root canvas this rectangle is laid out in; nullptr outside any canvas (then the screen is its
    // parent).
    Canvas* canvas() const;

    // The frame a child is laid out in: size and pivot, where the pivot lands in canvas units, and canvas
    // units per local unit.
    struct Frame {
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.5f};
        glm::vec2 origin{0.0f};
        glm::vec2 scale{1.0f};
    };
    Frame frame() const;
    // The frame an object's children are laid out in: its rectangle, or the canvas, or (for objects with
    // neither) the frame of its parent; the screen at the top.
    static Frame frameOf(const GameObject* object);
    // This rectangle's frame inside its parent's (bringing its position into agreement on the way).
    Frame frameIn(const Frame& parent) const;

  private:
    template <class Change> void relayout(Change change);
    // Brings anchoredPosition and the local position into agreement (see above) and returns the anchor
    // reference point, in the parent's space from its pivot.
    glm::vec2 sync(const Frame& parent, glm::vec2& size) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    mutable glm::vec2 anchoredPosition_{0.0f};
    // The local x/y last written by the layout; objects are made at the origin, so 0 means untouched.
    mutable glm::vec2 lastLocal_{0.0f};
};

} // namespace engine
