// Advances the value tweens of one object on their clocks and drops finished ones.
#include "engine/tween/TweenHost.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

// Owns the tweens of one object and advances each by its own clock on every update. Completion
// callbacks may add or kill tweens during a walk, so finished ones are marked dead first and
// compact erases them when no walk is under way. find and runningCount skip the dead, so a tween
// counts as gone before it is erased.
RunningTween& TweenHost::add(std::unique_ptr<RunningTween> tween) {
    tween->createdFrame = Time::frameCount();
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

RunningTween* TweenHost::find(std::uint64_t id) {
    for (auto& t : tweens_)
        if (t->id == id && !t->dead) return t.get();
    return nullptr;
}

int TweenHost::runningCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->dead; }));
}

void TweenHost::kill(std::uint64_t id, bool completeIt) {
    RunningTween* t = find(id);
    if (!t) return;
    if (completeIt) complete(*t);
    t->dead = true;
    compact();
}

void TweenHost::killAll(bool completeIt) {
    ++walking_;
    // Tweens added by completion callbacks lie past this count and survive the call.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        RunningTween& t = *tweens_[i];
        if (t.dead) continue;
        if (completeIt) complete(t);
        t.dead = true;
    }
    --walking_;
    compact();
}

void TweenHost::complete(RunningTween& t) {
    if (!t.begun) t.from = t.read();
    t.write(t.to); // the end value exactly, whatever the curve
    t.dead = true;
    if (t.onComplete) {
        // The tween is already dead and its callback moved out, so the callback can no longer find
        // its own tween or complete it a second time.
        auto callback = std::move(t.onComplete);
        callback();
    }
}

void TweenHost::onUpdate() {
    ++walking_;
    // Tweens made during this walk (from callbacks) or earlier this frame start next frame.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Refers to the heap object, not the vector slot, so it stays valid when a callback's add
        // makes the vector grow.
        RunningTween& t = *tweens_[i];
        if (t.dead || t.createdFrame == Time::frameCount()) continue;
        float dt = t.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (!t.begun) {
            t.delay -= dt;
            if (t.delay > 0) continue;
            // Time past the delay is carried over: 0.01 s left and a 0.04 s frame start the tween
            // at 0.03 s elapsed.
            dt = -t.delay;
            t.delay = 0;
            t.from = t.read();
            t.begun = true;
        }
        t.elapsed += dt;
        if (t.duration <= 0 || t.elapsed >= t.duration) {
            complete(t);
            continue;
        }
        float k = Ease(t.ease, t.elapsed / t.duration);
        t.write(t.from + (t.to - t.from) * k);
    }
    --walking_;
    compact();
}

void TweenHost::compact() {
    // A counter rather than a flag, because killAll may run from a callback inside onUpdate; only
    // the outermost walk may erase.
    if (walking_ > 0) return;
    std::erase_if(tweens_, [](auto& t) { return t->dead; });
}

} // namespace engine
