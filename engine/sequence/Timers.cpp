/*
 * Keeps delayed calls in one list and runs those whose own clock, game or real, has reached its
 * due time. Cancelling only clears an entry's live flag, and runDue removes the dead entries at
 * its end. Since runDue works from a separate list of due calls, a callback may add, cancel or
 * clear timers while it runs.
 */
#include "engine/sequence/Timers.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
double now(TimerClock clock) {
    return clock == TimerClock::Game ? Time::time() : Time::realtimeSinceStartup();
}
} // namespace

void Timers::add(const Trackable* owner, std::string name, TimerClock clock, double seconds,
                 std::function<void()> call) {
    auto t = std::make_shared<Timer>();
    t->owner = owner;
    // The shared token can still be asked after the owner is destroyed; the raw pointer is only
    // compared. Without an owner there is no life check.
    if (owner) t->ownerLife = owner->lifeToken();
    t->name = std::move(name);
    t->clock = clock;
    t->due = now(clock) + seconds;
    t->addedFrame = Time::frameCount();
    t->call = std::move(call);
    timers_.push_back(std::move(t));
}

void Timers::cancel(const void* owner, std::string_view name) {
    for (auto& t : timers_)
        if (t->owner == owner && t->name == name) t->live = false;
}

void Timers::cancelOwner(const void* owner) {
    for (auto& t : timers_)
        if (t->owner == owner) t->live = false;
}

bool Timers::has(const void* owner, std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return t->live && t->owner == owner && t->name == name; });
}

void Timers::runDue() {
    std::vector<std::shared_ptr<Timer>> due;
    for (auto& t : timers_) {
        if (!t->live) continue;
        if (t->ownerLife && !t->ownerLife->alive) {
            t->live = false;
            continue;
        }
        // The tolerance lets a call due at 2.0 run at 1.999995.
        if (Time::frameCount() > t->addedFrame && now(t->clock) + 1e-5 >= t->due) due.push_back(t);
    }
    // Stable, so equal due times keep the order of adding.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->due < b->due; });
    for (auto& t : due) {
        // An earlier callback in this pass may have cancelled this call or destroyed its owner.
        if (!t->live || (t->ownerLife && !t->ownerLife->alive)) continue;
        // Cleared before the call, so the callback can add itself again under the same name.
        t->live = false;
        try {
            t->call();
        } catch (const std::exception& e) {
            Log::error("delayed call '" + t->name + "' failed: " + e.what());
        }
    }
    std::erase_if(timers_, [](const auto& t) { return !t->live; });
}

} // namespace engine
