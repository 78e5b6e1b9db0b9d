/*
 * Passes control between coroutines and the runner that tracks them: a wait writes its clock and
 * deadline into the runner, and a finished coroutine hands over to the one awaiting it or marks
 * the runner finished.
 */
#include "engine/sequence/Sequence.h"

#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<>
Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        p.runner->current = p.continuation;
        return p.continuation;
    }
    if (p.runner) p.runner->finished = true;
    return std::noop_coroutine();
}

bool SequenceHandle::isRunning() const {
    auto r = runner_.lock();
    return r && r->isLive();
}

void SequenceHandle::stop() {
    if (auto r = runner_.lock()) r->cancelled = true;
}

void detail::WaitAwaiter::arm(SequenceRunner& runner) {
    runner.clock = clock;
    // isDue asks for a frame after this one, so even a zero-second wait gives up the frame.
    runner.waitFrame = Time::frameCount();
    runner.condition = std::move(condition);
    switch (clock) {
    case WaitClock::Game: runner.until = Time::time() + seconds; break;
    case WaitClock::Real: runner.until = Time::realtimeSinceStartup() + seconds; break;
    default: runner.until = 0; break;
    }
}

} // namespace engine
