// A component with game logic: the runtime calls its lifecycle hooks in the order written in
// docs/lifecycle.md.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class Collider;
class Lifecycle;

class Behaviour : public Component {
  public:
    Behaviour() { isBehaviour_ = true; }
    // A copy starts a fresh life: no calls made yet, no sequences, no subscriptions.
    Behaviour(const Behaviour& other)
        : Component(other), enabled_(other.enabled_), frameCalls_(other.frameCalls_) {
        isBehaviour_ = true;
    }
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    // Disabling stops the per-frame calls (deactivation hook); the behaviour's sequences go on.
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and activated.
    bool isActiveAndEnabled() const { return life_.active; }

    // Timed sequences, owned by this behaviour, stopped when its object is deactivated or destroyed.
    // A sequence runs at once up to its first wait. On an inactive object nothing starts (an error is
    // logged).
    SequenceHandle StartSequence(Sequence sequence) { return StartSequence({}, std::move(sequence)); }
    SequenceHandle StartSequence(std::string name, Sequence sequence);
    // Stops every running sequence started under this name.
    void StopSequence(std::string_view name);
    void StopAllSequences();
    bool IsRunning(std::string_view name) const;

    // Delayed calls by name, on game time; they go on while the object is inactive and end with the
    // behaviour.
    void Invoke(std::string name, float seconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Subscribes a method to a game event while this behaviour is activated: added at each activation,
    // removed at each deactivation, so no listener outlives its behaviour.
    template <class T, class... Args>
    void ListenWhileActive(Event<Args...>& event, void (T::*method)(Args...)) {
        T* self = static_cast<T*>(this);
        subscriptions_.push_back({[&event, self, method] { event.add(self, method); },
                                  [&event, self, method] { event.remove(self, method); }});
        if (life_.active) subscriptions_.back().add();
    }

    // Named handlers, for authored buttons and animation events that call a method by its name.
    void DefineMessage(std::string name, std::function<void()> handler);
    // Runs the handler of that name; false when this behaviour has none.
    bool ReceiveMessage(std::string_view name);

  protected:
    // Behaviours with no per-frame, physics-step or late work say so once, in their constructor, and stay out
    // of those passes (colliders, masks, thousands of paint cells).
    void setNoFrameCalls() { frameCalls_ = false; }

    // Once, when the object is first active in the hierarchy (at scene load, activation, cloning or adding).
    virtual void onCreate() {}
    // Each time the behaviour becomes enabled on an object active in the hierarchy.
    virtual void onActivate() {}
    // Once, before the first per-frame call.
    virtual void onStart() {}
    virtual void onUpdate() {}
    // Every fixed physics step, before the physics runs.
    virtual void onPhysicsStep() {}
    // After every behaviour's per-frame call and the sequences of this frame.
    virtual void onLateUpdate() {}
    virtual void onDeactivate() {}
    // When the object or component is destroyed, if onCreate ran.
    virtual void onDestroy() {}
    // After the physics step in which an overlap with a trigger began; also for disabled behaviours.
    virtual void onTriggerContact(Collider& /*other*/) {}

  private:
    friend class Lifecycle;
    struct LifeState {
        bool created = false;
        bool active = false;
        bool started = false;
        bool startQueued = false;
        bool destroyed = false;
        int slot = -1; // index in the runtime's list of activated behaviours
    };
    struct Subscription {
        std::function<void()> add, remove;
    };

    bool enabled_ = true;
    bool frameCalls_ = true;
    LifeState life_;
    std::vector<Subscription> subscriptions_;
    std::unordered_map<std::string, std::function<void()>> messages_;
};

} // namespace engine
