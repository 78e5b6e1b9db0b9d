// A tappable widget: when clicked (pressed and released over it) it calls its click handlers in order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UICallbacks.h"

namespace engine {

// A button's own rectangle always takes taps (it needs no image); the event system finds the nearest button
// on or above the tapped object, so an icon or label inside a button clicks it.
class Button : public Cloneable<Button> {
  public:
    Button() = default;
    // A copy keeps the authored named handlers (pointed at the copy where the target was copied too);
    // callbacks added in code stay with the original.
    Button(const Button& other);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // A button that is not interactable still covers what lies below it, but never clicks.
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Enabled, interactable and on an object active in the hierarchy.
    bool isClickable() const;

    // Callbacks added in code, called in the order added, before the named handlers.
    UICallbacks<> onClick;

    // The authored form: a click calls target->sendMessage(handler). A gone target or a handler nobody
    // defines is logged as an error.
    void AddNamedHandler(Ref<GameObject> target, std::string handler);
    void RemoveNamedHandlers() { named_.clear(); }
    int namedHandlerCount() const { return static_cast<int>(named_.size()); }

    // Runs every handler, as a click does; nothing when the button is not clickable. Returns whether it ran.
    bool Click();

    void remapReferences(const CloneMap& map) override;

  private:
    struct NamedHandler {
        Ref<GameObject> target;
        std::string name;
    };
    bool enabled_ = true;
    bool interactable_ = true;
    std::vector<NamedHandler> named_;
};

} // namespace engine
