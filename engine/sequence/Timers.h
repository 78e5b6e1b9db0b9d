// Delayed calls: the "invoke by name" calls of behaviours (game time) and real-time callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

enum class TimerClock { Game, Real };

class Timers {
  public:
    // Calls `call` once the clock has advanced by `seconds`, on a later frame; never after owner is gone.
    void add(const Trackable* owner, std::string name, TimerClock clock, double seconds,
             std::function<void()> call);
    void cancel(const void* owner, std::string_view name);
    void cancelOwner(const void* owner);
    bool has(const void* owner, std::string_view name) const;
    // Runs the calls that are due, in the order they fall due; calls added meanwhile wait for a later frame.
    void runDue();
    void clear() { timers_.clear(); }

  private:
    struct Timer {
        const void* owner;
        std::shared_ptr<LifeToken> ownerLife;
        std::string name;
        TimerClock clock;
        double due;
        std::int64_t addedFrame;
        std::function<void()> call;
        bool live = true;
    };
    std::vector<std::shared_ptr<Timer>> timers_;
};

} // namespace engine
