// Pointer to widgets: presses pick the top-most target, releases over the same button click it.
#include "engine/ui/UIEventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

namespace {

// One slot shared by all event systems: onUpdate claims it, onDeactivate empties it.
Ref<UIEventSystem>& workingSystem() {
    static Ref<UIEventSystem> working;
    return working;
}

// The nearest enabled button on the object or above it.
Button* buttonFor(GameObject* hit) {
    // The hit is often a label or image inside the button, so the walk goes up; a disabled button
    // is passed over for an enabled one above it. A null hit gives null.
    for (GameObject* o = hit; o; o = o->parent())
        if (Button* b = o->getComponent<Button>(); b && b->enabled()) return b;
    return nullptr;
}

template <class T> T* nearestActive(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (T* t = o->getComponent<T>(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

} // namespace

// At 320 dpi the default is 20 pixels. An explicit 0 is kept, so the slightest movement drags.
float UIEventSystem::dragThreshold() const {
    return dragThreshold_ >= 0.0f ? dragThreshold_ : 10.0f * Screen::dpi() / 160.0f;
}

void UIEventSystem::onUpdate() {
    auto& working = workingSystem();
    // The reference writes to the shared slot, so a system that takes over handles the pointer in
    // this same frame.
    if (!working || !working->isActiveAndEnabled()) working = Ref<UIEventSystem>(this);
    if (working.get() != this) return;
    Process(UIPointer::read());
}

void UIEventSystem::onDeactivate() {
    pressed_ = dragging_ = false;
    pressButton_.reset();
    pressScroll_.reset();
    // A waiting system must not evict the working one, hence the check.
    if (workingSystem().get() == this) workingSystem().reset();
}

void UIEventSystem::Process(const UIPointer& pointer) {
    if (pointer.pressed) press(pointer.position);
    // Needs a press this system saw itself: a pointer already down when it took over does nothing.
    if (pressed_ && pointer.held) {
        ScrollView* scroll = pressScroll_.get();
        // BeginDrag gets the press position and Drag the current one in the same frame, so travel
        // within the threshold is not lost.
        if (!dragging_ && scroll && scroll->isActiveAndEnabled() &&
            glm::distance(pointer.position, pressPosition_) > dragThreshold()) {
            dragging_ = true;
            pressButton_.reset(); // a drag is never a click
            scroll->BeginDrag(pressPosition_);
        }
        if (dragging_ && scroll) scroll->Drag(pointer.position);
    }
    // Last, so a press and release arriving in one frame still click.
    if (pointer.released) release(pointer);
}

void UIEventSystem::press(glm::vec2 position) {
    GameObject* hit = UIRaycaster::hit(position);
    pressed_ = true;
    dragging_ = false;
    pressPosition_ = position;
    Button* button = buttonFor(hit);
    // A button that is not clickable takes the press and does nothing with it.
    pressButton_ = button && button->isClickable() ? Ref<Button>(button) : Ref<Button>();
    // Kept alongside the button: later movement decides between scroll and click.
    pressScroll_ = Ref<ScrollView>(nearestActive<ScrollView>(hit));

    InputField* field = nearestActive<InputField>(hit);
    // A non-interactable field counts as none, so pressing it still takes focus from the current
    // field.
    if (field && !field->interactable()) field = nullptr;
    if (InputField* current = InputField::focused(); current && current != field)
        current->DeactivateInputField();
    if (field) field->ActivateInputField();
}

void UIEventSystem::release(const UIPointer& pointer) {
    if (dragging_) {
        if (ScrollView* scroll = pressScroll_.get()) scroll->EndDrag();
    } else if (Button* pressed = pressButton_.get(); pressed && pressed_ && !pointer.canceled) {
        // Released over the same button, still the top-most: a click.
        if (buttonFor(UIRaycaster::hit(pointer.position)) == pressed) pressed->Click();
    }
    // Cleared after Click, so its callbacks can still see pressedButton().
    pressed_ = dragging_ = false;
    pressButton_.reset();
    pressScroll_.reset();
}

} // namespace engine
