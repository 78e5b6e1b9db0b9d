/*
 * Starts root coroutines at once and resumes each when its recorded wait is over. A running
 * coroutine may start or stop sequences in the same list, so walking_ counts the walks in progress
 * and holds off erasure by start and the stop calls. Those stop calls release a suspended
 * coroutine's frame at once, while a running one is released after it gives control back.
 */
#include "engine/sequence/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Rounding slack (frame times are 32-bit floats), so that 25 frames of 0.02 s satisfy a 0.5 s wait.
constexpr double kTimeSlack = 1e-5;
} // namespace

SequenceHandle SequenceScheduler::start(const void* owner, std::string name, Sequence sequence) {
    if (!sequence.valid()) return {};
    auto runner = std::make_shared<SequenceRunner>();
    runner->root = std::move(sequence);
    runner->current = runner->root.handle();
    runner->root.handle().promise().runner = runner.get();
    runner->name = std::move(name);
    runner->owner = owner;
    runners_.push_back(runner);
    ++walking_; // a start inside a walk must not reshuffle the list under it
    step(*runner);
    --walking_;
    if (walking_ == 0) compact();
    // The handle holds a weak reference, so a sequence that ended in its first step simply reads
    // as not running.
    return SequenceHandle(runner);
}

bool SequenceScheduler::isDue(const SequenceRunner& r) const {
    if (Time::frameCount() <= r.waitFrame) return false;
    switch (r.clock) {
    case WaitClock::Frame: return true;
    // A 0.5 s wait armed at 2.0 is due at 2.5; a clock reading 2.499995 still passes with the
    // slack.
    case WaitClock::Game: return Time::time() + kTimeSlack >= r.until;
    case WaitClock::Real: return Time::realtimeSinceStartup() + kTimeSlack >= r.until;
    case WaitClock::Condition: return !r.condition || r.condition();
    }
    return true;
}

void SequenceScheduler::step(SequenceRunner& r) {
    r.running = true;
    r.current.resume();
    r.running = false;
    if (r.finished) finish(r);
    // A coroutine that stopped itself was still executing when the flag was set, so its frame can
    // be destroyed only now that resume has returned.
    if (r.cancelled) {
        r.current = {};
        r.root = Sequence();
    }
}

void SequenceScheduler::finish(SequenceRunner& r) {
    // The error sits in the root's promise, so it must be logged before the root is released
    // below.
    if (auto& error = r.root.handle().promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::error("sequence '" + r.name + "' stopped by an error: " + e.what());
        } catch (...) {
            Log::error("sequence '" + r.name + "' stopped by an unknown error");
        }
    }
    r.current = {};
    r.root = Sequence();
}

void SequenceScheduler::resumeDue() {
    ++walking_;
    // Sequences started during the walk are appended past this count and so are not visited.
    // Nothing is erased meanwhile, which keeps the indexes valid.
    const size_t count = runners_.size();
    for (size_t i = 0; i < count; ++i) {
        auto runner = runners_[i]; // keeps it alive if a stop lands while it runs
        if (!runner->isLive()) continue;
        bool due = false;
        try {
            due = isDue(*runner);
        } catch (const std::exception& e) {
            Log::error("sequence '" + runner->name + "' wait condition failed: " + e.what());
            // Cancelling lets compact drop the runner, so a failing condition is not tried again
            // next frame.
            runner->cancelled = true;
        }
        if (due) step(*runner);
    }
    --walking_;
    compact();
}

void SequenceScheduler::stopOwner(const void* owner) {
    for (auto& r : runners_)
        if (r->owner == owner && r->isLive()) {
            r->cancelled = true;
            // Destroying the frame of a coroutine that is still executing is undefined behaviour,
            // so step does it for a running one.
            if (!r->running) r->root = Sequence();
        }
    if (walking_ == 0) compact();
}

void SequenceScheduler::stop(const void* owner, std::string_view name) {
    for (auto& r : runners_)
        if (r->owner == owner && r->name == name && r->isLive()) {
            r->cancelled = true;
            if (!r->running) r->root = Sequence();
        }
    if (walking_ == 0) compact();
}

bool SequenceScheduler::isRunning(const void* owner, std::string_view name) const {
    return std::any_of(runners_.begin(), runners_.end(),
                       [&](const auto& r) { return r->owner == owner && r->name == name && r->isLive(); });
}

int SequenceScheduler::runningCount() const {
    return static_cast<int>(
        std::count_if(runners_.begin(), runners_.end(), [](const auto& r) { return r->isLive(); }));
}

void SequenceScheduler::clear() {
    for (auto& r : runners_) {
        r->cancelled = true;
        if (!r->running) r->root = Sequence();
    }
    // During a walk the cancelled entries stay in the list until a later compact removes them.
    if (walking_ == 0) runners_.clear();
}

void SequenceScheduler::compact() {
    std::erase_if(runners_, [](const auto& r) {
        if (r->isLive()) return false;
        if (r->running) return false;
        // Stopping through a SequenceHandle only sets the flag, so the suspended frame is released
        // here.
        r->root = Sequence();
        return true;
    });
}

} // namespace engine
