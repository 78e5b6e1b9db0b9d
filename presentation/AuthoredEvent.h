// An event list authored on an object: named handlers on target objects, plus callbacks added in code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UICallbacks.h"

class AuthoredEvent {
  public:
    AuthoredEvent() = default;
    // A copy (a cloned object) keeps the named handlers; callbacks added in code stay with the original.
    AuthoredEvent(const AuthoredEvent& other) : named_(other.named_) {}
    AuthoredEvent& operator=(const AuthoredEvent&) = delete;

    void AddListener(std::function<void()> callback) { callbacks_.AddListener(std::move(callback)); }
    // Calls target->sendMessage(handler) when invoked.
    void AddNamedHandler(engine::Ref<engine::GameObject> target, std::string handler);
    int listenerCount() const { return callbacks_.listenerCount() + static_cast<int>(named_.size()); }

    // Code callbacks first, then the named handlers, in the order added. A gone target or a handler nobody
    // defines is logged and skipped.
    void Invoke() const;

    // Points named handlers whose target was cloned along at the copy.
    void remapReferences(const engine::CloneMap& map);

  private:
    struct NamedHandler {
        engine::Ref<engine::GameObject> target;
        std::string name;
    };
    engine::UICallbacks<> callbacks_;
    std::vector<NamedHandler> named_;
};
