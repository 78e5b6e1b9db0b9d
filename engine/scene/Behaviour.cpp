/*
 * Forwards sequence and timer calls to the current runtime, passing `this` as the owner, so one
 * behaviour's names never stop or cancel another's. The enabled flag, event subscriptions and
 * named message handlers stay in the object itself. Destruction clears both sides, since the
 * runtime's entries and the subscriptions refer to the behaviour by raw pointer.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/Timers.h"

namespace engine {

Behaviour::~Behaviour() {
    // A behaviour may be destroyed or toggled with no runtime present, hence currentOrNull() here
    // and in setEnabled.
    if (Runtime* rt = Runtime::currentOrNull()) {
        rt->sequences().stopOwner(this);
        rt->timers().cancelOwner(this);
    }
    if (life_.active)
        for (auto& s : subscriptions_) s.remove();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Stored before the lifecycle is told, so enabledChanged sees the new value.
    enabled_ = enabled;
    if (Runtime* rt = Runtime::currentOrNull()) rt->lifecycle().enabledChanged(*this);
}

SequenceHandle Behaviour::StartSequence(std::string name, Sequence sequence) {
    // Refusal returns an empty handle; `name` is moved from only after this check.
    if (!gameObject().activeInHierarchy() || gameObject().isDestroyPending() || life_.destroyed) {
        Log::error("sequence '" + name + "' not started: '" + gameObject().name() + "' is inactive");
        return {};
    }
    return Runtime::current().sequences().start(this, std::move(name), std::move(sequence));
}

void Behaviour::StopSequence(std::string_view name) { Runtime::current().sequences().stop(this, name); }
void Behaviour::StopAllSequences() { Runtime::current().sequences().stopOwner(this); }
bool Behaviour::IsRunning(std::string_view name) const {
    return Runtime::current().sequences().isRunning(this, name);
}

void Behaviour::Invoke(std::string name, float seconds, std::function<void()> call) {
    Runtime::current().timers().add(this, std::move(name), TimerClock::Game, seconds, std::move(call));
}
void Behaviour::CancelInvoke(std::string_view name) { Runtime::current().timers().cancel(this, name); }
void Behaviour::CancelInvoke() { Runtime::current().timers().cancelOwner(this); }
bool Behaviour::IsInvoking(std::string_view name) const {
    return Runtime::current().timers().has(this, name);
}

void Behaviour::DefineMessage(std::string name, std::function<void()> handler) {
    // Defining a name again replaces its handler.
    messages_[std::move(name)] = std::move(handler);
}

bool Behaviour::ReceiveMessage(std::string_view name) {
    auto it = messages_.find(std::string(name));
    if (it == messages_.end()) return false;
    // True means a handler was found, even if it threw; exceptions not derived from std::exception
    // still reach the caller.
    try {
        it->second();
    } catch (const std::exception& e) {
        Log::error(typeName() + "." + std::string(name) + " failed: " + e.what());
    }
    return true;
}

} // namespace engine
