// Invoking an authored event list.
#include "presentation/AuthoredEvent.h"

#include "engine/core/Log.h"

// Named handlers are stored as a target and a message name and are resolved only when the event
// runs. A target may therefore vanish or be cloned in the meantime: Invoke checks each one, and
// remapReferences redirects them after a clone.
void AuthoredEvent::AddNamedHandler(engine::Ref<engine::GameObject> target, std::string handler) {
    named_.push_back({std::move(target), std::move(handler)});
}

void AuthoredEvent::Invoke() const {
    callbacks_.Invoke();
    const auto named = named_; // a handler may change the list
    // Since the copy is walked, a handler added during this pass first runs at the next Invoke.
    for (const NamedHandler& handler : named) {
        engine::GameObject* target = handler.target.get();
        if (!target) {
            engine::Log::error("event handler " + handler.name + ": target is gone");
            continue;
        }
        if (!target->sendMessage(handler.name))
            engine::Log::error("event handler " + handler.name + ": nothing on " + target->name() +
                               " handles it");
    }
}

void AuthoredEvent::remapReferences(const engine::CloneMap& map) {
    for (NamedHandler& handler : named_) handler.target = map.remap(handler.target);
}
