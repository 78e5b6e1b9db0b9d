// Timed sequences: C++20 coroutines owned by a behaviour that wait game time, real time or one frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

struct SequenceRunner;

// The return type of a sequence: `Sequence Foo::fade() { co_await WaitGame(0.5f); ... }`.
// A sequence can await another sequence, which then runs inside it.
class [[nodiscard]] Sequence {
  public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a nested sequence from inside a sequence.
    bool await_ready() const noexcept { return done(); }
    template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept;
    void await_resume() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

  private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitClock { Frame, Game, Real, Condition };

// One running root sequence: what it waits for and which coroutine resumes next.
struct SequenceRunner {
    Sequence root;
    std::coroutine_handle<> current;
    std::string name;
    const void* owner = nullptr;
    WaitClock clock = WaitClock::Frame;
    double until = 0;
    std::int64_t waitFrame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
    bool cancelled = false;

    bool isLive() const { return !finished && !cancelled; }
};

template <class P> std::coroutine_handle<> Sequence::await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& child = handle_.promise();
    child.runner = parent.promise().runner;
    child.continuation = parent;
    child.runner->current = handle_;
    return handle_;
}

// Lets the starter of a sequence stop or watch that one run.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceRunner> runner) : runner_(std::move(runner)) {}
    bool isRunning() const;
    void stop();

  private:
    std::weak_ptr<SequenceRunner> runner_;
};

namespace detail {
struct WaitAwaiter {
    WaitClock clock;
    double seconds;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) { arm(*h.promise().runner); }
    void await_resume() const noexcept {}
    void arm(SequenceRunner& runner);
};
} // namespace detail

// Resumes on the first frame after this many seconds of game time have passed (never while time scale is 0).
inline detail::WaitAwaiter WaitGame(float seconds) { return {WaitClock::Game, seconds, {}}; }
// Resumes on the first frame after this many seconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitReal(float seconds) { return {WaitClock::Real, seconds, {}}; }
// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() { return {WaitClock::Frame, 0, {}}; }
// Resumes on the first later frame on which the condition holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitClock::Condition, 0, std::move(condition)};
}

} // namespace engine
