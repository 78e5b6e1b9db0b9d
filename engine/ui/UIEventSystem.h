// The behaviour a scene with a user interface carries: each frame it follows the pointer (touch 0 or the
// mouse) and turns it into clicks, scroll drags and input-field focus.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UIPointer.h"

namespace engine {

class Button;
class InputField;
class ScrollView;

// A click is a press and a release over the same clickable button, the top-most target under the pointer both
// times (see UIRaycaster for the order). A press that drags further than dragThreshold over a scroll view
// scrolls it instead and clicks nothing.
//
// The widgets never consume input: engine::Input reads the same for everyone, so a press on a button is also
// a press for game code that reads raw touches and the pointer (the tools do). Game code that must ignore
// presses on the interface asks UIRaycaster::hit itself.
//
// Only one event system works at a time: the first active one; others wait until it goes.
class UIEventSystem : public Cloneable<UIEventSystem, Behaviour> {
  public:
    UIEventSystem() = default;
    UIEventSystem(const UIEventSystem& other)
        : Cloneable<UIEventSystem, Behaviour>(other), dragThreshold_(other.dragThreshold_) {}

    // Screen pixels; below 0 means "scale 10 pixels by the screen's dpi / 160", the default.
    float dragThreshold() const;
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // One frame's pointer; onUpdate calls it with UIPointer::read(). Public for tools that feed their own.
    void Process(const UIPointer& pointer);

    // The button pressed and not yet released, if any.
    Button* pressedButton() const { return pressButton_.get(); }

  protected:
    void onUpdate() override;
    void onDeactivate() override;

  private:
    void press(glm::vec2 position);
    void release(const UIPointer& pointer);

    float dragThreshold_ = -1.0f;
    bool pressed_ = false;
    bool dragging_ = false;
    glm::vec2 pressPosition_{0.0f};
    Ref<Button> pressButton_;
    Ref<ScrollView> pressScroll_;
};

} // namespace engine
