// Button clicks: code callbacks first, then the authored named handlers through sendMessage.
#include "engine/ui/Button.h"

#include "engine/core/Log.h"

namespace engine {

// Runs the code callbacks and then the named handlers, provided isClickable passes. A named
// handler is stored as a target and a name and resolved at each click, so a target that has gone
// is logged and skipped. In a clone, remapReferences passes each copied target through the clone
// map.
Button::Button(const Button& other)
    : Cloneable<Button>(other), enabled_(other.enabled_), interactable_(other.interactable_),
      named_(other.named_) {}

bool Button::isClickable() const { return enabled_ && interactable_ && gameObject().activeInHierarchy(); }

void Button::AddNamedHandler(Ref<GameObject> target, std::string handler) {
    named_.push_back({std::move(target), std::move(handler)});
}

bool Button::Click() {
    // Checked once, so a callback that disables the button does not stop the handlers still to
    // run.
    if (!isClickable()) return false;
    onClick.Invoke();
    // A handler may change the list (a popup rebinding its button): walk a copy.
    const auto named = named_;
    for (const auto& h : named) {
        GameObject* target = h.target.get();
        if (!target) {
            Log::error("Button '" + gameObject().name() + "': the target of handler '" + h.name +
                       "' is gone");
            continue;
        }
        // The try covers a single handler, so one that throws a standard exception is logged and
        // the rest still run; the onClick callbacks run outside it.
        try {
            if (!target->sendMessage(h.name))
                Log::error("Button '" + gameObject().name() + "': no behaviour on '" + target->name() +
                           "' handles '" + h.name + "'");
        } catch (const std::exception& e) {
            Log::error("Button '" + gameObject().name() + "': handler '" + h.name + "' failed: " + e.what());
        }
    }
    // True even if handlers failed or were missing: it tells that the click was accepted.
    return true;
}

void Button::remapReferences(const CloneMap& map) {
    for (auto& h : named_) h.target = map.remap(h.target);
}

} // namespace engine
